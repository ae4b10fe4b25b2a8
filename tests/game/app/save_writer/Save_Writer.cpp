// Saves the game over and over into the store named by argv[1] until killed: save n holds Coins = n and
// Current_Level_Index = n. After each save has returned it prints n on stdout.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage_Service.h"
#include "game/app/Game_Control.h"

#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    Engine::Log_Set_Console(false);
    Engine::Runtime runtime;
    Engine::Storage_Service& storage = Engine::Install_Storage(runtime, argv[1]);
    if (!storage.Store.Is_Open()) return 3;
    auto* game = runtime.Get_Scenes()
                     .Create_Scene("Main")
                     .Create_Object("Game")
                     ->Add_Component<Frosting::Game_Control>();
    for (int save = storage.Store.Get_Int("Coins", 0) + 1;; ++save) {
        game->Coins = save;
        game->Current_Level_Index = save;
        game->Save_Game_Data();
        const std::string line = std::to_string(save) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    }
}
