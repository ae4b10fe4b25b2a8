#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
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
    bool Content_Dir_Given = false; // false: the runner looks for the content (Content_Locator)
    float Fixed_Dt = 0.0f;          // > 0: deterministic frames of this length
    std::uint64_t Seed = 1;
    std::optional<std::uint64_t> Frames; // stop after this many frames
    std::optional<double> Seconds;       // stop after this much game time
    std::filesystem::path Input_Script;
    std::filesystem::path Screenshot;
    std::filesystem::path Stats;         // each frame's figures and a summary at exit (JSON lines)
    bool Check_Redraws = false;          // compare every partial redraw with a whole one (Renderer_Options)
    bool Synchronous_Reads = false;      // read render targets back without pixel buffers
    bool Whole_Redraws = false;          // no partial redraws of off-screen cameras (for comparison)
    bool Redraw_Still_Scenes = false;    // no kept window picture (Renderer_Options; for comparison)
    std::optional<int> Frames_In_Flight; // the renderer's bound (Renderer_Options); 0: none; else its default
    std::optional<std::pair<int, int>> Window_Size; // width and height in screen units; else the default
    std::set<std::string, std::less<>> Flags;       // the game's flags (App_Flag::Name) that were given
    // The values of the game's counted options (App_Flag::Count_Name set) that were given.
    std::map<std::string, std::uint64_t, std::less<>> Counts;
    std::string Command; // the game's content command that was given (its App_Flag::Name), else empty
    bool Has_Flag(std::string_view name) const { return Flags.contains(name); }
    // A counted option's value, else fallback.
    std::uint64_t Get_Count(std::string_view name, std::uint64_t fallback) const {
        const auto it = Counts.find(name);
        return it == Counts.end() ? fallback : it->second;
    }
};

// An option a game adds to the runner's command line: on/off, or with Count_Name a positive whole
// number ("--loops N").
struct App_Flag {
    std::string Name;         // with its dashes: "--replay-all"
    std::string Help;         // its line in --help
    std::string Count_Name{}; // empty: an on/off flag; else the value's name in --help ("N")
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
