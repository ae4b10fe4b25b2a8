/*
 * Builds indexed geometry split into submeshes, each a range of the shared index list. Set
 * replaces everything, while the append calls add a transformed copy of another mesh. Each change
 * ends by recomputing the bounds and raising Version.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {

void Mesh::Set(std::vector<Mesh_Vertex> vertices, std::vector<std::uint32_t> indices) {
    Vertices = std::move(vertices);
    Indices = std::move(indices);
    Submeshes = {Submesh{0, static_cast<std::uint32_t>(Indices.size())}};
    Update_Bounds();
    ++Version;
}

void Mesh::Append_Submesh(const Mesh& part, const glm::mat4& transform) {
    Append(part, transform, true);
}

// An empty mesh has no last submesh, so the first part starts one.
void Mesh::Append_To_Last_Submesh(const Mesh& part, const glm::mat4& transform) {
    Append(part, transform, Submeshes.empty());
}

void Mesh::Append(const Mesh& part, const glm::mat4& transform, bool new_submesh) {
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with x scaled by 2,
    // normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Mesh_Vertex vertex : part.Vertices) {
        vertex.Position = glm::vec3(transform * glm::vec4(vertex.Position, 1.0f));
        vertex.Normal = glm::normalize(normal_matrix * vertex.Normal);
        Vertices.push_back(vertex);
    }
    // Parts are appended in order, so the last submesh's indices end the index list and grow in place.
    if (new_submesh) Submeshes.push_back(Submesh{static_cast<std::uint32_t>(Indices.size()), 0});
    Submeshes.back().Index_Count += static_cast<std::uint32_t>(part.Indices.size());
    // Indices in part count from its own first vertex; with 100 vertices already here, its index 2
    // becomes 102.
    for (std::uint32_t index : part.Indices)
        Indices.push_back(base + index);
    Update_Bounds();
    ++Version;
}

void Mesh::Clear() {
    Vertices.clear();
    Indices.clear();
    Submeshes.clear();
    Update_Bounds();
    ++Version;
}

// Radial_Bound is the largest distance from the y axis, ignoring height: a vertex at (3, 5, 4)
// gives 5.
void Mesh::Update_Bounds() {
    if (Vertices.empty()) {
        Bounds_Min = Bounds_Max = glm::vec3(0.0f);
        Radial_Bound = 0.0f;
        return;
    }
    Bounds_Min = Bounds_Max = Vertices[0].Position;
    float radial_squared = 0.0f;
    for (const Mesh_Vertex& vertex : Vertices) {
        const glm::vec3& p = vertex.Position;
        Bounds_Min = glm::min(Bounds_Min, p);
        Bounds_Max = glm::max(Bounds_Max, p);
        radial_squared = std::max(radial_squared, p.x * p.x + p.z * p.z);
    }
    Radial_Bound = std::sqrt(radial_squared);
}

} // namespace Engine
