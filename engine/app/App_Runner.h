#pragma once
#include "engine/app/App_Options.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// A one-shot command of a game over a content folder, given as "--name [DIR]": instead of running
// frames, the runner installs every service headless over DIR (else --content), with no save store,
// analytics or log file, registers the game, and returns Run's exit code.
struct App_Command {
    std::string Name; // with its dashes: "--check-content"
    std::string Help;
    std::function<int(Runtime& runtime, const App_Options& options)> Run;
};

// What a game adds to the engine's runner. The engine knows no game's name: what a user sees of it
// comes from here.
struct App_Setup {
    std::string Title;            // the window title; also names the game in the start and stop log lines
    std::string Description;      // the first line of --help
    std::string Data_Folder_Name; // default data folder: $XDG_DATA_HOME/<name>, else ~/.local/share/<name>
    std::string Log_Name;         // the log file in the data folder; empty: no log file
    std::vector<App_Flag> Flags;  // the game's own flags; those given are in App_Options::Flags
    std::vector<App_Command> Commands;
    std::string Main_Scene = "Main";
    // Registers the game's component types and services; runs after the engine services are installed
    // and before the main scene loads.
    std::function<void(Runtime& runtime, const App_Options& options)> Install_Game;
};

// The runner: parses the command line, opens the window (or the offscreen context), installs the engine
// services, opens the main scene and runs frames until the window closes or a frame or time limit is
// reached. Returns the process exit code: the one the game quit with (Runtime::Request_Quit; 0 when it
// stopped at a limit or the window closed), or non-zero with one error line of the runner's own.
int Run_App(int argc, char** argv, const App_Setup& setup);

} // namespace Engine
