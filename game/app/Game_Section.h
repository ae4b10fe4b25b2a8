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

    // While the level is playing: the game's time scale to 0 (physics, routines, tweens and the level's
    // updates that follow game time stand still), input to the level off and the pause panel shown.
    // Nothing when the level is not playing, it is paused already or there is no pause panel.
    void Pause();
    // Back to the time scale and input from before the pause, exactly where everything stood.
    void Resume();
    // From the pause panel: the level is left and loaded again from its start (the same counter).
    void Restart_Level();
    // From the pause panel: the level is left and the home screen shown (the same counter).
    void Leave_To_Home();
    bool Is_Paused() const { return Paused; }

private:
    // Called by Game_Control once the level scene is linked and its first step has started.
    void On_Level_Ready();
    // Called by Game_Control when the level cannot be played: a short message, and back to the home
    // screen with input on, so a bad level file never leaves the player on an empty turntable.
    void On_Level_Unplayable();
    Engine::Routine Level_Start_Sequence();
    // Ends the pause without touching input (the callers decide).
    void Unpause();

    bool Paused = false;
    float Time_Scale_Before_Pause = 1.0f;
};

} // namespace Frosting
