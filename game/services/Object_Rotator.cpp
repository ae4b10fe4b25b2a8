#include "game/services/Object_Rotator.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace Frosting {

void Object_Rotator::On_Update() {
    if (Rotation == glm::vec3(0.0f)) return; // a still rotator leaves its node untouched
    Engine::Node& node = Get_Node();
    node.Set_Local_Euler(node.Get_Local_Euler() + Rotation * Get_Runtime().Get_Time().Delta_Time);
}

} // namespace Frosting
