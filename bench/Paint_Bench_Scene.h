#pragma once
// A regular paint step on the shipped content, headless, as the painting benchmarks measure it: the
// registry's controllers built in code, the main camera at the game view drawing the plate with its
// paint material, the step with the shipped drop, cursor, brush and full-top guide.
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/particles/Particle_Types.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "game/app/App_Types.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Elements.h"
#include "game/app/Settings.h"
#include "game/app/Tazu.h"
#include "game/paint/Paint_Step_Types.h"
#include "game/paint/Paint_Types.h"
#include "game/paint/Plate_Control.h"
#include "game/paint/Regular_Paint.h"
#include "game/paint/Turntable.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Play_Types.h"
#include "game/play/Player_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/services/Services_Types.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Touchable.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"
#include "game/ui/Ui_Types.h"

#include <cmath>
#include <memory>
#include <string>

namespace Paint_Bench {

// Opens the base's measurement to the benchmark.
class Measured_Paint : public Frosting::Regular_Paint {
public:
    using Paint_Effect::Is_Paint_Completed;
};

struct Scene {
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Engine::Ui_Event_System* Events = nullptr;
    Measured_Paint* Step = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Game_Control* Game = nullptr;
    Engine::Camera* Main_Camera = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;
    bool Level_Done = false;

