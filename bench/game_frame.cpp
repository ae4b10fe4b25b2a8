// The game frame's own costs: one drag through the touch pipeline to the current step, and one level
// start from the request to the linked, started level.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/app/Game_Control.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Level_Section.h"
#include "game/play/Player_Control.h"

#include <benchmark/benchmark.h>

namespace {

class Counting_Step : public Frosting::Level_Section {
public:
    using Level_Section::Start_Section;
    float Moved = 0.0f;
    void On_Pointer_Down(glm::vec2) override {}
    void On_Drag(glm::vec2 delta) override { Moved += delta.y; }
    void On_Pointer_Up(glm::vec2) override {}

protected:
    void Start_Section() override {}
};

void Build_Level(Engine::Scene& scene, int steps) {
    Engine::Scene_Object* root = scene.Create_Object("Level_Control");
    auto* level = root->Add_Component<Frosting::Level_Control>();
    auto* player = root->Create_Child("Player")->Add_Component<Frosting::Player_Control>();
    level->Player_Control = player;
    Engine::Scene_Object* group = player->Get_Object().Create_Child("Steps");
    player->Level_Sections_Group = group;
    for (int i = 0; i < steps; ++i)
        group->Create_Child("Step")->Add_Component<Counting_Step>();
}

// Input_Control -> Game_Control (Playing) -> Player_Control -> the current step.
void BM_Drag_Through_Pipeline(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Get_Scenes().Create_Scene("Main");
    auto* input = scene.Create_Object("Input")->Add_Component<Frosting::Input_Control>();
    Frosting::Tazu::Input_Control = input;
    auto* game = scene.Create_Object("Game")->Add_Component<Frosting::Game_Control>();
    Engine::Scene& level = runtime.Get_Scenes().Create_Scene("Level");
    auto* player = level.Create_Object("Player")->Add_Component<Frosting::Player_Control>();
    auto* step = level.Create_Object("Step")->Add_Component<Counting_Step>();
    player->Current_Level_Section = step;
    game->Player_Control = player;
    game->Play_Level();
    for (auto _ : state)
        input->On_Drag({0.0f, 1.0f});
    benchmark::DoNotOptimize(step->Moved);
    Frosting::Tazu::Input_Control.Reset();
}
BENCHMARK(BM_Drag_Through_Pipeline);

// Start_Level to the level linked and its first step started: the scene load (built in code here, so
// no file reading), the link and the start of the first of seven steps.
void BM_Level_Start(benchmark::State& state) {
    Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = 0.02f});
    runtime.Get_Scenes().Set_Scene_Source([](Engine::Scene& scene, const std::string&) {
        Build_Level(scene, 7);
        return true;
    });
    Engine::Scene& main = runtime.Get_Scenes().Create_Scene("Main");
    auto* game = main.Create_Object("Game")->Add_Component<Frosting::Game_Control>();
    game->Levels = {"Level"};
    bool ready = false;
    for (auto _ : state) {
        ready = false;
        game->Start_Level([&] { ready = true; }, {});
        while (!ready)
            runtime.Run_Frame();
    }
}
BENCHMARK(BM_Level_Start)->Unit(benchmark::kMicrosecond);

} // namespace
