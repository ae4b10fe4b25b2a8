#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: the light's box, fitted around meshes in the light's view space.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Mesh;

// In the light's view space (the light looks down -z): x and y across the light, z along it. Each mesh
// widens the box by the tighter of two bounds that both hold it: its bounds box, and the cylinder about
// its local y axis (Mesh::Get_Radial_Bound and its y bounds). The cylinder is the same however the mesh
// turns about that axis, so a turning plate keeps one box; the bounds box's corners swing out to 1.41x
// the radius and back, and the map's texels, the soft edge's width and the bias would swing with them.
struct Shadow_Box {
    glm::vec3 Low{1e30f};
    glm::vec3 High{-1e30f};

    // to_light: the light's view times the mesh's model matrix. Across false widens the box along the
    // light only (a receiver: nothing of it casts).
    void Add(const glm::mat4& to_light, const Mesh& mesh, bool across);
    bool Is_Empty() const { return Low.z > High.z; }
};

} // namespace Engine