    explicit Scene(bool guided, float rotation_rate = 45.0f) {
        Engine::Log_Set_Console(false);
        Library = &Engine::Install_Content(Run, std::string(FROSTING_SOURCE_DIR) + "/content");
        Engine::Install_Platform(Run, Engine::Window_Options{.Headless = true});
        Renderer = Engine::Install_Renderer(Run);
        if (!Renderer) return;
        Engine::Install_Ui(Run, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
        Events = Run.Find_Service<Engine::Ui_Event_System>();
        Engine::Install_Tweens(Run);
        Engine::Register_Particle_Types(Run);
        Engine::Type_Registry& types = Run.Get_Types();
        Frosting::Register_App_Types(types);
        Frosting::Register_Play_Types(types);
        Frosting::Register_Ui_Types(types);
        Frosting::Register_Services_Types(types);
        Frosting::Register_Paint_Types(types);
        Frosting::Register_Paint_Step_Types(types);
        Build_Main();
        Build_Level(guided, rotation_rate);
    }
    ~Scene() {
        using Frosting::Tazu;
        Tazu::Settings.Reset();
        Tazu::Game_Control.Reset();
        Tazu::Input_Control.Reset();
        Tazu::UI_Control.Reset();
        Tazu::Game_Elements.Reset();
        Tazu::Player_Control.Reset();
        Tazu::Level_Control.Reset();
    }

    void Build_Main() {
        using namespace Frosting;
        Engine::Scene& main = Run.Get_Scenes().Create_Scene("Main");
        auto* settings = main.Create_Object("Settings")->Add_Component<Settings>();
        for (const char* name : {"Paint_Layer_00", "Paint_Layer_01", "Paint_Layer_02", "Paint_Layer_03"})
            settings->Paint_Layers.push_back(Library->Get<Engine::Render_Target>(name));
        settings->Guide_Layer = Library->Get<Engine::Render_Target>("Guide_Layer");
        settings->Object_Shadow_Layer = Library->Get<Engine::Render_Target>("Object_Shadow_Layer");
        settings->Plate_Paint_Regular = Library->Get<Engine::Material>("Plate_Paint_Regular");
        settings->Plate_Paint_Colorful = Library->Get<Engine::Material>("Plate_Paint_Colorful");
        settings->Paint_Camera_Template = Library->Get_Template("Paint_Camera");
        Tazu::Settings = settings;
        Tazu::Input_Control = main.Create_Object("Input_Control")->Add_Component<Input_Control>();
        // The only pointer listener, passing events to the level's player while it plays.
        Game = main.Create_Object("Game_Control")->Add_Component<Game_Control>();
        Tazu::Game_Control = Game;
        auto* elements = main.Create_Object("Game_Elements")->Add_Component<Game_Elements>();
        elements->Turntable = main.Create_Object("Turntable")->Add_Component<Turntable>();
        Tazu::Game_Elements = elements;

        Engine::Scene_Object* eye = main.Create_Object("Main_Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 11.0f, 7.5f});
        eye->Get_Node().Set_Local_Euler({-52.0f, 0.0f, 0.0f});
        Main_Camera = eye->Add_Component<Engine::Camera>();
        Main_Camera->Field_Of_View = 50.0f;
        Main_Camera->Culling_Mask = 255; // the paint layers are their cameras' business

        Engine::Scene_Object* canvas = main.Create_Object("Canvas");
        canvas->Add_Component<Engine::Canvas>();
        auto* ui = canvas->Add_Component<UI_Control>();
        auto stretched = [](Engine::Scene_Object& parent, const char* name) {
            Engine::Scene_Object* object = parent.Create_Child(name);
            object->Add_Component<Engine::Rect_Layout>()->Stretch();
            return object;
        };
        Engine::Scene_Object* touch = stretched(*canvas, "Screen_Touch");
        touch->Add_Component<Touchable>();
        ui->Screen_Touch = touch->Add_Component<Screen_Touch>();
        Engine::Scene_Object* hud = stretched(*canvas, "Game_Screen");
        ui->Game_Screen = hud->Add_Component<Game_Screen>();
        Engine::Scene_Object* bar_object = stretched(*hud, "Progress_Bar");
        auto* bar = bar_object->Add_Component<Progress_Bar>();
        bar->Progress_Fill = stretched(*bar_object, "Fill")->Add_Component<Engine::Ui_Image>();
        bar->Progress_Fill->Raycast_Target = false; // the touches go to the surface beneath
        ui->Game_Screen->Progress_Bar = bar;
        Engine::Scene_Object* hints = stretched(*canvas, "Tutorial_Elements");
        ui->Tutorial_Elements = hints->Add_Component<Tutorial_Elements>();
        ui->Tutorial_Elements->Swipe_Freely = stretched(*hints, "Swipe_Freely");
        Tazu::UI_Control = ui;
    }

    void Build_Level(bool guided, float rotation_rate) {
        using namespace Frosting;
        Engine::Scene& level = Run.Get_Scenes().Create_Scene("Level");
        Engine::Scene_Object* root = level.Create_Object("Level_Control");
        Level_Root = root->Add_Component<Level_Control>();
        Engine::Scene_Object* player_object = root->Create_Child("Player");
        Player = player_object->Add_Component<Player_Control>();
        Level_Root->Player_Control = Player;
        Engine::Scene_Object* frame = player_object->Create_Child("Plate_Frame");
        frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
        Library->Get_Template("Plate")->Instantiate(*frame);
        Engine::Scene_Object* steps = player_object->Create_Child("Level_Sections_Group");
        Player->Level_Sections_Group = steps;

        Engine::Scene_Object* object = steps->Create_Child("Icing");
        object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        object->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Engine::Scene_Object* group = object->Create_Child("Brush_Group");
        if (guided) {
            auto* guide = group->Create_Child("Guide_Full_Top")->Add_Component<Engine::Sprite_Renderer>();
            guide->Set_Sprite(Library->Get<Engine::Sprite>("Guide_Full_Top_Sprite"));
        }
        Step = object->Add_Component<Measured_Paint>();
        Step->Guided_Painting = guided;
        Step->Plate_Rotation_Rate = rotation_rate;
        Step->Brush_Group = group;
        Step->Brush_Template = Library->Get_Template("Paint_Drop");
        Step->Paint_Cursor_Template = Library->Get_Template("Paint_Cursor");
        Step->Paint_Tool_Template = Library->Get_Template("Brush_Tool");
        Step->Completed_Ratio = 0.99f;

        Tazu::Level_Control = Level_Root;
        Tazu::Player_Control = Player;
        Game->Player_Control = Player;
        Game->Level_Control = Level_Root;
        Game->Play_Level();
        Level_Root->Init_Level([this] { Level_Done = true; }, [] {});
        Run.Run_Frame();
    }

    std::size_t Drops() const { return Step->Brush_Group->Get_Child_Count(); }

    // The finger on the touch surface, through the UI event system like a real one.
    void Finger(Engine::e_Platform_Event_Kind kind, glm::vec2 at) {
        Engine::Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = 1;
        event.Position = at;
        Events->Queue(event);
    }
    glm::vec2 Finger_At{270.0f, 480.0f};
    void Press() { Finger(Engine::e_Platform_Event_Kind::Pointer_Down, Finger_At); }
    void Drag_To(glm::vec2 at) {
        Finger_At = at;
        Finger(Engine::e_Platform_Event_Kind::Pointer_Move, at);
    }
    void Release() { Finger(Engine::e_Platform_Event_Kind::Pointer_Up, Finger_At); }

    // The finger on a circle around the screen centre (pixels; 96 pixels are one scene unit).
    static glm::vec2 On_Circle(float radius_units, float angle) {
        return glm::vec2(270.0f, 480.0f) + 96.0f * radius_units * glm::vec2(std::cos(angle), std::sin(angle));
    }

    // Presses, waits out the delay and drags in wide loops, several events per frame, until the brush
    // group holds about count drops (gap filling lays most of them).
    // False when the drops do not come (no paint flowing).
    bool Paint_Until(std::size_t count) {
        Press();
        Run.Run_Frames(20);
        float angle = 0.0f;
        int turn = 0;
        for (int frames = 0; Drops() < count; ++frames) {
            if (frames > 5000) return false;
            for (int i = 0; i < 4 && Drops() < count; ++i) {
                angle += 0.9f;
                Drag_To(On_Circle(0.3f + 0.35f * static_cast<float>(turn % 4), angle));
            }
            ++turn;
            Run.Run_Frame();
        }
        return true;
    }
};

} // namespace Paint_Bench
