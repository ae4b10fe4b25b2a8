#pragma once
#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace Engine {

// Procedural meshes, centred on the origin, y up, outward normals, UVs from 0 to 1, counter-clockwise
// front faces. Segments count around the y axis, rings along it. Flat shapes (disc, plane, the caps
// of cylinders and cones) face +y and map u along +x and v along -z, so a texture seen from above with
// -z up (a camera looking down) appears upright; the quad faces +z with v along +y, as sprites do.
namespace Procedural_Mesh {
std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
// Apex at +height / 2, base at -height / 2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 32);
// In the x-z plane: major radius to the tube's centre, minor radius of the tube.
std::shared_ptr<Mesh> Torus(float major_radius = 0.5f, float minor_radius = 0.2f, int segments = 32,
                            int sides = 16);
std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
// Total height includes the two half-sphere caps.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 32, int rings = 8);
std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(1.0f), int subdivisions = 1);
// A quad in the x-y plane from -0.5 to 0.5 facing +z (what sprites are drawn with).
std::shared_ptr<Mesh> Quad();
} // namespace Procedural_Mesh

} // namespace Engine
