/*
 * Sizes a sphere collider from its radius and the largest scale axis, ignoring signs so mirroring
 * cannot shrink it: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/Sphere_Collider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider_Geometry Sphere_Collider::Get_Geometry(const glm::vec3& scale) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return {.Kind = e_Collider_Kind::Sphere, .Extents = {std::abs(Radius) * largest, 0.0f, 0.0f}};
}

void Sphere_Collider::Declare_Fields(Field_Table<Sphere_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add("Radius", &Sphere_Collider::Radius);
}

} // namespace Engine
