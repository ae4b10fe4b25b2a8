/*
 * Builds basic solids and flat sheets around the local origin, each from a fresh Builder whose
 * Finish result is returned, so calls share nothing. Round shapes list a cross-section as points
 * of radius, height, normal and v, which Builder::Lathe turns about the y axis; flat ends are
 * added as caps. Flat shapes place their vertices directly and join them by index. Vertices are
 * repeated wherever a normal or UV has to differ at one position. Counts too small to form the
 * shape are raised to a minimum instead of being refused.
 */
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/Procedural_Mesh_Builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::Procedural_Mesh {

namespace {

using Detail::Builder;

int At_Least(int value, int minimum) {
    return std::max(value, minimum);
}

} // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Six faces with four vertices each, 24 in all, because the three faces at a corner need
    // different normals. The face's own directions are the next two axes in turn: for size (2,4,6)
    // the bottom face has centre (0,-2,0), du (0,0,3) and dv (1,0,0).
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const glm::vec3 centre = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const std::uint32_t a = b.Add(centre - du - dv, n, {0, 0});
            const std::uint32_t c1 = b.Add(centre + du - dv, n, {1, 0});
            const std::uint32_t c2 = b.Add(centre + du + dv, n, {1, 1});
            const std::uint32_t c3 = b.Add(centre - du + dv, n, {0, 1});
            b.Quad(a, c1, c2, c3);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    Builder b;
    rings = At_Least(rings, 2);
    std::vector<Builder::Profile_Point> profile;
    for (int j = 0; j <= rings; ++j) {
        const float phi =
            glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings); // 0 at the bottom
        // sin(pi) in floats is not exactly 0, so the radius at both poles is set outright and the
        // surface closes in a point.
        const float r = j == 0 || j == rings ? 0.0f : std::sin(phi);
        const float y = -std::cos(phi);
        profile.push_back(
            {radius * r, radius * y, {std::sin(phi), y}, static_cast<float>(j) / static_cast<float>(rings)});
    }
    b.Lathe(profile, At_Least(segments, 3));
    return b.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    Builder b;
    // Raised once here so that side and caps use the same count and their rims line up.
    segments = At_Least(segments, 3);
    const float h = height * 0.5f;
    b.Lathe({{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, segments);
    b.Cap(radius, h, 1.0f, segments);
    b.Cap(radius, -h, -1.0f, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    Builder b;
    segments = At_Least(segments, 3);
    const float h = height * 0.5f;
    // At right angles to the slope, which runs by (-radius, height). Radius 3 and height 4 give
    // (0.8, 0.6).
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    b.Lathe({{radius, -h, n, 0}, {0.0f, h, n, 1}}, segments);
    b.Cap(radius, -h, -1.0f, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Torus(float major_radius, float minor_radius, int segments, int sides) {
    Builder b;
    sides = At_Least(sides, 3);
    std::vector<Builder::Profile_Point> profile;
    // The last point repeats the first position with v = 1, so the texture does not run backwards
    // over the closing side.
    for (int j = 0; j <= sides; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
        profile.push_back({major_radius + minor_radius * std::cos(a),
                           minor_radius * std::sin(a),
                           {std::cos(a), std::sin(a)},
                           static_cast<float>(j) / static_cast<float>(sides)});
    }
    b.Lathe(profile, At_Least(segments, 3));
    return b.Finish();
}

std::shared_ptr<Mesh> Disc(float radius, int segments, float inner_radius) {
    Builder b;
    segments = At_Least(segments, 3);
    // An inner radius that is zero, negative, NaN or not below the outer one gives a full disc.
    if (!(inner_radius > 0.0f && inner_radius < radius)) {
        b.Cap(radius, 0.0f, 1.0f, segments);
        return b.Finish();
    }
    const auto first = static_cast<std::uint32_t>(b.Vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        for (const float r : {radius, inner_radius})
            b.Add_Flat(radius, r, angle, 0.0f, 1.0f);
    }
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Outer vertices sit at even offsets and inner ones at odd offsets. The modulo joins the
        // last segment to the first pair, so no seam is added.
        const std::uint32_t a = first + 2 * i, d = first + 2 * ((i + 1) % n);
        b.Quad(a, d, d + 1, a + 1);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    Builder b;
    rings = At_Least(rings, 2);
    // The height includes both round ends: radius 0.5 and height 2 leave 0.5 on each side of the
    // middle. A height below twice the radius gives a plain sphere.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::Profile_Point> profile;
    const float total = 2.0f * straight + glm::pi<float>() * radius;
    auto v_of = [&](float y) {
        return total > 0.0f ? (y + straight + radius) / (2.0f * (straight + radius)) : 0.0f;
    };
    // Each half adds its own equator point, one at -straight and one at +straight, and the band
    // between them is the cylindrical part. With 4 rings the profile has 10 points.
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j <= rings; ++j) {
            // Bottom cap from the pole to the equator, then the top cap from the equator to the pole.
            const float t = static_cast<float>(j) / static_cast<float>(rings);
            const float phi = glm::half_pi<float>() * (half == 0 ? t : 1.0f + t);
            const float r = (half == 0 && j == 0) || (half == 1 && j == rings) ? 0.0f : std::sin(phi);
            const float ny = -std::cos(phi);
            const float y = radius * ny + (half == 0 ? -straight : straight);
            profile.push_back({radius * r, y, {std::sin(phi), ny}, v_of(y)});
        }
    b.Lathe(profile, At_Least(segments, 3));
    return b.Finish();
}

std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions) {
    Builder b;
    const int n = At_Least(subdivisions, 1);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const glm::vec2 t{static_cast<float>(i) / static_cast<float>(n),
                              static_cast<float>(j) / static_cast<float>(n)};
            // v grows towards -z, so the row with t.y = 0 lies at +z. Two subdivisions give 9
            // vertices and 4 cells.
            b.Add({(t.x - 0.5f) * size.x, 0.0f, (0.5f - t.y) * size.y}, {0, 1, 0}, t);
        }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * row + i;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
    return b.Finish();
}

// Unlike Plane it stands upright, one unit wide and high in the xy plane, facing +z.
std::shared_ptr<Mesh> Quad() {
    Builder b;
    const std::uint32_t a = b.Add({-0.5f, -0.5f, 0.0f}, {0, 0, 1}, {0, 0});
    b.Add({0.5f, -0.5f, 0.0f}, {0, 0, 1}, {1, 0});
    b.Add({0.5f, 0.5f, 0.0f}, {0, 0, 1}, {1, 1});
    b.Add({-0.5f, 0.5f, 0.0f}, {0, 0, 1}, {0, 1});
    b.Quad(a, a + 1, a + 2, a + 3);
    return b.Finish();
}

} // namespace Engine::Procedural_Mesh
