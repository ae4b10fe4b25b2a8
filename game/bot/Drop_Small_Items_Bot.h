#pragma once
#include "game/bot/Bot_Strategy.h"

namespace Frosting {

// Plays the sprinkles step as a person would: lifts a finger still down from the step before, looks at
// the sprinkle button for a moment once it shows, and taps it. A tap the game did not take (the button
// still shows and nothing fell) is tried again after the wait.
class Drop_Small_Items_Bot final : public Bot_Strategy {
public:
    static constexpr double Look_Time = 0.4; // game seconds from the button showing to the tap
    static constexpr int Frames_After_Tap = 10;

    void Act(Level_Section& step, Bot_Hands& hands) override;

private:
    double Shown_At = -1.0; // step time at which the button was first seen showing
};

} // namespace Frosting
