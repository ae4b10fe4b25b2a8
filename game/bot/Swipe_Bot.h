#pragma once
#include "game/bot/Bot_Strategy.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

class Swipe_Effect;

// How the bot plays a swipe step (the spin and the tilt alike): it drags the cursor along a route over
// the guide (over the top when the step has none), resting a few frames at each point so the dab grows,
// until the HUD's bar is full; then it lifts the finger and taps the step's button when it shows. Once
// the effect runs (after the tap, or from the start of an Auto_Apply step) it keeps its hands still.
class Swipe_Bot : public Bot_Strategy {
public:
    static constexpr float Route_Spacing = 0.15f; // scene units between route points
    static constexpr float Route_Radius = 1.7f;   // the cursor's disc is 1.8
    static constexpr int Rest_Frames = 6;         // at each route point
    static constexpr int Settle_Frames = 10;      // after a release or a tap

    void Act(Level_Section& step, Bot_Hands& hands) override;

    // The route over the step's guide, in canvas coordinates, row by row, each row in the opposite
    // direction to the one before.
    static std::vector<glm::vec2> Make_Route(const Swipe_Effect& step);

protected:
    // The step's HUD button while it shows, else null.
    virtual const Engine::Scene_Object* Shown_Button() const = 0;

private:
    static bool Is_Bar_Full();

    std::vector<glm::vec2> Route;
    std::size_t Next_Point = 0;
    int Rested = 0;
    glm::vec2 Anchor_Finger{0.0f};  // where the finger went down
    glm::vec2 Anchor_Pointer{0.0f}; // the step's cursor then
};

} // namespace Frosting
