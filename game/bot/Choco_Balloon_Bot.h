#pragma once
#include "game/bot/Bot_Strategy.h"

#include <glm/vec2.hpp>

namespace Frosting {

// Plays the chocolate balloon step: taps dip whenever the button shows, carries the coated balloon over
// the cup's guide and lets go there, then taps pop.
class Choco_Balloon_Bot : public Bot_Strategy {
public:
    static constexpr float Release_Tolerance = 0.03f; // scene units, horizontally
    static constexpr int Frames_After_Tap = 3;

    void Act(Level_Section& step, Bot_Hands& hands) override;

private:
    glm::vec2 Target{0.0f};
    bool Aiming = false;
};

} // namespace Frosting
