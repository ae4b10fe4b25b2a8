// Engine time of one frame of a busy scene: 5,000 objects, 2,000 running tweens and 1,000 waiting
// routines, with nothing drawn (the renderer's cost is measured on its own).
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween_Service.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public Engine::Component {
public:
    Engine::Routine Wait_Long() { co_await Engine::Wait_Seconds{1e9}; }

protected:
    void On_Update() override {
        Engine::Node& node = Get_Node();
        node.Set_Local_Position(node.Get_Local_Position() + glm::vec3(0.0f, 0.0f, 1e-3f));
    }
};

void Frame_With_Objects_And_Routines(benchmark::State& state) {
    Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f});
    Engine::Scene& scene = runtime.Get_Scenes().Create_Scene("Bench");
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    const int tweens = static_cast<int>(state.range(2));
    Engine::Tween_Service& tween_service = Engine::Install_Tweens(runtime);
    Engine::Scene_Object* root = scene.Create_Object("Root");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < objects; ++i) {
        // Trees of five, as templates make them.
        Engine::Scene_Object* parent = i % 5 == 0 ? root : root->Get_Child(root->Get_Child_Count() - 1);
        Engine::Scene_Object* object = parent->Create_Child("O");
        if (i % 5 == 0) spinners.push_back(object->Add_Component<Spinner>());
    }
    for (int i = 0; i < routines; ++i) {
        Spinner* owner = spinners[static_cast<std::size_t>(i) % spinners.size()];
        owner->Start_Routine(owner->Wait_Long());
    }
    std::vector<Engine::Scene_Object*> all;
    root->Walk([&](Engine::Scene_Object& object) { all.push_back(&object); });
    // Long tweens so that every one is still running for the whole measurement.
    for (int i = 0; i < tweens; ++i)
        tween_service.Move_Local(all[1 + static_cast<std::size_t>(i) % (all.size() - 1)]->Get_Node(),
                                 glm::vec3(1.0f, 2.0f, 3.0f), 1e6f);
    runtime.Run_Frame();
    for (auto _ : state)
        runtime.Run_Frame();
    state.counters["tweens"] = static_cast<double>(tween_service.Get_Active_Count());
    state.counters["objects"] = objects;
    state.counters["routines"] = static_cast<double>(runtime.Get_Routines().Get_Count());
}
BENCHMARK(Frame_With_Objects_And_Routines)->Args({5000, 1000, 2000})->Unit(benchmark::kMicrosecond);

} // namespace
