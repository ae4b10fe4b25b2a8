#pragma once
#include "engine/core/Asset.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

struct Mesh_Vertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 0.0f, 1.0f};
    glm::vec2 Uv{0.0f};
};

// Triangles with normals and UVs, in one or more submeshes (index ranges). A Mesh_Renderer's material
// slot i draws submesh i; slots beyond the last submesh draw the last one again.
class Mesh : public Asset {
public:
    struct Submesh {
        std::uint32_t First_Index = 0;
        std::uint32_t Index_Count = 0;
    };

    const std::vector<Mesh_Vertex>& Get_Vertices() const { return Vertices; }
    const std::vector<std::uint32_t>& Get_Indices() const { return Indices; }
    const std::vector<Submesh>& Get_Submeshes() const { return Submeshes; }
    // Local bounds of all vertices.
    glm::vec3 Get_Bounds_Min() const { return Bounds_Min; }
    glm::vec3 Get_Bounds_Max() const { return Bounds_Max; }
    // The largest distance of a vertex from the local y axis: with the y bounds, a cylinder that holds the
    // mesh however it turns about that axis.
    float Get_Radial_Bound() const { return Radial_Bound; }

    // Replaces everything with one submesh.
    void Set(std::vector<Mesh_Vertex> vertices, std::vector<std::uint32_t> indices);
    // Adds the triangles of another mesh, moved by transform, as a new submesh (one per call).
    void Append_Submesh(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
    // Adds them to the last submesh instead (drawn with its material); the first part makes one.
    void Append_To_Last_Submesh(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
    void Clear();

    std::uint64_t Get_Version() const { return Version; }

private:
    void Update_Bounds();
    void Append(const Mesh& part, const glm::mat4& transform, bool new_submesh);
    std::vector<Mesh_Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<Submesh> Submeshes;
    glm::vec3 Bounds_Min{0.0f};
    glm::vec3 Bounds_Max{0.0f};
    float Radial_Bound = 0.0f;
    std::uint64_t Version = 1;
};

} // namespace Engine
