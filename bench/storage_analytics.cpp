// Cost of analytics reports on the frame thread: queuing one event (JSON line, memory record, log
// line) and a frame's worth of reports (one level step's event and progression) with the end-of-frame
// append to analytics.jsonl.
#include "engine/analytics/Analytics_Service.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

Engine::Analytics_Settings Quiet_Settings(const std::filesystem::path& folder) {
    Engine::Analytics_Settings settings;
    settings.Directory = folder;
    settings.Info_Sink = [](std::string_view) {};
    return settings;
}

std::filesystem::path Bench_Folder() {
    return std::filesystem::temp_directory_path() /
           ("frosting-bench-analytics-" + std::to_string(::getpid()));
}

void Send_Event(benchmark::State& state) {
    Engine::Analytics_Service analytics(Quiet_Settings({}));
    for (auto _ : state)
        analytics.Send_Event(
            "level_started",
            {{"level", "Level007"}, {"level_name", "Cake_07"}, {"section", "Regular_Paint"}});
}
BENCHMARK(Send_Event)->Unit(benchmark::kMicrosecond);

void Step_Reports_And_Flush(benchmark::State& state) {
    const auto folder = Bench_Folder();
    {
        Engine::Analytics_Service analytics(Quiet_Settings(folder));
        analytics.Initialize();
        for (auto _ : state) {
            analytics.Send_Event(
                "level_complete",
                {{"level", "Level007"}, {"level_name", "Cake_07"}, {"section", "Regular_Paint"}});
            analytics.Send_Progression(Engine::e_Progression_Status::Complete, "Level007_Cake_07",
                                       "Regular_Paint");
            analytics.Flush();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(Step_Reports_And_Flush)->Unit(benchmark::kMicrosecond);

} // namespace
