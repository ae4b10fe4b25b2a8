#pragma once
#include "../support/Tap_Step.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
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
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "game/app/App_Types.h"
#include "game/app/Game_Elements.h"
#include "game/app/Settings.h"
#include "game/app/Tazu.h"
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Paint_Effect.h"
#include "game/paint/Paint_Step_Types.h"
#include "game/paint/Paint_Tool.h"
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

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Frosting_Test {

// A pouring tool that writes what it is asked into a list.
class Recording_Tool : public Frosting::Paint_Tool {
public:
    std::vector<std::string> Calls;
    void Set_Color(const Engine::Color&) override { Calls.push_back("color"); }
    void Start_Pour(float delay) override { Calls.push_back("start " + std::to_string(delay)); }
    void End_Pour() override { Calls.push_back("end"); }
    void Destroy_Tool() override { Calls.push_back("destroy"); }
};

// A template made in code.
class Code_Template : public Engine::Template {
public:
    explicit Code_Template(std::function<Engine::Scene_Object*(Engine::Scene_Object&)> make)
        : Make(std::move(make)) {}
    Engine::Scene_Object* Instantiate(Engine::Scene_Object& parent) override { return Make(parent); }

private:
    std::function<Engine::Scene_Object*(Engine::Scene_Object&)> Make;
};

// A painting step that opens the base's operations to the tests; it paints nothing by itself.
class Probe_Paint : public Frosting::Paint_Effect {
public:
    using Paint_Effect::Clear_Brush_Group;
    using Paint_Effect::Get_Normalized_Position;
    using Paint_Effect::Is_Paint_Completed;
    using Paint_Effect::Is_Pointer_On_Guide;
    using Paint_Effect::Start_Section;
    using Paint_Effect::Update_Cursor_State;
    using Paint_Effect::Update_Pointer_Position;
    int Drags = 0;
    glm::vec2 Prev_Pointer() const { return Prev_Pointer_Position; }
    glm::vec2 Prev_Corrected() const { return Prev_Corrected_Pointer_Position; }
    void On_Drag(glm::vec2) override { ++Drags; }
    void On_Pointer_Up(glm::vec2) override {}
    void Apply_Effect() override {}
    void Finish() { End_Section(); }
};

// A headless run with the renderer, the shipped content (templates, materials, render targets), the
// registry's controllers built in code (settings, input, the UI with a 540 x 960 touch surface, the HUD's
// progress bar, the hints, the turntable), and a level scene whose steps the test lays out before
// starting it. Frames are 1/60 s.
struct Paint_Fixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float Pixels_Per_Unit = 96.0f; // a 960-pixel surface is 10 units

    Engine::Log_Capture Log;
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Engine::Scene* Main = nullptr;
    Engine::Scene* Level = nullptr;
    Frosting::Settings* Settings = nullptr;
    Frosting::Input_Control* Input = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Engine::Ui_Image* Progress_Fill = nullptr;
    Engine::Scene_Object* Swipe_Hint = nullptr;
    Frosting::Turntable* Turntable = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Plate_Control* Plate = nullptr;
    Engine::Scene_Object* Steps = nullptr;
    std::vector<std::string> Journal;
    bool Level_Done = false;

    void SetUp() override {
        Engine::Log_Set_Console(false);
        Library = &Engine::Install_Content(Run, std::string(FROSTING_SOURCE_DIR) + "/content");
        ASSERT_NE(Engine::Install_Platform(Run, Engine::Window_Options{.Headless = true}), nullptr);
        Renderer = Engine::Install_Renderer(Run);
        ASSERT_NE(Renderer, nullptr);
        Engine::Install_Ui(Run, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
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
        Build_Level();
    }

    void TearDown() override {
        using Frosting::Tazu;
        Tazu::Settings.Reset();
        Tazu::Input_Control.Reset();
        Tazu::UI_Control.Reset();
        Tazu::Game_Elements.Reset();
        Tazu::Player_Control.Reset();
        Tazu::Level_Control.Reset();
    }

    void Build_Main() {
        using namespace Frosting;
        Main = &Run.Get_Scenes().Create_Scene("Main");
        Settings = Main->Create_Object("Settings")->Add_Component<Frosting::Settings>();
        for (const char* name : {"Paint_Layer_00", "Paint_Layer_01", "Paint_Layer_02", "Paint_Layer_03"})
            Settings->Paint_Layers.push_back(Library->Get<Engine::Render_Target>(name));
        Settings->Guide_Layer = Library->Get<Engine::Render_Target>("Guide_Layer");
        Settings->Object_Shadow_Layer = Library->Get<Engine::Render_Target>("Object_Shadow_Layer");
        Settings->Plate_Paint_Regular = Library->Get<Engine::Material>("Plate_Paint_Regular");
        Settings->Plate_Paint_Colorful = Library->Get<Engine::Material>("Plate_Paint_Colorful");
        Settings->Paint_Camera_Template = Library->Get_Template("Paint_Camera");
        Tazu::Settings = Settings;

        Input = Main->Create_Object("Input_Control")->Add_Component<Input_Control>();
        Tazu::Input_Control = Input;

        Engine::Scene_Object* turntable_object = Main->Create_Object("Turntable");
        Turntable = turntable_object->Add_Component<Frosting::Turntable>();
        auto* elements = Main->Create_Object("Game_Elements")->Add_Component<Game_Elements>();
        elements->Turntable = Turntable;
        Tazu::Game_Elements = elements;

        Engine::Scene_Object* canvas = Main->Create_Object("Canvas");
        canvas->Add_Component<Engine::Canvas>();
        auto* ui = canvas->Add_Component<UI_Control>();
        auto stretched = [&](Engine::Scene_Object& parent, const char* name) {
            Engine::Scene_Object* object = parent.Create_Child(name);
            object->Add_Component<Engine::Rect_Layout>()->Stretch();
            return object;
        };
        Engine::Scene_Object* touch = stretched(*canvas, "Screen_Touch");
        touch->Add_Component<Touchable>();
        ui->Screen_Touch = touch->Add_Component<Screen_Touch>();
        Engine::Scene_Object* hud = stretched(*canvas, "Game_Screen");
        Hud = hud->Add_Component<Game_Screen>();
        Engine::Scene_Object* bar_object = stretched(*hud, "Progress_Bar");
        auto* bar = bar_object->Add_Component<Progress_Bar>();
        Progress_Fill = stretched(*bar_object, "Fill")->Add_Component<Engine::Ui_Image>();
        bar->Progress_Fill = Progress_Fill;
        Hud->Progress_Bar = bar;
        bar_object->Set_Active(false);
        Engine::Scene_Object* hints = stretched(*canvas, "Tutorial_Elements");
        auto* tutorial = hints->Add_Component<Tutorial_Elements>();
        Swipe_Hint = stretched(*hints, "Swipe_Freely");
        Swipe_Hint->Set_Active(false);
        tutorial->Swipe_Freely = Swipe_Hint;
        ui->Game_Screen = Hud;
        ui->Tutorial_Elements = tutorial;
        Tazu::UI_Control = ui;
    }

    // The level's root, player and plate (the shipped plate under a frame mirrored in z, as the shipped
    // levels hang it); steps are added under Steps before Start_Level.
    void Build_Level() {
        using namespace Frosting;
        Level = &Run.Get_Scenes().Create_Scene("Level");
        Engine::Scene_Object* root = Level->Create_Object("Level_Control");
        Level_Root = root->Add_Component<Level_Control>();
        Engine::Scene_Object* player_object = root->Create_Child("Player");
        Player = player_object->Add_Component<Player_Control>();
        Level_Root->Player_Control = Player;
        Engine::Scene_Object* frame = player_object->Create_Child("Plate_Frame");
        frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
        auto plate_template = Library->Get_Template("Plate");
        Engine::Scene_Object* plate_object = plate_template ? plate_template->Instantiate(*frame) : nullptr;
        Plate = plate_object ? plate_object->Get_Component<Plate_Control>() : nullptr;
        Steps = player_object->Create_Child("Level_Sections_Group");
        Player->Level_Sections_Group = Steps;
    }

    // The shared parts of a painting step: its node on the cake top (canvas x-y, z up), its brush group
    // (guide children are added by the test), the shipped drop and cursor, and a recording tool.
    template <class Step> Step* Add_Paint_Step(const std::string& name) {
        Engine::Scene_Object* object = Steps->Create_Child(name);
        object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        object->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Engine::Scene_Object* group = object->Create_Child("Brush_Group");
        auto* step = object->Add_Component<Step>();
        step->Brush_Group = group;
        step->Brush_Template = Library->Get_Template("Paint_Drop");
        step->Paint_Cursor_Template = Library->Get_Template("Paint_Cursor");
        step->Paint_Tool_Template = Recording_Tool_Template();
        return step;
    }

    Tap_Step* Add_Object_Step(const std::string& name) {
        auto* step = Steps->Create_Child(name)->Add_Component<Tap_Step>();
        step->Label = name;
        step->Journal = &Journal;
        step->Complete_On_Down = false;
        return step;
    }

    static std::shared_ptr<Engine::Template> Recording_Tool_Template() {
        return std::make_shared<Code_Template>([](Engine::Scene_Object& parent) {
            Engine::Scene_Object* object = parent.Create_Child("Recording_Tool");
            object->Add_Component<Recording_Tool>();
            return object;
        });
    }

    static Recording_Tool* Tool_Of(const Frosting::Paint_Effect& step) {
        return dynamic_cast<Recording_Tool*>(step.Get_Paint_Tool());
    }

    // A guide piece (or any sprite) under a brush group, in the group's x-y plane.
    static Engine::Sprite_Renderer* Add_Shape(Engine::Scene_Object& parent, Engine::e_Sprite_Shape shape,
                                              glm::vec2 size, glm::vec2 at,
                                              Engine::Color color = Engine::Color(1.0f)) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Shape = shape;
        sprite->Size = size;
        sprite->Resolution = 256;
        Engine::Scene_Object* object = parent.Create_Child("Shape");
        object->Get_Node().Set_Local_Position({at, 0.0f});
        object->Set_Layer(parent.Get_Layer());
        auto* renderer = object->Add_Component<Engine::Sprite_Renderer>();
        renderer->Set_Sprite(std::move(sprite));
        renderer->Set_Color(color);
        return renderer;
    }

    // Links the level as Game_Control would and starts its first step.
    void Start_Level() {
        Frosting::Tazu::Level_Control = Level_Root;
        Frosting::Tazu::Player_Control = Player;
        ASSERT_TRUE(Level_Root->Init_Level([this] { Level_Done = true; }, [] {}));
    }

    void Frames(int count) { Run.Run_Frames(count); }

    // A drag of a movement in scene units, as the touch surface would report it in pixels.
    static glm::vec2 Pixels(glm::vec2 units) { return units * Pixels_Per_Unit; }

    std::shared_ptr<Engine::Material> Plate_Material() const {
        return Plate ? Plate->Get_Plate_Material() : nullptr;
    }

    Engine::Cpu_Image Read(const std::shared_ptr<Engine::Render_Target>& target) {
        return Renderer->Read_Back(*target);
    }

    int Count_Errors(const std::string& text) const {
        int count = 0;
        for (const auto& line : Log.Lines())
            if (line.Level == Engine::e_Log_Level::Error && line.Text == text) ++count;
        return count;
    }
    void Expect_No_Errors() const {
        for (const auto& line : Log.Lines())
            EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
    }
};

} // namespace Frosting_Test
