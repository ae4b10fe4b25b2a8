#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// The convex hull of a point cloud in the node's frame (a mesh's vertex positions, say). Concave
// meshes collide as their hull.
class Mesh_Collider final : public Collider {
public:
    void Set_Points(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& Get_Points() const { return Points; }

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Mesh_Collider>& table);

private:
    std::vector<glm::vec3> Points;
    std::uint64_t Points_Version = 0; // raised by Set_Points: the hull is rebuilt
};

} // namespace Engine
