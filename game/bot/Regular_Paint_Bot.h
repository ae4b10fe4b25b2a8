#pragma once
#include "game/bot/Bot_Strategy.h"
#include "game/bot/Paint_Route.h"

namespace Frosting {

class Regular_Paint;

// Plays a regular paint step as a person would: the finger goes down on the cursor and drags it along
// rows over the guide (or over the whole top), in the plate's frame at the plate's angle of the moment,
// until the HUD's bar is full; then it lets go, which completes the step. Every new pass over the area
// is shifted by half a row.
class Regular_Paint_Bot final : public Bot_Strategy {
public:
    static constexpr float Waypoint_Reach = 0.03f; // scene units
    static constexpr float Route_Radius = 1.75f;   // scene units: the top of the cake
    static constexpr int Settle_Frames = 12;       // after the release, before the next decision

    void Act(Level_Section& step, Bot_Hands& hands) override;

private:
    void Start_Route(const Regular_Paint& step);
    void Drag(const Regular_Paint& step, Bot_Hands& hands);

    Paint_Route Route;
    int Routes_Done = 0;
};

} // namespace Frosting
