#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// What the runner was asked to do, from its command line.
struct App_Options {
    bool Headless = false;
    std::filesystem::path Data_Dir;      // empty: the platform's default data folder
    std::filesystem::path Content_Dir = "content";
    float Fixed_Dt = 0.0f;               // > 0: deterministic frames of this length
    std::uint64_t Seed = 1;
    std::optional<std::uint64_t> Frames; // stop after this many frames
    std::optional<double> Seconds;       // stop after this much game time
    std::filesystem::path Input_Script;
    std::filesystem::path Screenshot;
    bool Autoplay = false;
};

// Parses the command line. Returns 0 to go on, or the exit code to leave with (help printed: 0 is
// returned through Exit_Now; bad options: one error line, non-zero).
struct Parse_Result {
    bool Exit_Now = false;
    int Exit_Code = 0;
};
Parse_Result Parse_App_Options(int argc, char** argv, App_Options& options);

} // namespace Engine
