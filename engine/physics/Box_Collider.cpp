/*
 * Describes a box by its Size times the node's scale, made absolute so that a mirrored node, say
 * -2 on a size of 1, still gives 2.
 */
#include "engine/physics/Box_Collider.h"

#include <glm/common.hpp>

namespace Engine {

Collider_Geometry Box_Collider::Get_Geometry(const glm::vec3& scale) const {
    return {.Kind = e_Collider_Kind::Box, .Extents = glm::abs(Size * scale)};
}

void Box_Collider::Declare_Fields(Field_Table<Box_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add("Size", &Box_Collider::Size);
}

} // namespace Engine
