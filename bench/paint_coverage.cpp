// One coverage measurement of a regular paint step on a 512 x 512 paint layer: the read-back with its
// reduced levels and the sums over the first reduced level (guided: against the guide's alpha).
#include "Paint_Bench_Scene.h"

#include <benchmark/benchmark.h>

namespace {

void Coverage_Measurement(benchmark::State& state) {
    Paint_Bench::Scene scene(state.range(0) != 0);
    if (!scene.Ready(state, 500)) return;
    scene.Run.Run_Frame();
    float ratio = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Step->Is_Paint_Completed());
        ratio = scene.Step->Get_Current_Complete_Ratio();
    }
    state.counters["ratio"] = ratio;
    state.counters["layer"] = static_cast<double>(scene.Step->Get_Paint_Texture()->Get_Width());
    state.SetLabel(state.range(0) != 0 ? "guided" : "unguided");
}
BENCHMARK(Coverage_Measurement)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same read-back without the GPU finish the measurement does first, for comparison.
void Read_Back_Only(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!scene.Ready(state, 500)) return;
    scene.Run.Run_Frame();
    scene.Renderer->Finish();
    for (auto _ : state) {
        Engine::Cpu_Image image = scene.Renderer->Read_Back(*scene.Step->Get_Paint_Texture());
        benchmark::DoNotOptimize(image.Get_Texel(0, 0, 1));
    }
}
BENCHMARK(Read_Back_Only)->Unit(benchmark::kMillisecond);

} // namespace
