// One physics step while 60 sprinkle-sized bodies rain onto a cake and settle there.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/physics/Box_Collider.h"
#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Cylinder_Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// Serves as both the frame time and the physics step in Make_Drop, so a frame advances time by
// exactly one step and 150 steps or 150 frames cover the same 3 s.
constexpr float Step = 0.02f;
constexpr int Steps_Per_Drop = 150; // 3 s: the fall, the impacts and the settling

// A cake (a static cylinder on a plate) and items placed as the sprinkle step places them: within 1.6
// of the centre, 2.4 to 2.8 above it, randomly turned.
std::unique_ptr<Engine::Runtime> Make_Drop(int count) {
    auto runtime = std::make_unique<Engine::Runtime>(
        Engine::Runtime_Options{.Fixed_Frame_Time = Step, .Physics_Step = Step});
    Engine::Install_Physics(*runtime);
    Engine::Scene& scene = runtime->Get_Scenes().Create_Scene("Bench");
    Engine::Scene_Object* plate = scene.Create_Object("Plate");
    // Half the plate's 0.1 height below zero puts its top at y = 0, where the cake's base rests:
    // centred at 0.5 and 1.0 high, the cake spans 0 to 1.
    plate->Get_Node().Set_Local_Position({0.0f, -0.05f, 0.0f});
    auto* plate_shape = plate->Add_Component<Engine::Cylinder_Collider>();
    plate_shape->Radius = 2.4f;
    plate_shape->Height = 0.1f;
    Engine::Scene_Object* cake = scene.Create_Object("Cake");
    cake->Get_Node().Set_Local_Position({0.0f, 0.5f, 0.0f});
    auto* cake_shape = cake->Add_Component<Engine::Cylinder_Collider>();
    cake_shape->Radius = 1.6f;
    cake_shape->Height = 1.0f;
    Engine::Random& random = runtime->Get_Random();
    for (int i = 0; i < count; ++i) {
        Engine::Scene_Object* item = scene.Create_Object("Sprinkle");
        // The disc's scale equals the cake's radius, so each item's centre starts over the cake.
        // The 1.0 added to the height below is the cake's top, which gives starting heights of 3.4
        // to 3.8.
        const glm::vec2 spot = random.Inside_Unit_Circle() * 1.6f;
        item->Get_Node().Set_Local_Position({spot.x, 1.0f + random.Range(2.4f, 2.8f), spot.y});
        item->Get_Node().Set_Local_Rotation(random.Rotation_Uniform());
        // Cycles through three shapes for an even mix: 60 items make 20 of each, 200 make 67
        // capsules, 67 boxes and 66 spheres.
        switch (i % 3) {
        case 0: {
            auto* capsule = item->Add_Component<Engine::Capsule_Collider>();
            capsule->Radius = 0.03f;
            capsule->Height = 0.2f;
            break;
        }
        case 1:
            item->Add_Component<Engine::Box_Collider>()->Size = {0.12f, 0.04f, 0.08f};
            break;
        default:
            item->Add_Component<Engine::Sphere_Collider>()->Radius = 0.05f;
            break;
        }
        item->Add_Component<Engine::Rigid_Body>()->Mass = 0.01f;
    }
    return runtime;
}

void Physics_Step_Settling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Physics_World* world = nullptr;
    int step = 0;
    double worst = 0.0;
    for (auto _ : state) {
        // Also true at step 0, so the first pass builds the scene and sets world before it is
        // used.
        if (step % Steps_Per_Drop == 0) {
            state.PauseTiming();
            // Destroys the old runtime before the next is built, so two never exist at once. The
            // world pointer belongs to the old one and must be fetched again after the rebuild.
            runtime.reset();
            runtime = Make_Drop(count);
            world = runtime->Find_Service<Engine::Physics_World>();
            state.ResumeTiming();
        }
        // Timed separately because the benchmark reports a mean, which would hide a single slow
        // step.
        const auto start = std::chrono::steady_clock::now();
        world->Step(Step);
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++step;
    }
    state.counters["worst_step_ms"] = worst;
    state.SetItemsProcessed(state.iterations());
}
// 3,000 iterations make 20 complete drops, so falling, impact and settling steps weigh in the mean
// in their true proportions.
BENCHMARK(Physics_Step_Settling)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Steps_Per_Drop * 20);

// The step right after activation, which brings all the bodies into the simulation (shapes are built).
void Physics_First_Step(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine::Runtime> runtime = Make_Drop(60);
        auto* world = runtime->Find_Service<Engine::Physics_World>();
        state.ResumeTiming();
        world->Step(Step);
        state.PauseTiming();
        // Freed while the timer is paused; left to the end of the scope, the teardown would run
        // after ResumeTiming and be counted.
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Physics_First_Step)->Unit(benchmark::kMicrosecond);

// The whole frame around the step, as the game runs it (the step through the frame loop's hook).
void Physics_Frame_Settling(benchmark::State& state) {
    std::unique_ptr<Engine::Runtime> runtime;
    int frame = 0;
    for (auto _ : state) {
        // The same rebuild cycle as in Physics_Step_Settling, but no world pointer is kept, since
        // Run_Frame drives the physics.
        if (frame % Steps_Per_Drop == 0) {
            state.PauseTiming();
            runtime.reset();
            runtime = Make_Drop(60);
            state.ResumeTiming();
        }
        runtime->Run_Frame();
        ++frame;
    }
}
BENCHMARK(Physics_Frame_Settling)->Unit(benchmark::kMicrosecond)->Iterations(Steps_Per_Drop * 20);

} // namespace
