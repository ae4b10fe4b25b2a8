// The sprinkles step's own costs, on the shipped sprinkle templates and cake colliders (no renderer: the
// physics and the scene work alone): the frame of the tap, in which every item is shown at once, and the
// worst frame of the fall and settling that follows, for the item counts a level may use.
#include "game/steps/Drop_Small_Items.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "game/app/Game_Types.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Player_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int Settle_Frames = 3 * 60; // the fall, the impacts and the settling

const char* const Sprinkles[] = {"Sprinkle_Rod_Pink",   "Sprinkle_Rod_Blue",    "Sprinkle_Rod_Yellow",
                                 "Sprinkle_Rod_Mint",   "Sprinkle_Rod_Lilac",   "Sprinkle_Disc_Pink",
                                 "Sprinkle_Ball_Pearl", "Sprinkle_Star_Yellow", "Sprinkle_Heart_Pink"};

// A runtime at 60 frames a second with the main-scene pieces the step uses and a level of the shipped
// plate with its colliders and one sprinkles step, started: the items exist, hidden.
struct Drop_Run {
    std::unique_ptr<Engine::Runtime> Run;
    Frosting::Game_Screen* Hud = nullptr;

    explicit Drop_Run(int count) {
        using namespace Frosting;
        Engine::Log_Set_Console(false);
        Run = std::make_unique<Engine::Runtime>(Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f});
        Engine::Content_Library& library = Engine::Install_Content(*Run, FROSTING_SOURCE_DIR "/content");
        Engine::Register_Render_Types(*Run);
        Engine::Register_Render_Asset_Kinds(library);
        Engine::Install_Physics(*Run);
        Engine::Install_Audio(*Run, "", Engine::Audio_Options{.Open_Device = false});
        Engine::Install_Haptics(*Run, Engine::Haptics_Options{.Use_Devices = false});
        Register_Game_Types(Run->Get_Types());
        Engine::Scene& main = Run->Get_Scenes().Create_Scene("Main");
        Tazu::Input_Control = main.Create_Object("Input_Control")->Add_Component<Input_Control>();
        Engine::Scene_Object* canvas = main.Create_Object("Canvas");
        auto* ui = canvas->Add_Component<UI_Control>();
        Engine::Scene_Object* hud = canvas->Create_Child("Game_Screen");
        Hud = hud->Add_Component<Game_Screen>();
        Engine::Scene_Object* button = hud->Create_Child("Sprinkle_Button");
        button->Set_Active(false);
        Hud->Sprinkle_Button = button;
        ui->Game_Screen = Hud;
        Tazu::UI_Control = ui;

        Engine::Scene& level = Run->Get_Scenes().Create_Scene("Level");
        Engine::Scene_Object* root = level.Create_Object("Level_Control");
        auto* level_control = root->Add_Component<Level_Control>();
        Engine::Scene_Object* player_object = root->Create_Child("Player");
        auto* player = player_object->Add_Component<Player_Control>();
        level_control->Player_Control = player;
        Engine::Scene_Object* frame = player_object->Create_Child("Plate_Frame");
        frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
        library.Get_Template("Cake_Colliders")
            ->Instantiate(*library.Get_Template("Plate")->Instantiate(*frame));
        Engine::Scene_Object* steps = player_object->Create_Child("Level_Sections_Group");
        player->Level_Sections_Group = steps;
        Engine::Scene_Object* step_object = steps->Create_Child("Sprinkles");
        step_object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        auto* step = step_object->Add_Component<Drop_Small_Items>();
        step->Drop_Count = count;
        for (const char* name : Sprinkles)
            step->Drop_Object_List.push_back(library.Get_Template(name));
        Tazu::Level_Control = level_control;
        Tazu::Link_Player_Control(Engine::Ref<Player_Control>(player));
        level_control->Init_Level([] {}, [] {});
        Run->Run_Frames(2);
    }
    ~Drop_Run() {
        using Frosting::Tazu;
        Tazu::Input_Control.Reset();
        Tazu::UI_Control.Reset();
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
        Tazu::Level_Control.Reset();
    }
};

double Milliseconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The tap and the frame after it, in which the shown bodies enter the simulation and take their first
// step.
void Sprinkle_Tap_Frame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Drop_Run>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        run->Hud->Sprinkle_Button_Clicked();
        run->Run->Run_Frame();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Sprinkle_Tap_Frame)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every frame of the three seconds after the tap; the counters give the worst one.
void Sprinkle_Fall_Frames(benchmark::State& state) {
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Drop_Run>(static_cast<int>(state.range(0)));
        run->Hud->Sprinkle_Button_Clicked();
        state.ResumeTiming();
        for (int frame = 0; frame < Settle_Frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            run->Run->Run_Frame();
            worst = std::max(worst, Milliseconds_Since(start));
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations() * Settle_Frames));
}
BENCHMARK(Sprinkle_Fall_Frames)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
