/*
 * Supplies the point set of a convex hull, either the collider's own points or the vertex
 * positions of a mesh. Get_Geometry refreshes its hold on the mesh's positions when the mesh or
 * its version changes, and Points_Of hands colliders of one mesh the same vector and version
 * number. Both sources draw versions from one counter.
 */
#include "engine/physics/Mesh_Collider.h"

#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <memory>
#include <vector>

namespace Engine {

namespace {
// Starts at 1, which leaves 0 for a collider whose points were never set.
std::uint64_t Next_Points_Version = 1; // unique across point sets, so that two hulls never compare equal

// The positions of each mesh (at one version) that colliders use, read once for all of them: items
// made from one template then share one hull instead of building one each. Main thread only.
struct Mesh_Points_Entry {
    // Weak pointers, so the cache keeps neither the mesh nor its positions alive; the colliders
    // do.
    std::weak_ptr<const Mesh> Source;
    std::uint64_t Mesh_Version = 0;
    std::weak_ptr<const std::vector<glm::vec3>> Points;
    std::uint64_t Points_Version = 0;
};
std::vector<Mesh_Points_Entry> Mesh_Points_Cache;

// Needs a non-null mesh.
std::shared_ptr<const std::vector<glm::vec3>> Points_Of(const std::shared_ptr<const Mesh>& mesh,
                                                        std::uint64_t& points_version) {
    // Sweeping first means that an entry matched below still has points to lock.
    std::erase_if(Mesh_Points_Cache, [](const Mesh_Points_Entry& entry) {
        return entry.Source.expired() || entry.Points.expired();
    });
    for (const Mesh_Points_Entry& entry : Mesh_Points_Cache)
        if (entry.Source.lock() == mesh && entry.Mesh_Version == mesh->Get_Version()) {
            points_version = entry.Points_Version;
            return entry.Points.lock();
        }
    auto points = std::make_shared<std::vector<glm::vec3>>();
    for (const Mesh_Vertex& vertex : mesh->Get_Vertices())
        points->push_back(vertex.Position);
    points_version = Next_Points_Version++;
    Mesh_Points_Cache.push_back({mesh, mesh->Get_Version(), points, points_version});
    return points;
}
} // namespace

void Mesh_Collider::Set_Points(std::vector<glm::vec3> points) {
    Points = std::move(points);
    // Points keeps its address when refilled, so only the new version makes the geometry compare
    // unequal.
    Points_Version = Next_Points_Version++;
}

Collider_Geometry Mesh_Collider::Get_Geometry(const glm::vec3& scale) const {
    Collider_Geometry geometry{.Kind = e_Collider_Kind::Convex_Hull, .Extents = glm::abs(scale)};
    // A mesh takes precedence; points given meanwhile wait until it is set to null.
    if (!Source_Mesh) {
        geometry.Points = &Points;
        geometry.Points_Version = Points_Version;
        return geometry;
    }
    if (Read_Mesh != Source_Mesh.get() || Read_Mesh_Version != Source_Mesh->Get_Version()) {
        Read_Mesh = Source_Mesh.get();
        Read_Mesh_Version = Source_Mesh->Get_Version();
        Mesh_Points = Points_Of(Source_Mesh, Mesh_Points_Version);
    }
    // A raw pointer into the set this collider holds, so it must not be used after a later read
    // replaces that set.
    geometry.Points = Mesh_Points.get();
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
