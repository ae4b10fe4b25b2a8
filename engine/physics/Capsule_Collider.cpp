/*
 * Turns the radius, height and axis fields into a capsule's geometry.
 */
#include "engine/physics/Capsule_Collider.h"

namespace Engine {

// A Height below twice the radius passes through unchanged; Make_Shape then takes the straight
// part as zero, which leaves a sphere.
Collider_Geometry Capsule_Collider::Get_Geometry(const glm::vec3& scale) const {
    return {.Kind = e_Collider_Kind::Capsule,
            .Extents = Scale_Round_Extents(Radius, Height, Axis, scale),
            .Axis = Axis};
}

void Capsule_Collider::Declare_Fields(Field_Table<Capsule_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add("Radius", &Capsule_Collider::Radius).Add("Height", &Capsule_Collider::Height);
    table.Add_Enum("Axis", &Capsule_Collider::Axis, Axis_Names());
}

} // namespace Engine
