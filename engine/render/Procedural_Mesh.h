#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
// Facing +y; with an inner radius above 0 and below the radius, a flat ring. Either way the texture lies
// flat over the whole disc (u along x, v along -z), so a ring shows the part of a disc's picture it covers.
std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32, float inner_radius = 0.0f);
// Total height includes the two half-sphere caps.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 32, int rings = 8);
std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(1.0f), int subdivisions = 1);
// A quad in the x-y plane from -0.5 to 0.5 facing +z (what sprites are drawn with).
std::shared_ptr<Mesh> Quad();

// A surface of revolution about the y axis. Walking along the profile, the outside is on the right: up
// an outer wall, inwards over a top, outwards under a bottom (a closed profile is turned that way
// whatever its order). An open profile that ends on the axis (radius 0) closes there, so a profile from
// the bottom pole to the top pole is a solid (a balloon); an open end off the axis leaves a hole (a cup,
// a bowl), and then the inside shows too: with a Thickness the wall gets an inner side that far inside
// and a rim joining the two, else both faces of the one sheet are drawn. A closed profile (a ring's
// cross-section) joins its last point to its first and must stay off the axis. Segments count around the
// axis; Subdivisions adds that many points of a Catmull-Rom curve between each two profile points.
// Where the profile turns by more than Crease_Angle degrees the edge stays sharp (its own normals on
// each side). A wave lifts and lowers the top by Wave_Height * sin(Wave_Count * angle), growing from
// nothing at height Wave_From to full at the profile's highest point (a wavy rim). Inside false leaves an
// open sheet's inner face out, where nothing ever sees it (a wall closed by a lid and standing on a
// dish): half the triangles, in the shadow pass too. UVs: u around the
// axis from +x, v along the profile by length. Expects a checked shape (Lathe_Fault empty).
struct Lathe_Shape {
    std::vector<glm::vec2> Profile; // (radius, height)
    bool Closed = false;
    int Segments = 32;
    int Subdivisions = 0;
    float Thickness = 0.0f;
    float Crease_Angle = 40.0f;
    int Wave_Count = 0;
    float Wave_Height = 0.0f;
    float Wave_From = 0.0f;
    bool Inside = true;
};
std::shared_ptr<Mesh> Lathe(const Lathe_Shape& shape);
// Empty when the shape can be built, else the key at fault and why ("profile: ...").
std::string Lathe_Fault(const Lathe_Shape& shape);

// A flat outline in the x-z plane (either winding; a simple polygon, convex or not) extruded from y 0 up
// to Depth, capped at both ends. A Bevel rounds the top and bottom edges with a quarter circle of that
// radius over Bevel_Segments steps (the caps shrink by it). The walls keep sharp edges where the outline
// turns by more than Crease_Angle degrees. Caps map like the flat shapes (u along +x, v along -z over the
// outline's bounds); walls map u along the outline by length and v up.
struct Extrusion_Shape {
    std::vector<glm::vec2> Outline; // (x, z)
    float Depth = 0.1f;
    float Bevel = 0.0f;
    int Bevel_Segments = 3;
    float Crease_Angle = 40.0f;
};
std::shared_ptr<Mesh> Extrusion(const Extrusion_Shape& shape);
std::string Extrusion_Fault(const Extrusion_Shape& shape);
} // namespace Procedural_Mesh

} // namespace Engine
