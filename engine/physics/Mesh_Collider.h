#pragma once
#include "engine/physics/Collider.h"

#include <memory>

namespace Engine {

class Mesh;

// The convex hull of a point cloud in the node's frame: the vertex positions of a mesh asset when one
// is set (followed when the mesh changes), otherwise the points given. Concave meshes collide as their
// hull.
class Mesh_Collider final : public Collider {
public:
    void Set_Points(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& Get_Points() const { return Points; }
    void Set_Mesh(std::shared_ptr<const Mesh> mesh) { Source_Mesh = std::move(mesh); }
    const std::shared_ptr<const Mesh>& Get_Mesh() const { return Source_Mesh; }

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Mesh_Collider>& table);

private:
    std::vector<glm::vec3> Points;
    std::uint64_t Points_Version = 0; // raised by Set_Points: the hull is rebuilt
    std::shared_ptr<const Mesh> Source_Mesh;
    // The mesh's positions as last read, and which mesh and version they came from. Shared by every
    // collider of the same mesh, so their geometries compare equal and they share one hull.
    mutable std::shared_ptr<const std::vector<glm::vec3>> Mesh_Points;
    mutable std::uint64_t Mesh_Points_Version = 0;
    mutable const Mesh* Read_Mesh = nullptr;
    mutable std::uint64_t Read_Mesh_Version = 0;
};

} // namespace Engine
