// A frame of a finished level by the number of paint layers it used: one layer (the step's own) against
// eight (seven more, each with 300 drops). Nothing on the cake moves any more (the plate stands still),
// so no layer is drawn again and the composite is not made again; the eye circles the cake a little
// every frame, so the main view, and the plate shader with it, is drawn every frame. Each frame ends
// with the GPU finished. Run with LP_NUM_THREADS=2.
#include "Bench_Clock.h"
#include "Paint_Bench_Scene.h"

#include "engine/render/Material.h"
#include "game/paint/Paint_Layer.h"

#include <benchmark/benchmark.h>

namespace {

// Draws drops of the shipped template into paint layer k with a camera of its own, far from the cake.
void Fill_Layer(Paint_Bench::Scene& scene, Engine::Scene& level, int k) {
    const int render_layer = 24 + (k % 7);
    const float z = 60.0f + 3.0f * static_cast<float>(k);
    Engine::Scene_Object* eye = level.Create_Object("Fill_Camera");
    eye->Get_Node().Set_Local_Position({0.0f, 0.0f, z + 1.0f});
    auto* camera = eye->Add_Component<Engine::Camera>();
    camera->Projection = Engine::e_Projection::Orthographic;
    camera->Orthographic_Half_Height = Frosting::Paint_Layer::Canvas_Scene_Size * 0.5f;
    camera->Near_Clip = 0.5f;
    camera->Far_Clip = 2.0f;
    camera->Target = Frosting::Tazu::Settings->Paint_Layers[static_cast<std::size_t>(k)];
    camera->Culling_Mask = 1u << render_layer;
    Engine::Scene_Object* group = level.Create_Object("Fill_Group");
    group->Get_Node().Set_Local_Position({0.0f, 0.0f, z});
    auto drop = scene.Library->Get_Template("Paint_Drop");
    for (int i = 0; i < 300; ++i) {
        const float a = static_cast<float>(i) * 2.39996f + static_cast<float>(k);
        const float r = 1.7f * std::sqrt(static_cast<float>(i) / 300.0f);
        Engine::Scene_Object* made = drop->Instantiate(*group);
        made->Set_Layer(render_layer);
        made->Get_Node().Set_Local_Position({r * std::cos(a), r * std::sin(a), 0.0f});
        made->Get_Node().Set_Local_Scale(glm::vec3(1.2f));
    }
    for (const auto& plate :
         {Frosting::Tazu::Settings->Plate_Paint_Regular, Frosting::Tazu::Settings->Plate_Paint_Colorful}) {
        plate->Set_Color(Frosting::Paint_Layer::Layer_Color_Property(k),
                         Engine::Color(0.3f + 0.1f * static_cast<float>(k), 0.5f,
                                       0.9f - 0.1f * static_cast<float>(k), 1.0f));
        plate->Set_Float(Frosting::Paint_Layer::Layer_Look_Property(k), static_cast<float>(k % 3));
    }
}

void Finished_Frame_By_Layers(benchmark::State& state) {
    Paint_Bench::Scene scene(true);
    if (!scene.Ready(state, 500)) return;
    scene.Release();
    scene.Step->Plate_Rotation_Rate = 0.0f;
    Engine::Scene* level = scene.Run.Get_Scenes().Find_Scene("Level");
    const int layers = static_cast<int>(state.range(0));
    for (int k = 1; k < layers; ++k)
        Fill_Layer(scene, *level, k);
    scene.Run.Run_Frames(120);
    const Engine::Render_Stats before = scene.Renderer->Get_Total_Stats();
    Bench_Clock::Clock clock;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.005f;
        scene.Main_Camera->Get_Node().Set_Local_Position(
            {11.0f * std::sin(angle) * 0.68f, 11.0f, 7.5f * std::cos(angle)});
        scene.Run.Run_Frame();
        scene.Renderer->Finish();
    }
    clock.Report(state);
    const Engine::Render_Stats after = scene.Renderer->Get_Total_Stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["cameras_drawn_per_frame"] =
        static_cast<double>(after.Cameras_Rendered - before.Cameras_Rendered) / frames;
    state.counters["layers"] = layers;
}
BENCHMARK(Finished_Frame_By_Layers)
    ->Arg(1)
    ->Arg(8)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
