// Flat outlines raised to a depth: walls with an optional rounded bevel, and ear-clipped caps.
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/Procedural_Mesh_Builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

namespace Engine::Procedural_Mesh {

using Detail::Builder;
using Detail::Cross;
using Detail::Is_Crease;
using Detail::Segment_Normal;

namespace {

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) gives 1, and -1 when listed backwards. Outline_Of reads the sign,
// Extrusion_Fault the size.
float Signed_Area(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
        area += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * area;
}

// Each segment must have its ends on opposite sides of the other's line. A zero means an end lies
// exactly on that line, so segments that only touch or overlap do not count as crossing.
bool Segments_Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
                d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
           d3 != 0.0f && d4 != 0.0f;
}

// Tests each pair of edges that share no point; j starts at i + 2 because edge i + 1 begins where
// edge i ends. The cost grows with the square of the count, about half a million pairs at 1024
// points.
bool Is_Simple(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j + 1 == n) continue; // neighbours through the closing edge
            if (Segments_Cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is left (not simple).
bool Ear_Clip(const std::vector<glm::vec2>& p, std::vector<std::uint32_t>& triangles) {
    // Indices of the corners not yet cut off, still in counter-clockwise order. At least three
    // points are needed, since the last triangle reads left[0] to left[2] without a check.
    std::vector<std::uint32_t> left(p.size());
    for (std::uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    // The border counts as inside, so a corner lying on the cutting line a-c also blocks the ear.
    auto inside = [&](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return Cross(b - a, q - a) >= 0.0f && Cross(c - b, q - b) >= 0.0f && Cross(a - c, q - c) >= 0.0f;
    };
    while (left.size() > 3) {
        const std::size_t m = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const std::uint32_t a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
            // A straight corner (cross product 0) may be clipped. Its triangle has no area, but
            // this is how points in the middle of a straight side get used up.
            if (Cross(p[b] - p[a], p[c] - p[b]) < 0.0f) continue; // a reflex corner
            bool blocked = false;
            // Positions are compared as well as indices, so that another corner at the same place
            // as a, b or c does not block the ear.
            for (std::uint32_t other : left)
                if (other != a && other != b && other != c && p[other] != p[a] && p[other] != p[b] &&
                    p[other] != p[c] && inside(p[other], p[a], p[b], p[c])) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full round without an ear would repeat forever. The triangles cut so far stay in the
        // output, so the result is usable only when this returns true. On success n points give n
        // - 2 triangles: 5 points, 9 indices.
        if (!clipped) return false;
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return true;
}

struct Outline {
    std::vector<glm::vec2> Points;       // counter-clockwise
    std::vector<glm::vec2> Edge_Normals; // edge i runs from point i to point i + 1, outward
    std::vector<glm::vec2> Miters; // per point: moving by distance * miter shifts both edges by distance
};

// Reversing a clockwise outline changes the order of its points, so later steps must index
// o.Points and not the caller's list. Edges need some length, or their normals are undefined.
Outline Outline_Of(const std::vector<glm::vec2>& points) {
    Outline o{points, {}, {}};
    if (Signed_Area(o.Points) < 0.0f) std::reverse(o.Points.begin(), o.Points.end());
    const std::size_t n = o.Points.size();
    for (std::size_t i = 0; i < n; ++i)
        o.Edge_Normals.push_back(Segment_Normal(o.Points[i], o.Points[(i + 1) % n]));
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 before = o.Edge_Normals[(i + n - 1) % n], after = o.Edge_Normals[i];
        const glm::vec2 m = glm::normalize(before + after);
        // dot(m, after) is the cosine of half the turn, so dividing by it makes both edges move by
        // the full distance. At a square corner with normals (1,0) and (0,1) the miter is (1,1).
        // The floor of 0.3 limits its length to about 3.3, so at sharper spikes the edges move
        // less than asked.
        o.Miters.push_back(m / std::max(glm::dot(m, after), 0.3f));
    }
    return o;
}

// Keeps the number and order of the points, which lets the cap reuse triangles cut from the full
// outline.
std::vector<glm::vec2> Inset(const Outline& o, float distance) {
    std::vector<glm::vec2> inset;
    for (std::size_t i = 0; i < o.Points.size(); ++i)
        inset.push_back(o.Points[i] - o.Miters[i] * distance);
    return inset;
}

} // namespace

// Returns an empty string when the shape can be built. The order matters: the point count is
// checked before points are indexed, and edges without length are refused before Outline_Of
// normalizes them. Ranges are written as !(a && b) so that NaN fails too.
std::string Extrusion_Fault(const Extrusion_Shape& shape) {
    const auto& p = shape.Outline;
    if (p.size() < 3 || p.size() > 1024) return "outline: expected 3 to 1024 points";
    for (std::size_t i = 0; i < p.size(); ++i)
        if (glm::length(p[(i + 1) % p.size()] - p[i]) < 1e-5f)
            return "outline: point " + std::to_string(i) + ": the same as the next point";
    if (std::abs(Signed_Area(p)) < 1e-8f) return "outline: encloses no area";
    if (!Is_Simple(p)) return "outline: its edges cross";
    if (!(shape.Depth >= 0.0001f && shape.Depth <= 1000.0f)) return "depth: must be between 0.0001 and 1000";
    if (!(shape.Bevel >= 0.0f && shape.Bevel * 2.0f <= shape.Depth))
        return "bevel: must be between 0 and half the depth";
    if (shape.Bevel_Segments < 1 || shape.Bevel_Segments > 16) return "bevel_segments: expected 1 to 16";
    if (!(shape.Crease_Angle >= 0.0f && shape.Crease_Angle <= 180.0f))
        return "crease_angle: expected 0 to 180";
    const Outline o = Outline_Of(p);
    std::vector<std::uint32_t> triangles;
    if (!Ear_Clip(o.Points, triangles)) return "outline: cannot be filled (is it one simple polygon?)";
    if (shape.Bevel > 0.0f) {
        const std::vector<glm::vec2> inset = Inset(o, shape.Bevel);
        const std::size_t n = inset.size();
        // Each cap edge must still run the way its outline edge does. A square of side 1 with
        // bevel 0.4 keeps cap edges of 0.2; at 0.5 they shrink to nothing, the dot product is 0
        // and the bevel is refused.
        for (std::size_t i = 0; i < n; ++i)
            if (glm::dot(inset[(i + 1) % n] - inset[i], o.Points[(i + 1) % n] - o.Points[i]) <= 0.0f)
                return "bevel: too wide for the outline (an edge of the cap would turn over)";
        if (!Is_Simple(inset)) return "bevel: too wide for the outline (the cap's edges would cross)";
    }
    return {};
}

// Expects a shape that Extrusion_Fault accepts. Walls come first, each edge with its own two
// columns of vertices, then the two caps. Outline y becomes mesh z, and the depth rises along y
// from 0.
std::shared_ptr<Mesh> Extrusion(const Extrusion_Shape& shape) {
    Builder b;
    const Outline o = Outline_Of(shape.Outline);
    const std::size_t n = o.Points.size();
    const float bevel = shape.Bevel, depth = shape.Depth;
    // The cross-section of the wall, bottom to top: offset inward, height, angle of its normal from level.
    struct Ring {
        float Inset, Y, Angle;
    };
    std::vector<Ring> rings;
    if (bevel > 0.0f) {
        const int steps = std::max(shape.Bevel_Segments, 1);
        for (int k = 0; k <= steps; ++k) {
            // The angle runs from -90 degrees (facing down, inset by the full bevel, at height 0)
            // to 0 (level, no inset, at height bevel). With a bevel of 0.1 and 2 steps, the middle
            // ring at -45 degrees is inset 0.029 at height 0.029.
            const float a =
                glm::half_pi<float>() * (static_cast<float>(k) / static_cast<float>(steps) - 1.0f);
            rings.push_back({bevel - bevel * std::cos(a), bevel + bevel * std::sin(a), a});
        }
        // When the two bevels use up the whole depth, the last lower ring and the first upper ring
        // are the same, so the upper arc skips its first one. Two steps give 6 rings with a
        // straight part and 5 without.
        const bool straight = depth - 2.0f * bevel > 1e-5f;
        for (int k = straight ? 0 : 1; k <= steps; ++k) {
            const float a = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(steps);
            rings.push_back({bevel - bevel * std::cos(a), depth - bevel + bevel * std::sin(a), a});
        }
    } else {
        rings = {{0.0f, 0.0f, 0.0f}, {0.0f, depth, 0.0f}};
    }
    // One entry more than there are points: the closing edge ends at the full perimeter, so its u
    // reaches 1 instead of falling back to 0.
    std::vector<float> along(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        along[i + 1] = along[i] + glm::length(o.Points[(i + 1) % n] - o.Points[i]);
    const float perimeter = along[n];
    const auto ring_count = static_cast<std::uint32_t>(rings.size());
    for (std::size_t edge = 0; edge < n; ++edge) {
        const std::uint32_t first = static_cast<std::uint32_t>(b.Vertices.size());
        for (int end = 0; end < 2; ++end) {
            const std::size_t point = (edge + static_cast<std::size_t>(end)) % n;
            // The other edge meeting at this end decides whether the corner is smooth or sharp.
            const glm::vec2 own = o.Edge_Normals[edge];
            const glm::vec2 other =
                end == 0 ? o.Edge_Normals[(edge + n - 1) % n] : o.Edge_Normals[(edge + 1) % n];
            const glm::vec2 h = Is_Crease(own, other, shape.Crease_Angle) ? own : glm::normalize(own + other);
            for (const Ring& ring : rings) {
                // The corner moves along its miter even where the normals are split, so the two
                // walls meeting there end at the same positions and leave no gap.
                const glm::vec2 q = o.Points[point] - o.Miters[point] * ring.Inset;
                const glm::vec3 normal{h.x * std::cos(ring.Angle), std::sin(ring.Angle),
                                       h.y * std::cos(ring.Angle)};
                b.Add({q.x, ring.Y, q.y}, normal,
                      {along[edge + static_cast<std::size_t>(end)] / perimeter, ring.Y / depth});
            }
        }
        for (std::uint32_t r = 0; r + 1 < ring_count; ++r)
            b.Quad(first + r, first + ring_count + r, first + ring_count + r + 1, first + r + 1);
    }
    glm::vec2 low = o.Points[0], high = o.Points[0];
    for (glm::vec2 q : o.Points) {
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    // Measured on the full outline, not the cap, so a bevelled cap covers a little less than 0 to
    // 1: a square of side 2 with bevel 0.1 has u from 0.05 to 0.95. The minimum keeps the division
    // below away from zero.
    const glm::vec2 size = glm::max(high - low, glm::vec2(1e-6f));
    std::vector<std::uint32_t> triangles;
    Ear_Clip(o.Points, triangles);
    const std::vector<glm::vec2> cap = Inset(o, bevel);
    // The caps have vertices of their own because their normals are straight up or down. Both hand
    // over the triangles in the same index order; only height and normal differ.
    for (const float y : {0.0f, depth}) {
        const auto first = static_cast<std::uint32_t>(b.Vertices.size());
        for (std::size_t i = 0; i < n; ++i)
            b.Add({cap[i].x, y, cap[i].y}, {0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f},
                  {(cap[i].x - low.x) / size.x, (high.y - cap[i].y) / size.y});
        for (std::size_t t = 0; t < triangles.size(); t += 3)
            b.Triangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2]);
    }
    return b.Finish();
}

} // namespace Engine::Procedural_Mesh
