#pragma once
// A regular paint step on the shipped content, headless, as the painting benchmarks measure it: the
// registry's controllers built in code, the main camera at the game view drawing the plate with its
// paint material, the step with the shipped drop, cursor, brush and full-top guide.
#include "../tests/support/Paint_Main_Scene.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/ui/Ui_Event_System.h"
#include "game/paint/Regular_Paint.h"

#include <benchmark/benchmark.h>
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
        Renderer = Paint_Support::Install_Paint_Services(Run, Library);
        if (!Renderer) return;
        Events = Run.Find_Service<Engine::Ui_Event_System>();
        Build_Main();
        Build_Level(guided, rotation_rate);
    }
    ~Scene() { Paint_Support::Reset_Registry(); }

    void Build_Main() {
        using namespace Frosting;
        Engine::Scene& main = Run.Get_Scenes().Create_Scene("Main");
        Paint_Support::Build_Paint_Main(main, *Library);
        // The only pointer listener, passing events to the level's player while it plays.
        Game = main.Create_Object("Game_Control")->Add_Component<Game_Control>();
        Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>(Game));

        Engine::Scene_Object* eye = main.Create_Object("Main_Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 11.0f, 7.5f});
        eye->Get_Node().Set_Local_Euler({-52.0f, 0.0f, 0.0f});
        Main_Camera = eye->Add_Component<Engine::Camera>();
        Main_Camera->Field_Of_View = 50.0f;
        Main_Camera->Culling_Mask = 255; // the paint layers are their cameras' business
    }

    void Build_Level(bool guided, float rotation_rate) {
        using namespace Frosting;
        Engine::Scene& level = Run.Get_Scenes().Create_Scene("Level");
        const Paint_Support::Paint_Level built = Paint_Support::Build_Paint_Level(level, *Library);
        Level_Root = built.Root;
        Player = built.Player;

        Engine::Scene_Object* object = built.Steps->Create_Child("Icing");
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
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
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

    // A GL context and about count drops painted, else the benchmark is skipped with the reason.
    bool Ready(benchmark::State& state, std::size_t count) {
        if (!Renderer) {
            state.SkipWithError("no GL context");
            return false;
        }
        if (!Paint_Until(count)) {
            state.SkipWithError("no paint flowed");
            return false;
        }
        return true;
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
