// Whole frames of the object steps on the shipped content, headless, at 540 x 960: the drag step while a
// strawberry is carried (the main camera with the scene's shadowed light, and the shadow camera drawing
// the object's silhouette into the shadow layer every frame), and the balloon's burst with its particles
// (the frames after the pop, until the cup is left on the cake). Each frame ends with the GPU finished.
// CPU time is the process's, over every thread (the software renderer's included), beside wall time.
#include "../tests/support/Paint_Main_Scene.h"
#include "engine/animation/Animation_System.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Render_Stats.h"
#include "game/steps/Choco_Balloon.h"
#include "game/steps/Drag_Drop_Item.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The main scene's controllers and a level with the shipped plate and cake colliders, the main camera at
// the game view and the scene's light; the object step is added by the benchmark.
struct Object_Scene {
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Paint_Support::Paint_Level Level;

    Object_Scene() {
        Engine::Log_Set_Console(false);
        Renderer = Paint_Support::Install_Paint_Services(Run, Library);
        if (!Renderer) return;
        Engine::Install_Physics(Run);
        Engine::Install_Animation(Run);
        Engine::Install_Audio(Run, "", Engine::Audio_Options{.Open_Device = false});
        Engine::Install_Haptics(Run, Engine::Haptics_Options{.Use_Devices = false});
        Engine::Scene& main = Run.Get_Scenes().Create_Scene("Main");
        const Paint_Support::Paint_Main built = Paint_Support::Build_Paint_Main(main, *Library);
        built.Settings->Shadow_Camera_Template = Library->Get_Template("Shadow_Camera");
        built.Settings->Drag_Drop_Holder_Template = Library->Get_Template("Drag_Drop_Holder");
        Hud = built.Hud;
        for (const char* name : {"Dip_Button", "Pop_Button"}) {
            Engine::Scene_Object* button = Hud->Get_Object().Create_Child(name);
            button->Set_Active(false);
            (name[0] == 'D' ? Hud->Dip_Button : Hud->Pop_Button) = button;
        }
        Frosting::Tutorial_Elements* hints = Frosting::Tazu::UI_Control->Tutorial_Elements.Get();
        Engine::Scene_Object* drag_hint = hints->Get_Object().Create_Child("Drag_Drop");
        drag_hint->Set_Active(false);
        hints->Drag_Drop = drag_hint;

        Engine::Scene_Object* eye = main.Create_Object("Main_Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 9.0f, 6.0f});
        eye->Get_Node().Set_Local_Euler({-54.0f, 0.0f, 0.0f});
        auto* camera = eye->Add_Component<Engine::Camera>();
        camera->Field_Of_View = 50.0f;
        camera->Culling_Mask = 255;
        Engine::Scene_Object* sun = main.Create_Object("Light");
        sun->Get_Node().Set_Local_Euler({-45.0f, -30.0f, 0.0f});
        sun->Add_Component<Engine::Light>()->Shadows = true;

        Engine::Scene& level = Run.Get_Scenes().Create_Scene("Level");
        Level = Paint_Support::Build_Paint_Level(level, *Library);
        Library->Get_Template("Cake_Colliders")->Instantiate(Level.Player->Get_Object());
    }
    ~Object_Scene() { Paint_Support::Reset_Registry(); }

    void Start_Level() {
        Frosting::Tazu::Level_Control = Level.Root;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Level.Player));
        Level.Root->Init_Level([] {}, [] {});
    }
    void Seconds(float seconds) { Run.Run_Frames(static_cast<int>(std::ceil(seconds / Frame))); }
    void Timed_Frame() {
        Run.Run_Frame();
        Renderer->Finish();
    }
};

double Milliseconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The strawberry lifted and carried round a circle of radius 1.2 at a brisk finger's pace.
void Drag_Carry_Frame(benchmark::State& state) {
    Object_Scene scene;
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine::Scene_Object* object = scene.Level.Steps->Create_Child("Topping_Step");
    object->Get_Node().Set_Local_Position({0.0f, 0.0f, 0.0f});
    auto* step = object->Add_Component<Frosting::Drag_Drop_Item>();
    step->Start_Pos_Root_Template = scene.Library->Get_Template("Drag_Drop_Start");
    Engine::Scene_Object* topping = scene.Library->Get_Template("Strawberry")->Instantiate(*object);
    topping->Get_Node().Set_Local_Position({0.6f, 1.1f, -0.4f});
    scene.Start_Level();
    scene.Seconds(0.5f);
    step->On_Pointer_Down({0.0f, 0.0f});
    scene.Seconds(0.1f);
    // Pixels per scene unit on a 960-pixel-high touch area (its height is 10 units).
    const float pixels = 96.0f;
    float angle = 0.0f;
    glm::vec2 at{0.0f, -0.5f};
    const Engine::Render_Stats before = scene.Renderer->Get_Total_Stats();
    for (auto _ : state) {
        angle += 0.06f;
        const glm::vec2 next{1.2f * std::cos(angle), 1.2f * std::sin(angle)};
        step->On_Drag((next - at) * pixels);
        at = next;
        scene.Timed_Frame();
    }
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    state.counters["cameras_drawn_per_frame"] =
        static_cast<double>(after.Cameras_Rendered - before.Cameras_Rendered) /
        static_cast<double>(state.iterations());
}
BENCHMARK(Drag_Carry_Frame)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The balloon of the shipped kit dipped three times, carried, dropped and popped; timed: the frames from
// the pop tap until the burst's particles are gone (0.75 s), each iteration a fresh kit. The figure is the
// mean of those frames; the counter the worst one.
void Balloon_Burst_Frames(benchmark::State& state) {
    constexpr int Burst_Frames = 45;
    double worst = 0.0, total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Object_Scene>();
        if (!scene->Renderer) {
            state.SkipWithError("no GL context");
            return;
        }
        Engine::Scene_Object* kit =
            scene->Library->Get_Template("Balloon_Kit")->Instantiate(*scene->Level.Steps);
        kit->Get_Node().Set_Local_Position({0.0f, 1.1f, 0.0f});
        auto* step = kit->Get_Component<Frosting::Choco_Balloon>();
        scene->Start_Level();
        scene->Seconds(0.6f);
        for (int dip = 0; dip < 3; ++dip) {
            scene->Hud->Dip_Button_Clicked();
            scene->Seconds(2.0f);
        }
        step->On_Pointer_Down({0.0f, 0.0f});
        step->On_Drag({40.0f, 20.0f});
        step->On_Pointer_Up({0.0f, 0.0f});
        scene->Seconds(1.2f);
        scene->Hud->Pop_Button_Clicked();
        state.ResumeTiming();
        for (int frame = 0; frame < Burst_Frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            scene->Timed_Frame();
            const double spent = Milliseconds_Since(start);
            worst = std::max(worst, spent);
            total += spent;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_iteration"] = Burst_Frames;
    state.counters["mean_frame_ms"] = total / static_cast<double>(state.iterations() * Burst_Frames);
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(Balloon_Burst_Frames)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
