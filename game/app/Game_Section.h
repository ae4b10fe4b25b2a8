#pragma once
#include "engine/core/Routine.h"
#include "game/app/Section.h"

namespace Frosting {

// Playing a level: input off, a wait of the loading screen's fade duration, the level scene requested;
// once it is linked, the game view, the HUD, input on and Playing set.
class Game_Section : public Section {
public:
    void Start_Section() override;
    void End_Section() override;
    // Called by Game_Control when the level completes.
    void On_Level_Completed();

private:
    // Called by Game_Control once the level scene is linked and its first step has started.
    void On_Level_Ready();
    Engine::Routine Level_Start_Sequence();
};

} // namespace Frosting
