// Whole frames of a regular paint step: while the finger drags on a turning plate (each drag event lays
// drops, fills gaps and measures coverage; the plate, brush group and paint camera turn every frame) with
// 250 and with 2,000 drops, and after the step has ended (the finished layer should cost no redraw). The
// scene has the shipped main scene's light, shadows on. Each frame ends with the GPU finished, so the
// renderer's work is in the figure; the counters give the process's CPU time over all its threads
// (llvmpipe's included), the wall time per frame and the load average while measured.
#include "Paint_Bench_Scene.h"

#include "engine/render/Light.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double Process_Cpu_Seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The shipped main scene's light.
void Add_Light(Paint_Bench::Scene& scene) {
    Engine::Scene_Object* object = scene.Run.Get_Scenes().Find_Scene("Main")->Create_Object("Light");
    object->Get_Node().Set_Local_Euler({-45.0f, -30.0f, 0.0f});
    auto* light = object->Add_Component<Engine::Light>();
    light->Intensity = 0.7f;
    light->Shadows = true;
    light->Shadow_Map_Size = 512;
    light->Shadow_Filter_Resolution = 1024;
}

// Before (0): every redraw whole, the shadow map drawn every frame; after (1): the renderer's defaults.
void Set_Era(Paint_Bench::Scene& scene, bool after) {
    scene.Renderer->Get_Options().Partial_Redraws = after;
    scene.Renderer->Get_Options().Reuse_Shadow_Maps = after;
}

template <class Frame> void Measure(benchmark::State& state, Paint_Bench::Scene& scene, Frame frame) {
    const Engine::Render_Stats before = scene.Renderer->Get_Total_Stats();
    const double cpu_start = Process_Cpu_Seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_all_threads_ms"] = (Process_Cpu_Seconds() - cpu_start) * 1e3 / frames;
    state.counters["wall_ms"] = wall * 1e3 / frames;
    state.counters["sprites_per_frame"] = static_cast<double>(after.Sprites - before.Sprites) / frames;
    state.counters["shadow_passes_per_frame"] =
        static_cast<double>(after.Shadow_Passes - before.Shadow_Passes) / frames;
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}

bool Ready(benchmark::State& state, Paint_Bench::Scene& scene) {
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return false;
    }
    Add_Light(scene);
    return true;
}

// Arguments: the main camera drawing the cake (1, the whole frame) or not (0: the paint layer, the
// stroke and the measurement alone); the drops laid before measuring; before (0) or after (1).
void Frame_While_Dragging(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Ready(state, scene)) return;
    Set_Era(scene, state.range(2) != 0);
    if (!scene.Paint_Until(static_cast<std::size_t>(state.range(1)))) {
        state.SkipWithError("no paint flowed");
        return;
    }
    scene.Main_Camera->Set_Enabled(state.range(0) != 0);
    const std::size_t start = scene.Drops();
    float angle = 0.0f;
    Measure(state, scene, [&] {
        angle += 0.08f; // 4.8 units a second on a circle of 1: a brisk finger
        scene.Drag_To(Paint_Bench::Scene::On_Circle(1.0f, angle));
    });
    state.counters["drops_start"] = static_cast<double>(start);
    state.counters["drops_end"] = static_cast<double>(scene.Drops());
}
BENCHMARK(Frame_While_Dragging)
    ->ArgNames({"cake", "drops", "after"})
    ->Args({1, 250, 1})
    ->Args({1, 2000, 1})
    ->Args({0, 250, 1})
    ->Args({0, 2000, 1})
    ->Args({1, 250, 0})
    ->Args({1, 2000, 0})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The cake view alone: the step on its turning plate before any drop (the cake and an empty layer drawn
// every frame), and the finished level (the step over, its 2,000 drops on the cake, the plate at rest
// and the camera still, as on the level-completed screen until the next tap); before (0) and after (1).
void Frame_Turning_Before_Paint(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Ready(state, scene)) return;
    Set_Era(scene, state.range(0) != 0);
    scene.Run.Run_Frames(10);
    Measure(state, scene, [] {});
}
BENCHMARK(Frame_Turning_Before_Paint)
    ->ArgName("after")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A still finger on a still plate (a step whose plate does not turn): the drop under the cursor grows
// for 50 frames while nothing else in view moves, so the cake view is drawn again for the paint layer's
// sake alone.
void Frame_Still_Finger(benchmark::State& state) {
    Paint_Bench::Scene scene(true, 0.0f);
    if (!Ready(state, scene)) return;
    Set_Era(scene, state.range(0) != 0);
    if (!scene.Paint_Until(2000)) {
        state.SkipWithError("no paint flowed");
        return;
    }
    scene.Drag_To(Paint_Bench::Scene::On_Circle(1.2f, 0.3f)); // a fresh drop, grown from here on
    scene.Run.Run_Frame();
    Measure(state, scene, [] {});
    state.counters["drops"] = static_cast<double>(scene.Drops());
}
BENCHMARK(Frame_Still_Finger)
    ->ArgName("after")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(45)
    ->Unit(benchmark::kMillisecond);

void Frame_After_The_End(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Ready(state, scene)) return;
    Set_Era(scene, state.range(0) != 0);
    if (!scene.Paint_Until(2000)) {
        state.SkipWithError("no paint flowed");
        return;
    }
    scene.Step->Completed_Ratio = 0.01f;
    scene.Release();
    scene.Run.Run_Frames(60); // the plate turns back to rest
    if (!scene.Level_Done) {
        state.SkipWithError("the step did not end");
        return;
    }
    const std::uint64_t paint_renders = scene.Step->Get_Paint_Camera()->Get_Render_Count();
    Measure(state, scene, [] {});
    state.counters["drops"] = static_cast<double>(scene.Drops());
    state.counters["paint_layer_redraws"] =
        static_cast<double>(scene.Step->Get_Paint_Camera()->Get_Render_Count() - paint_renders);
}
BENCHMARK(Frame_After_The_End)
    ->ArgName("after")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
