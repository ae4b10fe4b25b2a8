#include "engine/physics/Mesh_Collider.h"

#include <glm/common.hpp>

namespace Engine {

namespace {
std::uint64_t Next_Points_Version = 1; // unique across colliders, so that two hulls never compare equal
}

void Mesh_Collider::Set_Points(std::vector<glm::vec3> points) {
    Points = std::move(points);
    Points_Version = Next_Points_Version++;
}

Collider_Geometry Mesh_Collider::Get_Geometry(const glm::vec3& scale) const {
    return {.Kind = e_Collider_Kind::Convex_Hull,
            .Extents = glm::abs(scale),
            .Points = &Points,
            .Points_Version = Points_Version};
}

void Mesh_Collider::Declare_Fields(Field_Table<Mesh_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add_Setter<std::vector<glm::vec3>>(
        "Points",
        [](Mesh_Collider& collider, const std::vector<glm::vec3>& points) { collider.Set_Points(points); });
}

} // namespace Engine
