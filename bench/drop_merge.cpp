// The merge of a swipe step's drops into groups: the grid form the game uses against the direct form
// (every ordered pair, groups scanned for membership), on drops laid as a player lays them (overlapping
// strokes of growing drops) and on drops scattered over the canvas; and the grid form's growth with the
// number of drops. Each run also checks that both forms give the same groups.
#include "game/paint/Drop_Merge.h"
#include "../tests/game/paint/Direct_Drop_Merge.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Frosting::Drop_Merge::Drop;

constexpr float Brush = 0.24f;

// Strokes of 80 drops each, a few hundredths apart, turning as a finger does, of scales 0.5 to 1.33.
std::vector<Drop> Player_Drops(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Drop> drops;
    glm::vec2 at(0.0f), heading(1.0f, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 80 == 0) at = {uniform(-1.4f, 1.4f), uniform(-1.4f, 1.4f)};
        const float turn = uniform(-0.3f, 0.3f);
        heading = {heading.x * std::cos(turn) - heading.y * std::sin(turn),
                   heading.x * std::sin(turn) + heading.y * std::cos(turn)};
        at += heading * uniform(0.02f, 0.06f);
        if (glm::length(at) > 1.8f) heading = -heading;
        drops.push_back({at, uniform(0.5f, 1.33f) * Brush * 0.5f});
    }
    return drops;
}

std::vector<Drop> Scattered_Drops(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Drop> drops;
    for (std::size_t i = 0; i < count; ++i)
        drops.push_back({{uniform(-1.8f, 1.8f), uniform(-1.8f, 1.8f)}, uniform(0.5f, 1.33f) * Brush * 0.5f});
    return drops;
}

std::vector<Drop> Layout(int which, std::size_t count) {
    return which == 0 ? Player_Drops(count, 7) : Scattered_Drops(count, 7);
}

// Argument 0: the layout (0 player strokes, 1 scattered); argument 1: the number of drops.
void Merge_Grid(benchmark::State& state) {
    const std::vector<Drop> drops =
        Layout(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::size_t groups = 0;
    for (auto _ : state) {
        const auto result = Frosting::Drop_Merge::Group_Drops(drops);
        groups = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["groups"] = static_cast<double>(groups);
    if (drops.size() <= 4000) // the direct form's check, quadratic, on the smaller sets
        state.counters["identical"] =
            Frosting::Drop_Merge::Group_Drops(drops) == Frosting_Test::Direct_Group_Drops<false>(drops);
    state.SetComplexityN(state.range(1));
}
BENCHMARK(Merge_Grid)
    ->ArgsProduct({{0, 1}, {250, 500, 1000, 2000, 4000, 8000, 16000}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The direct form as written: every ordered pair, membership by scanning the groups.
void Merge_Direct(benchmark::State& state) {
    const std::vector<Drop> drops =
        Layout(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::size_t groups = 0;
    for (auto _ : state) {
        const auto result = Frosting_Test::Direct_Group_Drops<true>(drops);
        groups = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(Merge_Direct)
    ->ArgsProduct({{0, 1}, {250, 500, 1000, 2000}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2);

} // namespace
