// The plate shader's cost: whole frames of a paint step with 2,000 drops while the finger drags, with
// the shipped plate shader (argument 1) and with the flat one it replaced (argument 0), in one run; a
// frame after the finger lifted, the step not yet done; and a frame of the finished level, confetti
// falling over the cake at rest. Each frame ends with the GPU finished. Besides the benchmark's own
// times, the counters give the process's CPU time over all its threads (llvmpipe's included) and the
// wall time per frame, and the load average while measured.
#include "Paint_Bench_Scene.h"

#include "engine/particles/Particle_System.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

constexpr std::size_t Drop_Count = 2000;

std::string Read_Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double Process_Cpu_Seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The flat shader in place of the shipped one on the regular plate material: same vertex stage and
// defaults, the old fragment stage.
void Use_Flat_Shader(Paint_Bench::Scene& scene) {
    const auto material = scene.Library->Get<Engine::Material>("Plate_Paint_Regular");
    const std::shared_ptr<Engine::Shader> shipped = material->Get_Shader();
    auto flat = std::make_shared<Engine::Shader>(
        "Plate_Paint_Flat", Engine::e_Shader_Input::Mesh, shipped->Vertex_Source,
        Read_Text(std::string(FROSTING_SOURCE_DIR) + "/bench/data/Plate_Paint_Flat.frag"));
    flat->Defaults = shipped->Defaults;
    material->Set_Shader(flat);
    // The old shader drew the first four layers from samplers of their own.
    for (const char* name : {"Paint_Layer_00", "Paint_Layer_01", "Paint_Layer_02", "Paint_Layer_03"})
        material->Set_Render_Target(std::string("_") + name, scene.Library->Get<Engine::Render_Target>(name));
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
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_all_threads_ms"] = (Process_Cpu_Seconds() - cpu_start) * 1e3 / frames;
    state.counters["wall_ms"] = wall * 1e3 / frames;
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    const auto per_frame = [&](std::uint64_t Engine::Render_Stats::*field) {
        return static_cast<double>(after.*field - before.*field) / frames;
    };
    state.counters["cameras_per_frame"] = per_frame(&Engine::Render_Stats::Cameras_Rendered);
    state.counters["draws_per_frame"] = per_frame(&Engine::Render_Stats::Draw_Calls);
    state.counters["shadow_passes_per_frame"] = per_frame(&Engine::Render_Stats::Shadow_Passes);
    state.counters["sprites_per_frame"] = per_frame(&Engine::Render_Stats::Sprites);
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}

// A painting step with Drop_Count drops laid, under the old shader (argument 0) or the new one; false,
// with the benchmark skipped, when there is no GL context or no paint flowed.
bool Prepare(benchmark::State& state, Paint_Bench::Scene& scene) {
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return false;
    }
    if (state.range(0) == 0) Use_Flat_Shader(scene);
    if (!scene.Paint_Until(Drop_Count)) {
        state.SkipWithError("no paint flowed");
        return false;
    }
    return true;
}

void Paint_Frame_By_Shader(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Prepare(state, scene)) return;
    float angle = 0.0f;
    Measure(state, scene, [&] {
        angle += 0.08f;
        scene.Drag_To(Paint_Bench::Scene::On_Circle(1.0f, angle));
    });
    state.counters["drops"] = static_cast<double>(scene.Drops());
}
BENCHMARK(Paint_Frame_By_Shader)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// The finger lifted before the step is done: its layer on the plate, which turns on.
void Lifted_Finger_Frame_By_Shader(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Prepare(state, scene)) return;
    scene.Release();
    scene.Run.Run_Frames(120);
    Measure(state, scene, [] {});
}
BENCHMARK(Lifted_Finger_Frame_By_Shader)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// The finished level as the game shows it: the step done, the plate turned back to rest, and confetti
// (the shipped piece, on an overlay layer of the main camera as in the game's main scene) falling over
// the cake. Argument 1 as above; argument 2: the window's picture kept while the view stands still (1,
// the default) or the whole view drawn every frame (0).
void Finished_Level_Frame(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!Prepare(state, scene)) return;
    const auto sprite = scene.Library->Get<Engine::Sprite>("Confetti_Piece");
    if (!sprite) {
        state.SkipWithError("no confetti sprite");
        return;
    }
    scene.Renderer->Get_Options().Keep_Window_Picture = state.range(1) != 0;
    scene.Step->Completed_Ratio = 0.0f; // the paint laid so far completes the step
    scene.Release();
    for (int frames = 0; !scene.Level_Done && frames < 600; ++frames)
        scene.Run.Run_Frame();
    if (!scene.Level_Done) {
        state.SkipWithError("the level did not finish");
        return;
    }
    scene.Run.Run_Frames(180); // the plate back at rest
    constexpr int Overlay_Layer = 1;
    Engine::Scene_Object* object = scene.Run.Get_Scenes().Find_Scene("Main")->Create_Object("Confetti");
    object->Set_Layer(Overlay_Layer);
    object->Get_Node().Set_Local_Position({0.0f, 1.5f, 0.0f});
    auto* confetti = object->Add_Component<Engine::Particle_System>();
    confetti->Particle_Sprite = sprite;
    confetti->Emission_Rate = 150.0f;
    confetti->Max_Particles = 400;
    confetti->Lifetime = {1.8f, 2.6f};
    confetti->Speed = {6.0f, 9.5f};
    confetti->Spread = 38.0f;
    confetti->Gravity = {0.0f, -7.0f, 0.0f};
    confetti->Start_Size = {0.07f, 0.13f};
    confetti->Sorting_Order = 12;
    scene.Main_Camera->Overlay_Mask = 1u << Overlay_Layer;
    scene.Run.Run_Frames(120); // the confetti at its full count
    Measure(state, scene, [] {});
    const Engine::Render_Stats& total = scene.Renderer->Get_Total_Stats();
    state.counters["window_pictures_reused"] = static_cast<double>(total.Window_Pictures_Reused);
}
BENCHMARK(Finished_Level_Frame)
    ->ArgNames({"shader", "keep"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
