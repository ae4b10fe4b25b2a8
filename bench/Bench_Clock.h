#pragma once
// What the painting benchmarks report beside Google Benchmark's own times: the process's CPU time over
// all its threads (the software renderer's included) and the wall time per iteration, and the load
// average while measured.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>

namespace Bench_Clock {

inline double Process_Cpu_Seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Started before the loop; Report after it, with the time spent outside the measured work (paused)
// taken away from both clocks.
struct Clock {
    double Cpu_Start = Process_Cpu_Seconds();
    std::chrono::steady_clock::time_point Wall_Start = std::chrono::steady_clock::now();
    double Paused_Cpu = 0.0, Paused_Wall = 0.0;

    void Report(benchmark::State& state) const {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Wall_Start).count();
        const double n = static_cast<double>(state.iterations());
        state.counters["cpu_all_threads_ms"] = (Process_Cpu_Seconds() - Cpu_Start - Paused_Cpu) * 1e3 / n;
        state.counters["wall_ms"] = (wall - Paused_Wall) * 1e3 / n;
        double load[1] = {0.0};
        if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
    }
};

} // namespace Bench_Clock
