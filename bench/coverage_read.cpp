// The coverage measure side by side with the naive path, per frame of a regular paint step whose paint
// layer (512 x 512, guided, 500 drops) is drawn again every frame, as while the finger drags.
//  - frame only: the frame without a measurement (the baseline both others contain);
//  - naive: the measurement as it was, a glFinish, a synchronous read of the whole layer and every
//    reduced level, then the sums (over the measured channel of the first reduced level, taken out on
//    the CPU); each further drag event of the frame did it all again;
//  - synchronous shared: pixel buffers off: a glFinish and one read of the whole layer a frame, only
//    the first reduced level built on the CPU, later measurements of the frame sharing it;
//  - buffered: the renderer's default: right after the paint camera renders, the measured channel of the
//    first reduced level alone is built and packed on the GPU, a byte a texel; once its draws have passed
//    a fence it is copied (on this software renderer straight into memory, on a GPU into a pixel buffer),
//    and the first measurement of the next frame takes that copy;
//  - buffered, pixel buffer: the same with the GPU's way of copying (a pixel buffer, mapped by the read).
// Arg(1) is the measurements a frame (drag events sharing a frame); Arg(2) 1 times the measurements
// alone with the frame's end (where the buffered copy is made), the frame's render and its finish paused
// (the GPU's level pass of the buffered path is then not counted; the 0 rows count everything). The main
// camera is off: the cake view is the same in every row and its cost (bench_paint_frame) would hide the
// difference. Process CPU covers every thread (llvmpipe's included); each frame ends with a Renderer::Finish,
// so wall time covers the GPU work. The end and measure counters time those parts alone, in wall and in the
// calling thread's CPU, in every row, with no pause around them (the pause costs more than a buffered read).
#include "Paint_Bench_Scene.h"

#include "engine/render/Buffered_Reader.h"
#include "engine/render/Target_Reader.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

// Today's path before the buffered reader: glFinish, the whole picture, the whole chain.
class Naive_Reader final : public Engine::Target_Reader {
public:
    explicit Naive_Reader(Engine::Renderer& renderer) : Renderer(renderer) {}
    using Target_Reader::Read;
    Engine::Cpu_Image Read(const Engine::Render_Target& target, int) override {
        return Renderer.Read_Back_Synchronous(target);
    }
    void Request(const Engine::Render_Target& target,
                 std::function<void(const Engine::Cpu_Image&)> done) override {
        if (done) done(Read(target));
    }

private:
    Engine::Renderer& Renderer;
};

// The calling thread's CPU time: the measurement's own work (the read, the CPU's levels, the copy, the
// sums) all runs on it, so it is timed without pausing the benchmark around the frame.
double Thread_Cpu_Us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

enum e_Path { Frame_Only, Naive, Buffered, Synchronous_Shared, Buffered_Pixel_Buffer };

void Coverage_Per_Frame(benchmark::State& state) {
    const auto path = static_cast<e_Path>(state.range(0));
    const auto per_frame = static_cast<int>(state.range(1));
    const bool alone = state.range(2) != 0;
    Paint_Bench::Scene scene(true);
    if (!scene.Ready(state, 500)) return;
    // The synchronous path needs no GL state of its own, so a reader outside the renderer can be it.
    scene.Main_Camera->Set_Enabled(false);
    if (path == Naive) scene.Renderer->Set_Target_Reader(std::make_unique<Naive_Reader>(*scene.Renderer));
    if (path == Synchronous_Shared) {
        scene.Renderer->Get_Options().Pixel_Buffer_Reads = false;
        scene.Renderer->Set_Target_Reader(nullptr);
    }
    if (path == Buffered_Pixel_Buffer)
        if (auto* reader = dynamic_cast<Engine::Buffered_Reader*>(&scene.Renderer->Get_Target_Reader()))
            reader->Set_Direct_Copies(false);
    const std::uint32_t paint_layer = 1u << (8 + scene.Step->Get_Paint_Layer_Index()); // step k: layer 8 + k
    const auto render = [&] {
        scene.Run.Get_Changes().Bump_Mask(paint_layer); // the layer is drawn again, as while dragging
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    };
    // In the game the measurements run in the next frame's input stage, before its render: the same
    // order as measuring right after this frame.
    const auto measure = [&] {
        if (path != Frame_Only)
            for (int i = 0; i < per_frame; ++i)
                benchmark::DoNotOptimize(scene.Step->Is_Paint_Completed());
    };
    for (int i = 0; i < 5; ++i) {
        render(); // the reader watches the layer from its first read on
        measure();
    }
    // Wall and CPU time of the frame's end and of the measurements apart (main thread).
    using Clock = std::chrono::steady_clock;
    Clock::duration end_time{}, measure_time{};
    double end_cpu = 0.0, measure_cpu = 0.0;
    for (auto _ : state) {
        if (alone) state.PauseTiming();
        render();
        if (alone) state.ResumeTiming();
        // In the game the cake view draws after the paint layer, so by the frame's end the layer is
        // finished and its copy is made there; without the cake view here, the end of the frame comes
        // too soon for that (the frame's finish is after it), so it is ended again, timed.
        const Clock::time_point start = Clock::now();
        const double start_cpu = Thread_Cpu_Us();
        if (alone) scene.Renderer->Get_Target_Reader().On_Frame_End();
        const Clock::time_point ended = Clock::now();
        const double ended_cpu = Thread_Cpu_Us();
        measure();
        end_time += ended - start;
        measure_time += Clock::now() - ended;
        end_cpu += ended_cpu - start_cpu;
        measure_cpu += Thread_Cpu_Us() - ended_cpu;
    }
    const auto per_frame_us = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["end_us"] = per_frame_us(end_time);
    state.counters["measure_us"] = per_frame_us(measure_time);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["end_cpu_us"] = end_cpu / frames;
    state.counters["measure_cpu_us"] = measure_cpu / frames;
    state.counters["ratio"] = scene.Step->Get_Current_Complete_Ratio();
    if (const auto* reader =
            dynamic_cast<const Engine::Buffered_Reader*>(&scene.Renderer->Get_Target_Reader())) {
        state.counters["buffered"] = static_cast<double>(reader->Get_Counts().Buffered);
        state.counters["copied_at_read"] = static_cast<double>(reader->Get_Counts().Copied_At_Read);
    }
    state.SetLabel(path == Frame_Only              ? "frame only"
                   : path == Naive                 ? "naive"
                   : path == Synchronous_Shared    ? "synchronous shared"
                   : path == Buffered_Pixel_Buffer ? "buffered, pixel buffer"
                                                   : "buffered");
}
BENCHMARK(Coverage_Per_Frame)
    ->Args({Frame_Only, 0, 0})
    ->Args({Frame_Only, 0, 1})
    ->Args({Naive, 1, 0})
    ->Args({Buffered, 1, 0})
    ->Args({Naive, 3, 0})
    ->Args({Buffered, 3, 0})
    ->Args({Naive, 1, 1})
    ->Args({Buffered, 1, 1})
    ->Args({Naive, 3, 1})
    ->Args({Buffered, 3, 1})
    ->Args({Synchronous_Shared, 1, 1})
    ->Args({Synchronous_Shared, 3, 1})
    ->Args({Buffered_Pixel_Buffer, 1, 1})
    ->Args({Buffered_Pixel_Buffer, 3, 1})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
