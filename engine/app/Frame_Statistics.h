#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

// What the renderer drew in a frame, written beside its times.
struct Frame_Drawn {
    std::uint64_t Sprites = 0, Draw_Calls = 0;
};

// The runner's own frame figures (--stats FILE): one JSON line per frame with its wall time, the main
// thread's CPU time, whether it presented a picture, when it began and what the renderer drew, and at
// the end one line with the summary. Times are of Runtime::Run_Frame alone (the wait between frames is
// not work); the process CPU is of every thread (the driver's included) over the whole run. FILE "-" is
// standard output: a browser's console, where a page has no file a driver could read.
class Frame_Statistics {
public:
    struct Summary {
        std::uint64_t Frames = 0, Presented = 0;
        double Median_Ms = 0, P95_Ms = 0, P99_Ms = 0, Max_Ms = 0; // frame wall times
        std::uint64_t Over_16_7_Ms = 0, Over_33_Ms = 0;
        double Wall_Seconds = 0;                 // of the run
        double Process_Cpu_Seconds = 0;          // every thread, over the run
        double Process_Cpu_Per_Presented_Ms = 0; // 0 when nothing was presented
        double Peak_Resident_Mb = 0;
    };

    // False with an error line when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    bool Is_Open() const { return Out != nullptr; }

    void Begin_Frame();
    void End_Frame(bool presented, Frame_Drawn drawn = {});
    // A frame measured elsewhere (the tests; Begin_Frame/End_Frame call it). start_ms: when it began,
    // from Open.
    void Record(double wall_ms, double cpu_ms, bool presented, double start_ms = 0.0, Frame_Drawn drawn = {});

    // The summary so far; written as the file's last line by Close.
    Summary Summarise() const;
    void Close();

    // Nearest-rank percentile (p in 0..100) of unsorted values; 0 for none.
    static double Percentile(std::vector<double> values, double p);

private:
    std::ofstream File_Out;
    std::ostream* Out = nullptr; // File_Out or standard output
    std::filesystem::path File;
    std::vector<double> Wall_Ms;
    std::uint64_t Presented = 0;
    double Start_Wall = -1, Start_Cpu = 0;
    double Frame_Wall = 0, Frame_Cpu = 0;
};

} // namespace Engine
