#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// What the runner was asked to do, from its command line.
struct App_Options {
    bool Headless = false;
    std::filesystem::path Data_Dir; // empty: the platform's default data folder
    std::filesystem::path Content_Dir = "content";
    float Fixed_Dt = 0.0f; // > 0: deterministic frames of this length
    std::uint64_t Seed = 1;
    std::optional<std::uint64_t> Frames; // stop after this many frames
    std::optional<double> Seconds;       // stop after this much game time
    std::filesystem::path Input_Script;
    std::filesystem::path Screenshot;
    std::filesystem::path Stats;                    // each frame's figures and a summary at exit (JSON lines)
    std::optional<std::pair<int, int>> Window_Size; // width and height in screen units; else the default
    std::set<std::string, std::less<>> Flags;       // the game's flags (App_Flag::Name) that were given
    std::string Command; // the game's content command that was given (its App_Flag::Name), else empty
    bool Has_Flag(std::string_view name) const { return Flags.contains(name); }
};

// An on/off option a game adds to the runner's command line.
struct App_Flag {
    std::string Name; // with its dashes: "--replay-all"
    std::string Help; // its line in --help
};

// "WIDTHxHEIGHT" (each 64 to 8192), else nothing.
std::optional<std::pair<int, int>> Parse_Window_Size(std::string_view text);

// Parses the command line: the runner's options, the game's flags and the game's content commands
// ("--name [DIR]": DIR, when given, becomes Content_Dir; at most one command), under the game's
// description in --help. Exit_Now says to leave with Exit_Code: 0 after printing the help, non-zero with one
// error line for a bad command line or a game flag that is not a new "--name".
struct Parse_Result {
    bool Exit_Now = false;
    int Exit_Code = 0;
};
Parse_Result Parse_App_Options(int argc, char** argv, App_Options& options,
                               const std::string& description = {}, const std::vector<App_Flag>& flags = {},
                               const std::vector<App_Flag>& commands = {});

} // namespace Engine
