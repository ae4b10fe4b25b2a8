// Whole frames of a regular paint step with 2,000 drops: while the finger drags on a turning plate (each
// drag event lays drops, fills gaps and measures coverage; the plate, brush group and paint camera turn
// every frame), and after the step has ended (the finished layer should cost no redraw). Each frame
// ends with the GPU finished, so the renderer's work is in the figure.
#include "Paint_Bench_Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t Drop_Count = 2000;

// Argument 1: with the main camera drawing the cake (the whole frame); 0: without it (the paint layer,
// the stroke and the measurement alone).
void Frame_While_Dragging(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!scene.Paint_Until(Drop_Count)) {
        state.SkipWithError("no paint flowed");
        return;
    }
    scene.Main_Camera->Set_Enabled(state.range(0) != 0);
    const std::size_t start = scene.Drops();
    float angle = 0.0f;
    const Engine::Render_Stats before = scene.Renderer->Get_Total_Stats();
    for (auto _ : state) {
        angle += 0.08f; // 4.8 units a second on a circle of 1: a brisk finger
        scene.Drag_To(Paint_Bench::Scene::On_Circle(1.0f, angle));
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    }
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["drops_start"] = static_cast<double>(start);
    state.counters["drops_end"] = static_cast<double>(scene.Drops());
    state.counters["cameras_drawn_per_frame"] =
        static_cast<double>(after.Cameras_Rendered - before.Cameras_Rendered) / frames;
    state.counters["sprites_per_frame"] = static_cast<double>(after.Sprites - before.Sprites) / frames;
}
BENCHMARK(Frame_While_Dragging)->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);

// For comparison: the step running on its turning plate before the first drop (the cake and an empty
// layer drawn every frame).
void Frame_Turning_Before_Paint(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    scene.Run.Run_Frames(10);
    for (auto _ : state) {
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    }
    state.counters["drops"] = static_cast<double>(scene.Drops());
}
BENCHMARK(Frame_Turning_Before_Paint)->Iterations(200)->Unit(benchmark::kMillisecond);

void Frame_After_The_End(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!scene.Paint_Until(Drop_Count)) {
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
    const Engine::Render_Stats before = scene.Renderer->Get_Total_Stats();
    for (auto _ : state) {
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    }
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["drops"] = static_cast<double>(scene.Drops());
    state.counters["paint_layer_redraws"] =
        static_cast<double>(scene.Step->Get_Paint_Camera()->Get_Render_Count() - paint_renders);
    state.counters["cameras_skipped_per_frame"] =
        static_cast<double>(after.Cameras_Skipped - before.Cameras_Skipped) / frames;
}
BENCHMARK(Frame_After_The_End)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
