#pragma once
#include "game/bot/Bot_Strategy.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Frosting {

class Drag_Drop_Item;

// Plays the drag-and-drop step as a player who looks at the guide: presses anywhere (the cake's
// centre), drags the lifted object until it hangs over the place the guide marks, and lets go there.
// The drag is relative, so the finger's path is worked out from where the object is, not from where
// it shows on the screen.
class Drag_Drop_Item_Bot : public Bot_Strategy {
public:
    // How close (horizontally, scene units) the object must hang over its place before the release.
    static constexpr float Release_Tolerance = 0.03f;

    void Act(Level_Section& step, Bot_Hands& hands) override;

    // The window point to move a finger pressed at `pressed_at` to, for the carried object to go from
    // `from` to `to` (local positions under the step's node): screen right is +x, screen up is -z.
    static glm::vec2 Finger_Target(glm::vec2 pressed_at, glm::vec3 from, glm::vec3 to, float pixels_per_unit);

private:
    glm::vec2 Target{0.0f};
    bool Aiming = false;
};

} // namespace Frosting
