#include "game/bot/Drag_Drop_Item_Bot.h"

#include "game/steps/Drag_Drop_Item.h"

#include <glm/geometric.hpp>
#include <memory>

namespace Frosting {

glm::vec2 Drag_Drop_Item_Bot::Finger_Target(glm::vec2 pressed_at, glm::vec3 from, glm::vec3 to,
                                            float pixels_per_unit) {
    return pressed_at + glm::vec2(to.x - from.x, -(to.z - from.z)) * pixels_per_unit;
}

void Drag_Drop_Item_Bot::Act(Level_Section& step, Bot_Hands& hands) {
    auto* item = dynamic_cast<Drag_Drop_Item*>(&step);
    if (!item || item->Is_Dropped() || !item->Get_Drag_Object()) return;
    const glm::vec3 goal =
        Drag_Drop_Item::Limit_To_Disc(item->Get_Target_Position(), Drag_Drop_Item::Limit_Pointer_Radius);
    const float ppu = hands.Get_Pixels_Per_Unit();

    if (!hands.Is_Finger_Down()) {
        // A first touch lifts the object to the pick-up spot; a later one carries on from where it is.
        const glm::vec3 from =
            item->Is_Object_Held() ? item->Get_Pointer_Position() : Drag_Drop_Item::Pick_Up_Position;
        const glm::vec2 at = hands.Plate_To_Window({0.0f, 0.0f});
        hands.Press(at);
        Target = Finger_Target(at, from, goal, ppu);
        Aiming = true;
        return;
    }
    if (!item->Is_Object_Held() || !Aiming) return; // the press is still on its way
    if (!hands.Move_Towards(Target)) return;
    const glm::vec3 at = item->Get_Pointer_Position();
    const glm::vec2 miss(goal.x - at.x, goal.z - at.z);
    if (glm::length(miss) <= Release_Tolerance) {
        hands.Release();
        Aiming = false;
        return;
    }
    // Events lost on the way (a drag threshold, rounding): aim again from where the object is.
    Target = Finger_Target(hands.Get_Finger_At(), at, goal, ppu);
}

} // namespace Frosting
