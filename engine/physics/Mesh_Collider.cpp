#include "engine/physics/Mesh_Collider.h"

#include "engine/render/Mesh.h"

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
    Collider_Geometry geometry{.Kind = e_Collider_Kind::Convex_Hull, .Extents = glm::abs(scale)};
    if (!Source_Mesh) {
        geometry.Points = &Points;
        geometry.Points_Version = Points_Version;
        return geometry;
    }
    if (Read_Mesh != Source_Mesh.get() || Read_Mesh_Version != Source_Mesh->Get_Version()) {
        Read_Mesh = Source_Mesh.get();
        Read_Mesh_Version = Source_Mesh->Get_Version();
        Mesh_Points.clear();
        for (const Mesh_Vertex& vertex : Source_Mesh->Get_Vertices())
            Mesh_Points.push_back(vertex.Position);
        Mesh_Points_Version = Next_Points_Version++;
    }
    geometry.Points = &Mesh_Points;
    geometry.Points_Version = Mesh_Points_Version;
    return geometry;
}

void Mesh_Collider::Declare_Fields(Field_Table<Mesh_Collider>& table) {
    Declare_Collider_Fields(table);
    table.Add_Setter<std::vector<glm::vec3>>(
        "Points",
        [](Mesh_Collider& collider, const std::vector<glm::vec3>& points) { collider.Set_Points(points); });
    table.Add_Setter<std::shared_ptr<Mesh>>(
        "Mesh", [](Mesh_Collider& collider, const std::shared_ptr<Mesh>& mesh) { collider.Set_Mesh(mesh); });
}

} // namespace Engine
