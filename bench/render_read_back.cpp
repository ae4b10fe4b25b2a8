// Read-back of a paint-layer-sized render target with its reduced levels, as a coverage measurement does.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"

#include <benchmark/benchmark.h>

namespace {

// A square target showing a band of drops, drawn once by the constructor. Later reads copy that
// same picture, since no further frame is run.
struct Paint_Scene {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Renderer* Renderer = nullptr;
    std::shared_ptr<Engine::Render_Target> Target;
    explicit Paint_Scene(int size) {
        Engine::Install_Platform(Runtime, Engine::Window_Options{.Headless = true});
        Renderer = Engine::Install_Renderer(Runtime);
        Target = std::make_shared<Engine::Render_Target>(size, size);
        Engine::Scene& scene = Runtime.Get_Scenes().Create_Scene("Bench");
        Engine::Scene_Object* eye = scene.Create_Object("Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
        auto* camera = eye->Add_Component<Engine::Camera>();
        camera->Projection = Engine::e_Projection::Orthographic;
        camera->Orthographic_Half_Height = 2.0f;
        camera->Target = Target;
        auto drop = std::make_shared<Engine::Sprite>();
        drop->Size = {0.24f, 0.24f};
        // Drops lie 0.018 apart from x = -1.8 to 1.782 and are 0.24 across, so neighbours overlap
        // into one band. The camera sees 4 units in height and, the target being square, in width,
        // so the band's ends at -1.92 and about 1.9 stay in view.
        for (int i = 0; i < 200; ++i) {
            Engine::Scene_Object* object = scene.Create_Object("Drop");
            object->Get_Node().Set_Local_Position({-1.8f + 0.018f * static_cast<float>(i), 0.5f, 0.0f});
            object->Add_Component<Engine::Sprite_Renderer>()->Set_Sprite(drop);
        }
        Runtime.Run_Frame();
    }
};

void Read_Back_With_Levels(benchmark::State& state) {
    Paint_Scene scene(static_cast<int>(state.range(0)));
    if (!scene.Renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    // Waits for the frame the constructor ran, so that the first timed read does not also pay for
    // its drawing.
    scene.Renderer->Finish();
    for (auto _ : state) {
        Engine::Cpu_Image image = scene.Renderer->Read_Back(*scene.Target);
        benchmark::DoNotOptimize(image.Get_Texel(0, 0, 1));
    }
}
BENCHMARK(Read_Back_With_Levels)->Arg(512)->Unit(benchmark::kMillisecond);

// Builds the image from bytes already in memory, with no renderer, to set beside the full
// read-back above.
void Reduced_Levels_Only(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // Four bytes a texel, so 1,048,576 bytes at size 512. The cast comes first, so the product is
    // computed in std::size_t, not int.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4, 128);
    for (auto _ : state) {
        Engine::Cpu_Image image(size, size, texels);
        benchmark::DoNotOptimize(image.Get_Texel(0, 0, 1));
    }
}
BENCHMARK(Reduced_Levels_Only)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
