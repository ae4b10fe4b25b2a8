/*
 * Turns the command line into App_Options. The built-in options are registered first, then the
 * game's own flags and commands, and only then is the line parsed. Some options are bound straight
 * to fields of the result; the others go through locals that are copied after a successful parse.
 * Success returns an empty result, help {true, 0}, a badly declared game flag or command {true,
 * 1}, and a bad command line {true, 2}.
 */
#include "engine/app/App_Options.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

namespace Engine {

// Splits at the first x, so "1280x720" gives 1280 and 720. A second x lands in the right-hand part
// and is refused there as a non-digit.
std::optional<std::pair<int, int>> Parse_Window_Size(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int size[2] = {0, 0};
    const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const std::string_view part = parts[i];
        // Four digits at most keep the sum below within 9999, so it cannot overflow; the range
        // check comes after.
        if (part.empty() || part.size() > 4) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            size[i] = size[i] * 10 + (c - '0');
        }
        if (size[i] < 64 || size[i] > 8192) return std::nullopt;
    }
    return std::pair{size[0], size[1]};
}

Parse_Result Parse_App_Options(int argc, char** argv, App_Options& options, const std::string& description,
                               const std::vector<App_Flag>& flags, const std::vector<App_Flag>& commands) {
    CLI::App app{description};
    // content_dir starts from the current default, so copying it back changes nothing when
    // --content is not given. These locals are bound by reference and have to live until the parse
    // is done.
    std::string data_dir, content_dir = options.Content_Dir.string(), script, screenshot, stats;
    std::uint64_t frames = 0;
    double seconds = 0.0;
    app.add_flag("--headless", options.Headless, "render offscreen, with no window");
    app.add_option("--data-dir", data_dir, "folder for the save store, analytics and log");
    auto* content_option = app.add_option("--content", content_dir,
                                          "the content folder (default: found as Content_Locator says)")
                               ->check(CLI::ExistingDirectory);
    app.add_option("--fixed-dt", options.Fixed_Dt, "advance every frame by exactly this many seconds")
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--seed", options.Seed, "seed of the random source");
    auto* frames_option =
        app.add_option("--frames", frames, "stop after this many frames")->check(CLI::PositiveNumber);
    auto* seconds_option =
        app.add_option("--seconds", seconds,
                       "stop after this many seconds of running time (a pause does not hold it)")
            ->check(CLI::PositiveNumber);
    // The exclusion works in both directions, whichever of the two comes first on the command
    // line.
    frames_option->excludes(seconds_option);
    app.add_option("--input-script", script, "timed pointer events and taps (JSON)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "write the final view to this PNG file");
    app.add_option("--stats", stats, "write each frame's times and a summary at exit to this file");
    app.add_flag("--check-redraws", options.Check_Redraws,
                 "compare every partial redraw of an off-screen camera with a whole redraw (slow)");
    // The excluded option is looked up by name at once, so --check-redraws must already be
    // registered.
    app.add_flag("--whole-redraws", options.Whole_Redraws,
                 "redraw off-screen cameras whole every time they draw (for comparison)")
        ->excludes("--check-redraws");
    app.add_flag("--redraw-still-scenes", options.Redraw_Still_Scenes,
                 "draw the 3D view every frame, also while only the 2D overlay changes (for comparison)");
    app.add_flag(
        "--synchronous-reads", options.Synchronous_Reads,
        "read render targets back at once, stalling, instead of through pixel buffers (for comparison)");
    app.add_option("--frames-in-flight", options.Frames_In_Flight,
                   "frames the GPU may still be drawing when the next starts (default 2; 0: no bound, for "
                   "comparison)")
        ->check(CLI::Range(0, 16));
    std::string window_size;
    // The check uses the same parser as the final conversion, so a value that passes here always
    // converts later. An empty string tells CLI that the value is valid.
    auto* window_size_option =
        app.add_option("--window-size", window_size, "the window's size in screen units, WIDTHxHEIGHT")
            ->type_name("WxH")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return Parse_Window_Size(text) ? std::string() : "expected WIDTHxHEIGHT, each 64 to 8192";
                },
                "WxH"));
    std::vector<std::pair<std::string, CLI::Option*>> game_flags, game_commands;
    // The options keep references to these elements, so both vectors get their full size now;
    // growing them later would leave the references dangling.
    std::vector<std::uint64_t> counts(flags.size(), 0);
    std::vector<std::string> command_dirs(commands.size());
    for (std::size_t i = 0; i < flags.size() + commands.size(); ++i) {
        // Flags come first, then commands: with 2 flags, i = 2 is commands[0].
        const bool is_command = i >= flags.size();
        const App_Flag& flag = is_command ? commands[i - flags.size()] : flags[i];
        // Long names only, so that a game flag never reads as a cluster of short ones.
        const bool long_name = flag.Name.size() > 2 && flag.Name.rfind("--", 0) == 0 && flag.Name[2] != '-';
        try {
            // Thrown so that a malformed name ends in the same handler as one CLI refuses itself,
            // such as a duplicate.
            if (!long_name) throw CLI::BadNameString("expected --name");
            if (!is_command) {
                // One entry is added per flag in order, so game_flags[i] belongs to flags[i] and
                // counts[i] when the results are read.
                game_flags.emplace_back(flag.Name, flag.Count_Name.empty()
                                                       ? app.add_flag(flag.Name, flag.Help)
                                                       : app.add_option(flag.Name, counts[i], flag.Help)
                                                             ->type_name(flag.Count_Name)
                                                             ->check(CLI::PositiveNumber));
                continue;
            }
            // Zero or one value: a command may stand alone or be followed by an existing folder.
            CLI::Option* option = app.add_option(flag.Name, command_dirs[i - flags.size()], flag.Help)
                                      ->expected(0, 1)
                                      ->type_name("[DIR]")
                                      ->check(CLI::ExistingDirectory);
            // Each new command excludes all earlier ones, which covers every pair, so at most one
            // can be given.
            for (const auto& other : game_commands)
                option->excludes(other.second);
            game_commands.emplace_back(flag.Name, option);
        } catch (const CLI::ConstructionError& error) {
            Log_Error("Bad game " + std::string(is_command ? "command" : "flag") + " \"" + flag.Name +
                      "\": " + error.what());
            return {true, 1};
        }
    }
    try {
        // CallForHelp derives from ParseError, so its handler must come first or a request for
        // help would be reported as an error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::printf("%s", app.help().c_str());
        return {true, 0};
    } catch (const CLI::ParseError& error) {
        Log_Error(std::string("Bad command line: ") + error.what());
        return {true, 2};
    }
    options.Data_Dir = data_dir;
    options.Content_Dir = content_dir;
    // Tells a folder that was asked for from the default, even when both are the same path.
    options.Content_Dir_Given = content_option->count() > 0;
    options.Input_Script = script;
    options.Screenshot = screenshot;
    options.Stats = stats;
    // Copied only when given, so that the zero from above does not replace the value already in
    // options.
    if (*frames_option) options.Frames = frames;
    if (*window_size_option) options.Window_Size = Parse_Window_Size(window_size);
    if (*seconds_option) options.Seconds = seconds;
    for (std::size_t i = 0; i < game_flags.size(); ++i) {
        if (game_flags[i].second->count() == 0) continue;
        if (flags[i].Count_Name.empty())
            options.Flags.insert(game_flags[i].first);
        else
            options.Counts[game_flags[i].first] = counts[i];
    }
    for (std::size_t i = 0; i < game_commands.size(); ++i) {
        if (game_commands[i].second->count() == 0) continue;
        options.Command = game_commands[i].first;
        // Runs after --content was copied, so a folder given with the command wins over it.
        if (!command_dirs[i].empty()) {
            options.Content_Dir = command_dirs[i];
            options.Content_Dir_Given = true;
        }
    }
    return {};
}

} // namespace Engine
