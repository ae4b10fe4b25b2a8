/*
 * Switches the component's own object on and off and places it in its parent's frame, without any
 * animation.
 */
#include "game/steps/Drag_Drop_Holder.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {

void Drag_Drop_Holder::Show() {
    Get_Object().Set_Active(true);
}

void Drag_Drop_Holder::Hide(bool) {
    Get_Object().Set_Active(false);
}

void Drag_Drop_Holder::Set_Position(const glm::vec3& pos) {
    Get_Node().Set_Local_Position(pos);
}

} // namespace Frosting
