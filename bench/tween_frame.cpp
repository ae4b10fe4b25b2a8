// Cost of the tween stage of one frame: advancing 2,000 running tweens.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween_Service.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Tween_Count = 2000;
// A tiny step per iteration keeps every tween running however many iterations the benchmark takes;
// the cost of an advance does not depend on the step.
constexpr float Step = 1e-4f;

struct Bench_World {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = Step}};
    Engine::Tween_Service& Tweens = Engine::Install_Tweens(Runtime);
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Bench");
    std::vector<Engine::Node*> Nodes;

    Bench_World() {
        Engine::Scene_Object* root = Scene.Create_Object("Root");
        for (int i = 0; i < Tween_Count; ++i)
            Nodes.push_back(&root->Create_Child("N")->Get_Node());
    }
};

// A quarter each: local move, shortest-way rotation, one-axis scale, position shake.
void Advance_2000_Mixed_Tweens(benchmark::State& state) {
    Bench_World world;
    for (int i = 0; i < Tween_Count; ++i) {
        Engine::Node& node = *world.Nodes[static_cast<std::size_t>(i)];
        switch (i % 4) {
        case 0:
            world.Tweens.Move_Local(node, {1, 2, 3}, 100.0f);
            break;
        case 1:
            world.Tweens.Rotate_Local(node, {10, 200, 30}, 100.0f);
            break;
        case 2:
            world.Tweens.Scale_Local_Axis(node, Engine::e_Axis::Z, 2.0f, 100.0f);
            break;
        case 3:
            world.Tweens.Shake_Local_Position(node, 100.0f, {0, 0.2f, 0}, 20, 0.0f, false, false);
            break;
        }
    }
    world.Tweens.Advance(Step); // start values read, shake offsets drawn
    for (auto _ : state)
        world.Tweens.Advance(Step);
    state.counters["tweens"] = static_cast<double>(world.Tweens.Get_Active_Count());
}
BENCHMARK(Advance_2000_Mixed_Tweens)->Unit(benchmark::kMicrosecond);

// 200 sequences of 10 tweens each, all playing at once.
void Advance_2000_Tweens_In_Sequences(benchmark::State& state) {
    Bench_World world;
    for (int s = 0; s < Tween_Count / 10; ++s) {
        Engine::Tween_Sequence sequence = world.Tweens.Create_Sequence();
        for (int i = 0; i < 10; ++i) {
            Engine::Node& node = *world.Nodes[static_cast<std::size_t>(s * 10 + i)];
            sequence.Insert(0.0f, world.Tweens.Move_Local(node, {1, 2, 3}, 100.0f));
        }
        sequence.Insert_Callback(99.0f, [] {});
    }
    world.Tweens.Advance(Step);
    for (auto _ : state)
        world.Tweens.Advance(Step);
    state.counters["sequences"] = static_cast<double>(world.Tweens.Get_Active_Count());
}
BENCHMARK(Advance_2000_Tweens_In_Sequences)->Unit(benchmark::kMicrosecond);

// A whole frame of the runtime with the same 2,000 mixed tweens (the frame's own work included).
void Frame_With_2000_Tweens(benchmark::State& state) {
    Bench_World world;
    for (int i = 0; i < Tween_Count; ++i)
        world.Tweens.Move_Local(*world.Nodes[static_cast<std::size_t>(i)], {1, 2, 3}, 100.0f);
    world.Runtime.Run_Frame();
    for (auto _ : state)
        world.Runtime.Run_Frame();
}
BENCHMARK(Frame_With_2000_Tweens)->Unit(benchmark::kMicrosecond);

// Making 2,000 short tweens, playing them out and freeing them.
void Make_Play_And_Free_2000_Tweens(benchmark::State& state) {
    Bench_World world;
    for (auto _ : state) {
        for (Engine::Node* node : world.Nodes)
            world.Tweens.Move_Local(*node, {1, 0, 0}, Step);
        world.Tweens.Advance(Step); // they complete and are freed at the end of the advance
    }
}
BENCHMARK(Make_Play_And_Free_2000_Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
