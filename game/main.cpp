// The Frosting runner: the engine's runner with the game's component types.
#include "engine/app/App_Runner.h"
#include "engine/core/Runtime.h"
#include "game/app/App_Types.h"
#include "game/app/Autoplay_Bot.h"
#include "game/paint/Paint_Step_Types.h"
#include "game/paint/Paint_Types.h"
#include "game/play/Play_Types.h"
#include "game/services/Services_Types.h"
#include "game/ui/Ui_Types.h"

int main(int argc, char** argv) {
    Engine::App_Setup setup;
    setup.Main_Scene = "Main";
    setup.Install_Game = [](Engine::Runtime& runtime, const Engine::App_Options& options) {
        Engine::Type_Registry& types = runtime.Get_Types();
        Frosting::Register_App_Types(types);
        Frosting::Register_Play_Types(types);
        Frosting::Register_Services_Types(types);
        Frosting::Register_Ui_Types(types);
        Frosting::Register_Paint_Types(types);
        Frosting::Register_Paint_Step_Types(types);
        if (options.Autoplay) Frosting::Install_Autoplay(runtime);
    };
    return Engine::Run_App(argc, argv, setup);
}
