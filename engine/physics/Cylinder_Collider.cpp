/*
 * Turns the radius, height and axis fields into a cylinder's geometry. Radius 0.5 and height 1
 * along X under scale (4, 1, 3) become radius 1.5 and length 4.
 */
#include "engine/physics/Cylinder_Collider.h"

namespace Engine {

Collider_Geometry Cylinder_Collider::Get_Geometry(const glm::vec3& scale) const {
    return {.Kind = e_Collider_Kind::Cylinder,
            .Extents = Scale_Round_Extents(Radius, Height, Axis, scale),
            .Axis = Axis};
}

void Cylinder_Collider::Declare_Fields(Field_Table<Cylinder_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add("Radius", &Cylinder_Collider::Radius).Add("Height", &Cylinder_Collider::Height);
    table.Add_Enum("Axis", &Cylinder_Collider::Axis, Axis_Names());
}

} // namespace Engine
