#pragma once
#include "game/bot/Bot_Strategy.h"
#include "game/bot/Paint_Route.h"

namespace Frosting {

class Regular_Paint;

// Plays a regular paint step as a person would. The finger goes down on the cursor and, until the HUD's
// bar is full, covers the area to paint (the guide, or the whole top); then it lets go, which completes
// the step. It adapts to what the step shows:
// - rows: the cursor is dragged along back-and-forth rows over the area, in the plate's frame at the
//   plate's angle of the moment; every new pass is shifted by half a row;
// - rings, when the plate turns too fast to follow: the finger holds still and lets the plate lay a
//   ring, then steps a row inward, and so on to the middle;
// - a long pour delay: while the pour is starting the finger stays on its spot of the plate, so the
//   start is not lost by moving off the area;
// - a guide too thin for rows a brush apart: rows as fine as the route's scan;
// - the bar not growing for a long time: it switches between rows and rings (rows again on a still
//   plate) and from then on always waits for the pour on its spot.
class Regular_Paint_Bot final : public Bot_Strategy {
public:
    static constexpr float Waypoint_Reach = 0.03f;  // scene units
    static constexpr float Route_Radius = 1.75f;    // scene units: the top of the cake
    static constexpr int Settle_Frames = 12;        // after the release, before the next decision
    static constexpr int Repaint_Frames = 30;       // of painting on after a release that did not complete
    static constexpr float Followable_Speed = 3.4f; // scene units per second of the plate's rim: rows
    static constexpr float Hold_Delay = 0.5f;       // seconds of pour delay above which the finger waits
    static constexpr double Stall_Seconds = 30.0;   // of no growth of the bar before a change of approach

    void Act(Level_Section& step, Bot_Hands& hands) override;

private:
    enum class e_Mode { Rows, Rings };

    void Choose_Mode(const Regular_Paint& step);
    void Watch_Progress(const Regular_Paint& step, Bot_Hands& hands);
    void Start_Route(const Regular_Paint& step);
    void Drag(const Regular_Paint& step, Bot_Hands& hands);
    bool Hold_For_Pour(const Regular_Paint& step, Bot_Hands& hands);
    void Lay_Rings(const Regular_Paint& step, Bot_Hands& hands);
    float Row_Spacing(const Regular_Paint& step) const;

    bool Started = false;
    e_Mode Mode = e_Mode::Rows;
    Paint_Route Route;
    int Routes_Done = 0;
    // Holding for the pour (with a long delay, or always once the bar has stalled): the plate point the
    // cursor stays on.
    bool Patient = false;
    bool Holding = false;
    glm::vec2 Hold_Point{0.0f};
    // Rings: the current ring's radius and when the cursor reached it (step time; < 0 while moving).
    int Ring = 0;
    int Ring_Passes = 0;
    double Ring_Reached_At = -1.0;
    int Frames_Down = 0;   // since the press
    int Full_Releases = 0; // releases on a full bar
    // Progress: the fullest bar seen and when.
    float Best_Fill = 0.0f;
    double Best_Fill_At = 0.0;
};

} // namespace Frosting
