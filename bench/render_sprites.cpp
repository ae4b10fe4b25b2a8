// Frames of many sprites into a 512x512 target, instanced versus one draw per sprite, and a frame in
// which nothing changed. Wall time includes waiting for the GPU (llvmpipe) to finish the frame.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Drops seen by one orthographic camera, with the first frame already finished. Without a renderer
// the constructor stops early and Sprites stays empty, so callers check Renderer first.
struct Sprite_Scene {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Renderer* Renderer = nullptr;
    // In the order made, so back() is the outermost drop.
    std::vector<Engine::Sprite_Renderer*> Sprites;
    Sprite_Scene(int count, bool instancing) {
        Engine::Install_Platform(Runtime, Engine::Window_Options{.Headless = true});
        Renderer = Engine::Install_Renderer(Runtime, Engine::Renderer_Options{.Instancing = instancing});
        if (!Renderer) return;
        Engine::Scene& scene = Runtime.Get_Scenes().Create_Scene("Bench");
        Engine::Scene_Object* eye = scene.Create_Object("Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
        auto* camera = eye->Add_Component<Engine::Camera>();
        camera->Projection = Engine::e_Projection::Orthographic;
        camera->Orthographic_Half_Height = 2.0f;
        camera->Target = std::make_shared<Engine::Render_Target>(512, 512);
        // Bit 8 matches the Set_Layer(8) below; if the two differ, the camera draws no drops.
        camera->Culling_Mask = 1u << 8;
        auto drop = std::make_shared<Engine::Sprite>();
        drop->Size = {0.24f, 0.24f};
        drop->Softness = 0.3f;
        for (int i = 0; i < count; ++i) {
            Engine::Scene_Object* object = scene.Create_Object("Drop");
            object->Set_Layer(8);
            // Turning by the golden angle while the radius grows with the square root spreads the
            // drops evenly over a disc. Of 2000 drops, number 500 lies at 1.8 * sqrt(0.25) = 0.9,
            // half-way out, with a quarter of them inside it.
            const float angle = static_cast<float>(i) * 2.39996f,
                        radius = 1.8f * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
            object->Get_Node().Set_Local_Position({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
            auto* sprite = object->Add_Component<Engine::Sprite_Renderer>();
            sprite->Set_Sprite(drop);
            Sprites.push_back(sprite);
        }
        // Draws the first picture before timing starts; the unchanged benchmark needs it there to
        // keep.
        Runtime.Run_Frame();
        Renderer->Finish();
    }
};

// Reads the last frame's counts, not an average; they stand for the run because a benchmark's
// timed frames all do the same work.
void Report(benchmark::State& state, const Sprite_Scene& scene) {
    const Engine::Render_Stats& stats = scene.Renderer->Get_Frame_Stats();
    state.counters["draws_per_frame"] = static_cast<double>(stats.Draw_Calls);
    state.counters["sprites_per_frame"] = static_cast<double>(stats.Sprites);
}

// Every frame one drop grows, so the paint camera redraws everything, as while painting.
void Sprites_Changed_Frame(benchmark::State& state) {
    Sprite_Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    float scale = 1.0f;
    for (auto _ : state) {
        // Climbs by 0.01 until it passes 1.5, then falls back to 1.0, so the scale changes in
        // every iteration. At its largest the last drop reaches about 1.8 + 0.18 = 1.98 from the
        // centre, still inside the view's edge at 2.
        scale = scale > 1.5f ? 1.0f : scale + 0.01f;
        scene.Sprites.back()->Get_Node().Set_Local_Scale(glm::vec3(scale));
        scene.Runtime.Run_Frame();
        scene.Renderer->Finish();
    }
    Report(state, scene);
}
// Real time sets the iteration count, because llvmpipe's work on other threads is missing from the
// main thread's CPU time.
BENCHMARK(Sprites_Changed_Frame)
    ->ArgNames({"sprites", "instanced"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Nothing changes: the camera keeps its picture and no draw is issued.
void Sprites_Unchanged_Frame(benchmark::State& state) {
    Sprite_Scene scene(static_cast<int>(state.range(0)), true);
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        scene.Runtime.Run_Frame();
        scene.Renderer->Finish();
    }
    Report(state, scene);
}
BENCHMARK(Sprites_Unchanged_Frame)
    ->ArgNames({"sprites"})
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
