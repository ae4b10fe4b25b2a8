#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Frosting {

// The content check behind `frosting --check-content [DIR]`: loads the content the way the game does
// and reports every fault at once, where a game run would meet them one at a time (or, for the rules
// no field checks, as a level that never finishes).
//
// It builds the main scene, every level scene its Game_Control lists, every template and every asset,
// never letting a scene go live (no component is created, nothing is played or saved). On each level it
// checks what the game needs to link and run it (the root object "Level_Control" with its
// Level_Control, the Player_Control, a step to start) and then each step's own rules
// (Level_Section::Check_Content).
class Content_Check {
public:
    struct Report {
        std::vector<std::string> Errors; // one line each: file, object path and field; each line once
        std::size_t Levels = 0;          // level scenes checked
        std::size_t Templates = 0;
        std::size_t Assets = 0;
    };

    // Needs the runtime's Content_Library and the game's types; logs nothing to the console itself.
    static Report Check(Engine::Runtime& runtime, const std::string& main_scene);
    // Prints every error line to stderr and a summary line to stdout; 0 when there is no error.
    static int Run(Engine::Runtime& runtime, const std::string& main_scene);
};

} // namespace Frosting
