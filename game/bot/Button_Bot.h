#pragma once
#include "game/bot/Bot_Strategy.h"

namespace Frosting {

// The fallback for a step kind no strategy knows: it presses whatever HUD button is shown, and while
// none is, makes a short drag toward the top of the screen and lets go, again and again.
class Button_Bot final : public Bot_Strategy {
public:
    static constexpr int Settle_Frames = 12; // after a release, before the next decision

    void Act(Level_Section& step, Bot_Hands& hands) override;

private:
    int Gesture_Frame = 0;
};

} // namespace Frosting
