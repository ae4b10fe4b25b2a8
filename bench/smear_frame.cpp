// A frame of the smear: a directional swipe step (Auto_Apply) over 100 authored drops that merge into
// 100 (none touches another), so each frame of the streak lays three copy indices, 300 drops, which the
// paint camera draws with all laid before and the cake shows. One iteration is one such frame, from the
// second frame of the smear to the last full one (13 of them), with the GPU finished; the scene is built
// again, outside the timing, for each streak. Run with LP_NUM_THREADS=2; the goal is 16.7 ms.
#include "Bench_Clock.h"
#include "Paint_Bench_Scene.h"

#include "game/paint/Directional_Swipe_Effect.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Merged_Drops = 100;

struct Smear_Scene {
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Frosting::Directional_Swipe_Effect* Step = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;

    Smear_Scene() {
        Engine::Log_Set_Console(false);
        Renderer = Paint_Support::Install_Paint_Services(Run, Library);
        if (!Renderer) return;
        Engine::Scene& main = Run.Get_Scenes().Create_Scene("Main");
        Paint_Support::Build_Paint_Main(main, *Library);
        Engine::Scene_Object* eye = main.Create_Object("Main_Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 11.0f, 7.5f});
        eye->Get_Node().Set_Local_Euler({-52.0f, 0.0f, 0.0f});
        auto* camera = eye->Add_Component<Engine::Camera>();
        camera->Field_Of_View = 50.0f;
        camera->Culling_Mask = 255;

        Engine::Scene& level = Run.Get_Scenes().Create_Scene("Level");
        const Paint_Support::Paint_Level built = Paint_Support::Build_Paint_Level(level, *Library);
        Level_Root = built.Root;
        Engine::Scene_Object* object = built.Steps->Create_Child("Run");
        object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        object->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Engine::Scene_Object* group = object->Create_Child("Brush_Group");
        auto drop = Library->Get_Template("Paint_Drop");
        // A 10 x 10 grid 0.3 apart: drops 0.24 across at scale 1 stay apart, so each is its own group.
        for (int i = 0; i < Merged_Drops; ++i) {
            Engine::Scene_Object* made = drop->Instantiate(*group);
            made->Get_Node().Set_Local_Position({-1.35f + 0.3f * static_cast<float>(i % 10),
                                                 -1.35f + 0.3f * static_cast<float>(i / 10), 0.0f});
        }
        Step = object->Add_Component<Frosting::Directional_Swipe_Effect>();
        Step->Brush_Group = group;
        Step->Brush_Template = drop;
        Step->Guided_Painting = false;
        Step->Layer_Color = Engine::Color(0.45f, 0.25f, 0.15f, 1.0f);
        Step->Scale_Curve = Engine::Float_Curve({{0.0f, 1.0f, 0.0f, -0.7f}, {1.0f, 0.3f, -0.7f, 0.0f}});
        Frosting::Tazu::Level_Control = Level_Root;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(built.Player));
        Level_Root->Init_Level([] {}, [] {});
    }
    ~Smear_Scene() { Paint_Support::Reset_Registry(); }

    std::size_t Drops() const { return Step->Brush_Group->Get_Child_Count(); }
};

void Smear_Frame(benchmark::State& state) {
    Bench_Clock::Clock clock;
    std::unique_ptr<Smear_Scene> scene;
    int frame = 0;
    double worst_ms = 0.0;
    std::size_t laid = 0, frames = 0;
    for (auto _ : state) {
        if (!scene || frame == 13) {
            state.PauseTiming();
            const double cpu = Bench_Clock::Process_Cpu_Seconds();
            const auto wall = std::chrono::steady_clock::now();
            scene.reset();
            scene = std::make_unique<Smear_Scene>();
            if (!scene->Renderer) {
                state.SkipWithError("no GL context");
                break;
            }
            // Until the smear's first frame (copy index 0 on each merged drop) has been laid.
            const std::size_t authored = scene->Drops();
            for (int i = 0; i < 600 && scene->Drops() <= authored; ++i)
                scene->Run.Run_Frame();
            scene->Renderer->Finish();
            frame = 0;
            clock.Paused_Cpu += Bench_Clock::Process_Cpu_Seconds() - cpu;
            clock.Paused_Wall +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
            state.ResumeTiming();
        }
        const std::size_t before = scene->Drops();
        const auto start = std::chrono::steady_clock::now();
        scene->Run.Run_Frame();
        scene->Renderer->Finish();
        worst_ms = std::max(
            worst_ms,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        laid += scene->Drops() - before;
        ++frames;
        ++frame;
    }
    clock.Report(state);
    state.counters["drops_laid_per_frame"] =
        frames ? static_cast<double>(laid) / static_cast<double>(frames) : 0.0;
    state.counters["worst_wall_ms"] = worst_ms;
}
BENCHMARK(Smear_Frame)->Iterations(39)->Unit(benchmark::kMillisecond);

} // namespace
