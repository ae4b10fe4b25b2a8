/*
 * Relays a level's outcome from its player controller to whoever started the level. Init_Level has
 * to come first, and it stores both callbacks before the player starts, so that an outcome
 * reported during the start already finds them.
 */
#include "game/play/Level_Control.h"

#include "game/play/Player_Control.h"

namespace Frosting {

void Level_Control::Declare_Fields(Engine::Field_Table<Level_Control>& table) {
    table.Add("Player_Control", &Level_Control::Player_Control)
        .Add_In_Range("Coin_Award", &Level_Control::Coin_Award, 0, Max_Coin_Award);
}

bool Level_Control::Init_Level(Callback level_complete, Callback level_failed) {
    Level_Completed_Callback = std::move(level_complete);
    Level_Failed_Callback = std::move(level_failed);
    // A missing player controller also gives false.
    return Player_Control &&
           Player_Control->Init_Player([this] { Level_Completed(); }, [this] { Level_Failed(); });
}

void Level_Control::Level_Completed() {
    Invoke(Level_Completed_Callback);
}

void Level_Control::Level_Failed() {
    Invoke(Level_Failed_Callback);
}

} // namespace Frosting
