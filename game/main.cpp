// The Frosting runner: the engine's runner with the game's component types.
#include "engine/app/App_Runner.h"
#include "engine/core/Runtime.h"
#include "game/app/Content_Check.h"
#include "game/app/Game_Types.h"
#include "game/bot/Autoplay_Bot.h"

// Describes the game to the engine's runner and hands over control; the lambdas below run only
// when the runner calls them with a Runtime.
int main(int argc, char** argv) {
    Engine::App_Setup setup;
    setup.Title = "Frosting";
    setup.Description = "Frosting: a cake-decorating game";
    setup.Data_Folder_Name = "frosting";
    setup.Log_Name = "frosting.log";
    setup.Flags = {{"--autoplay", "let a bot play through the levels by touch"},
                   {"--loops", "with --autoplay: play the level list this many times (default 1)", "N"}};
    // Must be set before Commands, because the content check's lambda copies this value when it is
    // created.
    setup.Main_Scene = "Main";
    setup.Commands = {{"--check-content",
                       "check the content folder (DIR, else --content) as the game loads it: print every "
                       "error, exit non-zero when there is one",
                       [main_scene = setup.Main_Scene](Engine::Runtime& runtime, const Engine::App_Options&) {
                           return Frosting::Content_Check::Run(runtime, main_scene);
                       }}};
    // Component types are registered before autoplay is installed. Without --autoplay the loop
    // count is never read, so --loops alone changes nothing.
    setup.Install_Game = [](Engine::Runtime& runtime, const Engine::App_Options& options) {
        Frosting::Register_Game_Types(runtime.Get_Types());
        if (options.Has_Flag("--autoplay"))
            Frosting::Install_Autoplay(runtime, static_cast<int>(options.Get_Count("--loops", 1)));
    };
    return Engine::Run_App(argc, argv, setup);
}
