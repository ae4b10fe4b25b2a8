#pragma once
#include "engine/core/Routine.h"
#include "game/app/Section.h"

namespace Frosting {

// Playing a level: input off, a wait of the loading screen's fade duration, the level scene requested;
// once it is linked, the game view, the HUD, input on and Playing set. A level that cannot be played
// returns to the home screen with a message.
class Game_Section : public Section {
public:
    void Start_Section() override;
    void End_Section() override;
    // Called by Game_Control when the level completes.
    void On_Level_Completed();

private:
    // Called by Game_Control once the level scene is linked and its first step has started.
    void On_Level_Ready();
    // Called by Game_Control when the level cannot be played: a short message, and back to the home
    // screen with input on, so a bad level file never leaves the player on an empty turntable.
    void On_Level_Unplayable();
    Engine::Routine Level_Start_Sequence();
};

} // namespace Frosting
