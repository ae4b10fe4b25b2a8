/*
 * Measures each frame between Begin_Frame and End_Frame, writes it as a JSON line and keeps its
 * wall time for the summary. Open picks the stream and takes the starting clock readings, which
 * the run's wall and CPU totals are counted from. End_Frame turns its readings into milliseconds
 * and hands them to Record, which also keeps figures when no stream is open. Close computes the
 * summary from the kept times, writes it last and drops the stream, so a second Close does
 * nothing.
 */
#include "engine/app/Frame_Statistics.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

namespace Engine {
namespace {

// The clock passed in decides what is counted: monotonic time ignores changes to the system date,
// process CPU sums every thread, and thread CPU covers the calling thread alone, so Begin_Frame
// and End_Frame must run on the same thread.
double Clock_Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

bool Frame_Statistics::Open(const std::filesystem::path& file) {
    if (file == "-") {
        Out = &std::cout;
    } else {
        File_Out.open(file, std::ios::out | std::ios::trunc);
        if (!File_Out) {
            Log_Error("Cannot write the frame statistics to " + file.string());
            return false;
        }
        // Set only after the file has opened, so a failed first Open leaves Is_Open false and
        // Close without effect.
        Out = &File_Out;
    }
    File = file;
    Start_Wall = Clock_Seconds(CLOCK_MONOTONIC);
    Start_Cpu = Clock_Seconds(CLOCK_PROCESS_CPUTIME_ID);
    return true;
}

void Frame_Statistics::Begin_Frame() {
    Frame_Wall = Clock_Seconds(CLOCK_MONOTONIC);
    Frame_Cpu = Clock_Seconds(CLOCK_THREAD_CPUTIME_ID);
}

void Frame_Statistics::End_Frame(bool presented, Frame_Drawn drawn) {
    Record((Clock_Seconds(CLOCK_MONOTONIC) - Frame_Wall) * 1000.0,
           (Clock_Seconds(CLOCK_THREAD_CPUTIME_ID) - Frame_Cpu) * 1000.0, presented,
           (Frame_Wall - Start_Wall) * 1000.0, drawn);
}

void Frame_Statistics::Record(double wall_ms, double cpu_ms, bool presented, double start_ms,
                              Frame_Drawn drawn) {
    // Pushed before the line is built, so frame numbers start at 1.
    Wall_Ms.push_back(wall_ms);
    if (presented) ++Presented;
    if (Out)
        // One whole line at a time: standard output is line-buffered into a browser's console.
        *Out << nlohmann::json{{"frame", Wall_Ms.size()},       {"wall_ms", wall_ms},
                               {"main_cpu_ms", cpu_ms},         {"presented", presented},
                               {"start_ms", start_ms},          {"sprites", drawn.Sprites},
                               {"draw_calls", drawn.Draw_Calls}}
                    .dump()
             << std::endl;
}

double Frame_Statistics::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // With 10 values and p = 95 the rank is ceil(9.5) = 10, the largest value. With p = 0 the rank
    // is 0, and the clamp lifts it to 1 so that the index cannot wrap below zero.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

Frame_Statistics::Summary Frame_Statistics::Summarise() const {
    Summary s;
    s.Frames = Wall_Ms.size();
    s.Presented = Presented;
    s.Median_Ms = Percentile(Wall_Ms, 50.0);
    s.P95_Ms = Percentile(Wall_Ms, 95.0);
    s.P99_Ms = Percentile(Wall_Ms, 99.0);
    s.Max_Ms = Wall_Ms.empty() ? 0.0 : *std::max_element(Wall_Ms.begin(), Wall_Ms.end());
    for (double ms : Wall_Ms) {
        // The counts overlap: a 40 ms frame is added to both.
        if (ms > 1000.0 / 60.0) ++s.Over_16_7_Ms;
        if (ms > 1000.0 / 30.0) ++s.Over_33_Ms;
    }
    // Start_Wall is -1 until Open succeeds; until then the run's seconds, and the CPU time per
    // picture derived from them, stay 0.
    if (Start_Wall >= 0.0) {
        s.Wall_Seconds = Clock_Seconds(CLOCK_MONOTONIC) - Start_Wall;
        s.Process_Cpu_Seconds = Clock_Seconds(CLOCK_PROCESS_CPUTIME_ID) - Start_Cpu;
    }
    if (Presented > 0)
        s.Process_Cpu_Per_Presented_Ms = s.Process_Cpu_Seconds * 1000.0 / static_cast<double>(Presented);
    rusage usage{};
    // Linux reports ru_maxrss in kilobytes, hence the 1024; if the call fails the figure stays 0.
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        s.Peak_Resident_Mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return s;
}

void Frame_Statistics::Close() {
    if (!Out) return;
    const Summary s = Summarise();
    const nlohmann::json summary{{"frames", s.Frames},
                                 {"presented", s.Presented},
                                 {"median_ms", s.Median_Ms},
                                 {"p95_ms", s.P95_Ms},
                                 {"p99_ms", s.P99_Ms},
                                 {"max_ms", s.Max_Ms},
                                 {"over_16_7_ms", s.Over_16_7_Ms},
                                 {"over_33_ms", s.Over_33_Ms},
                                 {"wall_s", s.Wall_Seconds},
                                 {"process_cpu_s", s.Process_Cpu_Seconds},
                                 {"process_cpu_per_presented_ms", s.Process_Cpu_Per_Presented_Ms},
                                 {"peak_rss_mb", s.Peak_Resident_Mb}};
    *Out << nlohmann::json{{"summary", summary}}.dump() << std::endl;
    if (File_Out.is_open()) File_Out.close();
    Out = nullptr;
    Log_Info("Frame statistics in " + File.string() + ": " + summary.dump());
}

} // namespace Engine
