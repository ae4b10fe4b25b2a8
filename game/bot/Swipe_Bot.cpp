/*
 * Plays a swipe step by dragging a cursor over a precomputed route, one decision per Act call. Act
 * checks the running effect first, then the button, then the full bar, and drags only when none of
 * them applies. The route, the next point and the two anchors persist between calls, so each press
 * must renew the anchors before the next drag uses them.
 */
#include "game/bot/Swipe_Bot.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/paint/Swipe_Effect.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <cmath>

namespace Frosting {

// Any missing link from the UI to the bar counts as not full, so the bot keeps painting. The small
// tolerance absorbs float rounding just below Full_Fill.
bool Swipe_Bot::Is_Bar_Full() {
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    const Progress_Bar* bar = hud ? hud->Progress_Bar.Get() : nullptr;
    // Where the bar settles: its easing only delays the picture.
    return bar && bar->Get_Target_Fill() >= Progress_Bar::Full_Fill - 1e-4f;
}

std::vector<glm::vec2> Swipe_Bot::Make_Route(const Swipe_Effect& step) {
    std::vector<glm::vec2> route;
    const Engine::Cpu_Image& guide = step.Get_Guide_Image();
    const bool guided = step.Guided_Painting && !guide.Is_Empty();
    // With the class's constants, 3.4 / 0.15 floors to 22, so there are 23 rows and as many
    // columns, running from -1.7 to 1.6.
    const int rows = static_cast<int>(std::floor(2.0f * Route_Radius / Route_Spacing)) + 1;
    for (int row = 0; row < rows; ++row) {
        const float y = -Route_Radius + Route_Spacing * static_cast<float>(row);
        std::vector<glm::vec2> line;
        for (int column = 0; column < rows; ++column) {
            const glm::vec2 at(-Route_Radius + Route_Spacing * static_cast<float>(column), y);
            if (at.x * at.x + at.y * at.y > Route_Radius * Route_Radius) continue;
            if (guided) {
                // The guide is looked up at the corrected position, but the route keeps the
                // uncorrected point, since Act compares it with the step's pointer.
                const glm::ivec2 texel = Paint_Effect::Texel_Of(step.Get_Corrected_Position(at),
                                                                guide.Get_Width(), guide.Get_Height());
                if (texel.x < 0 || texel.y < 0 || texel.x >= guide.Get_Width() ||
                    texel.y >= guide.Get_Height())
                    continue;
                if (!Paint_Effect::Is_Guide_Red(guide.Get_Color(texel.x, texel.y).r)) continue;
            }
            line.push_back(at);
        }
        // Odd rows run backwards so the drag continues near where the last row ended instead of
        // crossing the cake again.
        if (row % 2 == 1) std::reverse(line.begin(), line.end());
        route.insert(route.end(), line.begin(), line.end());
    }
    return route;
}

void Swipe_Bot::Act(Level_Section& step, Bot_Hands& hands) {
    auto* swipe = dynamic_cast<Swipe_Effect*>(&step);
    if (!swipe) return;
    if (swipe->Is_Effect_Started()) { // the spin or the flow runs, and ends the step by itself
        if (hands.Is_Finger_Down()) hands.Release();
        return;
    }
    if (const Engine::Scene_Object* button = Shown_Button()) {
        // A finger still down from painting has to lift first; the tap follows on a later call if
        // the button still shows.
        if (hands.Is_Finger_Down()) {
            hands.Release();
        } else {
            hands.Tap_Object(*button);
        }
        hands.Wait(Settle_Frames);
        return;
    }
    if (Is_Bar_Full() && hands.Is_Finger_Down()) {
        hands.Release(); // the release measures and, past the goal, shows the button
        hands.Wait(Settle_Frames);
        return;
    }

    if (Route.empty()) Route = Make_Route(*swipe);
    if (Route.empty()) return;
    if (!hands.Is_Finger_Down()) {
        // The cursor moves with the finger's movement, not its place: any spot over the cake will do.
        hands.Press(hands.Plate_To_Window({0.0f, 0.0f}));
        // Finger and cursor are recorded at the same moment, as every later target is an offset
        // from this pair.
        Anchor_Finger = hands.Get_Finger_At();
        Anchor_Pointer = swipe->Get_Pointer_Position();
        return;
    }
    const glm::vec2 target = Route[Next_Point % Route.size()];
    // With the cursor anchored at x = 0, a target at x = 0.15 and 100 pixels per unit, the finger
    // goes 15 pixels from its anchor. Rested counts only calls where Move_Towards returns true,
    // because && skips the increment otherwise.
    if (hands.Move_Towards(Anchor_Finger + (target - Anchor_Pointer) * hands.Get_Pixels_Per_Unit()) &&
        ++Rested >= Rest_Frames) {
        Rested = 0;
        Next_Point = (Next_Point + 1) % Route.size();
    }
}

} // namespace Frosting
