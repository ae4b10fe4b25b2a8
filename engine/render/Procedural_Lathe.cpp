// Surfaces of revolution: a profile smoothed, walled or turned round, and revolved about y.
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

using Detail::Axis_Epsilon;
using Detail::Builder;
using Detail::Cross;
using Detail::Is_Crease;
using Detail::Segment_Normal;

namespace {

// Catmull-Rom points between each two of the given ones. An end on the axis is mirrored across it, so the
// curve meets the axis square (a round pole, not a point); any other open end is extended straight.
std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& points, bool closed, int subdivisions) {
    if (subdivisions <= 0 || points.size() < 2) return points;
    const int n = static_cast<int>(points.size());
    auto at = [&](int i) -> glm::vec2 {
        // The second modulo is for i = -1, where C++ gives a negative remainder: with 5 points, -1
        // % 5 is -1, and adding 5 makes it index 4.
        if (closed) return points[static_cast<std::size_t>((i % n + n) % n)];
        if (i < 0) {
            if (points[0].x <= Axis_Epsilon) return {-points[1].x, points[1].y};
            return 2.0f * points[0] - points[1];
        }
        if (i >= n) {
            const glm::vec2 last = points[static_cast<std::size_t>(n - 1)],
                            before = points[static_cast<std::size_t>(n - 2)];
            if (last.x <= Axis_Epsilon) return {-before.x, before.y};
            return 2.0f * last - before;
        }
        return points[static_cast<std::size_t>(i)];
    };
    std::vector<glm::vec2> out;
    // A closed profile has one more span, from the last point back to the first. With 4 points and
    // 2 subdivisions an open one gives 3 * 3 + 1 = 10 points, a closed one 12.
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const glm::vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out.push_back(p1);
        for (int k = 1; k <= subdivisions; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(subdivisions + 1), t2 = t * t,
                        t3 = t2 * t;
            // The curve passes through p1 at t = 0 and p2 at t = 1. Since t stays strictly between
            // (0.25, 0.5, 0.75 for three subdivisions), the given points are not repeated.
            glm::vec2 q = 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
            // Later steps take a radius up to Axis_Epsilon for a pole, so a curve point that
            // swings too close must not look like one.
            q.x = std::max(q.x, Axis_Epsilon * 10.0f); // between the points the curve stays off the axis
            out.push_back(q);
        }
    }
    // Spans push only their starting point, so an open profile still lacks its last one.
    if (!closed) out.push_back(points.back());
    return out;
}

// Each point of the path with its offset direction for a wall: along the mean of its two segments'
// normals, lengthened so the wall keeps its thickness through a bend.
std::vector<glm::vec2> Offset_Inward(const std::vector<glm::vec2>& path, float distance) {
    std::vector<glm::vec2> inner;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The first point has no segment before it and borrows the first one's normal, so the path
        // needs at least two points. The result pairs with the path index by index, which Path_Of
        // relies on to join the two sides.
        const glm::vec2 before =
            i > 0 ? Segment_Normal(path[i - 1], path[i]) : Segment_Normal(path[0], path[1]);
        const glm::vec2 after = i + 1 < n ? Segment_Normal(path[i], path[i + 1]) : before;
        glm::vec2 m = glm::normalize(before + after);
        if (path[i].x <= Axis_Epsilon) m = {0.0f, m.y >= 0.0f ? 1.0f : -1.0f}; // a pole moves along the axis
        const float scale = 1.0f / std::max(glm::dot(m, after), 0.3f);
        glm::vec2 p = path[i] - m * distance * scale;
        if (path[i].x <= Axis_Epsilon) p.x = 0.0f;
        const glm::vec2 along{-after.y, after.x};
        // Slides the end along its edge back to its old height, which leaves the wall's thickness
        // as it was. On an edge rising at 45 degrees a wall of 0.1 first moves the end 0.07 in and
        // 0.07 up; sliding back puts it 0.14 in, level with the rim. Nearly level edges are left
        // out, since the slide would become very long.
        if ((i == 0 || i + 1 == n) && path[i].x > Axis_Epsilon && std::abs(along.y) > 0.1f)
            p -= along * ((p.y - path[i].y) / along.y); // an opening's rim stays level
        inner.push_back(p);
    }
    return inner;
}

// The path a lathe revolves, with the wall's inner side added: from one axis end to the other, or a loop.
struct Lathe_Path {
    std::vector<glm::vec2> Points;
    bool Loop = false;
};

// A closed profile is only turned the right way round. An open one keeps the direction it was
// given in, which decides its outside, and with a thickness becomes outer side plus reversed inner
// side. A 5-point cup profile thus becomes 10 points, and the step from one side to the other
// forms the rim.
Lathe_Path Path_Of(const Lathe_Shape& shape) {
    Lathe_Path path{Smooth(shape.Profile, shape.Closed, shape.Subdivisions), shape.Closed};
    if (path.Loop) {
        float area = 0.0f;
        for (std::size_t i = 0; i < path.Points.size(); ++i)
            area += Cross(path.Points[i], path.Points[(i + 1) % path.Points.size()]);
        // Counter-clockwise in (radius, height) has the outside on the right.
        if (area < 0.0f) std::reverse(path.Points.begin(), path.Points.end());
        return path;
    }
    if (shape.Thickness <= 0.0f) return path;
    std::vector<glm::vec2> inner = Offset_Inward(path.Points, shape.Thickness);
    std::vector<glm::vec2> joined;
    if (path.Points.back().x <= Axis_Epsilon && path.Points.front().x > Axis_Epsilon) {
        // Opening at the start: inner side from its pole back to the rim, then the outer side.
        joined.assign(inner.rbegin(), inner.rend());
        joined.insert(joined.end(), path.Points.begin(), path.Points.end());
    } else {
        // Covers a pole at the start as well as no pole at all. In the first case the path runs
        // from pole to rim and back to the inner pole; in the second the loop's closing segment is
        // the other rim.
        joined = path.Points;
        joined.insert(joined.end(), inner.rbegin(), inner.rend());
        path.Loop = path.Points.front().x > Axis_Epsilon; // open at both ends: a tube's loop
    }
    path.Points = std::move(joined);
    return path;
}

// One ring of the surface. Joins_Next is false where no band may be drawn to the following row: at
// the first of two rows that split a crease, and at the last row.
struct Lathe_Row {
    float Radius, Y;
    glm::vec2 Normal;
    float V;
    bool Joins_Next;
};

// Turns path points into rows, with V as the share of the path's length so far. A sharp bend
// yields two rows at one place, one normal each: for (1,0), (1,1), (0,1) with the square corner as
// a crease there are 4 rows, with V 0, 0.5, 0.5 and 1.
std::vector<Lathe_Row> Rows_Of(const Lathe_Path& path, float crease_angle) {
    std::vector<glm::vec2> p = path.Points;
    // Repeating the first point gives the closing segment a real end row, so V runs up to 1 there
    // and does not jump back to 0.
    if (path.Loop) p.push_back(p.front());
    const std::size_t n = p.size();
    std::vector<float> length(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        length[i] = length[i - 1] + glm::length(p[i] - p[i - 1]);
    const float total = std::max(length.back(), 1e-6f);
    std::vector<Lathe_Row> rows;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = length[i] / total;
        const bool first = i == 0, last = i + 1 == n;
        glm::vec2 before{0.0f}, after{0.0f};
        if (!first) before = Segment_Normal(p[i - 1], p[i]);
        if (!last) after = Segment_Normal(p[i], p[i + 1]);
        // In a loop p[n - 1] is the same point as p[0], so the segment that arrives at the start
        // begins at p[n - 2].
        if (path.Loop && first) before = Segment_Normal(p[n - 2], p[0]);
        if (path.Loop && last) after = Segment_Normal(p[0], p[1]);
        if (first && !path.Loop) before = after;
        if (last && !path.Loop) after = before;
        glm::vec2 normal = glm::normalize(before + after);
        if (Is_Crease(before, after, crease_angle)) {
            // A loop's start and end rows already lie at one place, so a crease there needs no
            // extra row: each takes the normal of its own side. An open path has before equal to
            // after at its ends.
            if (first) {
                normal = after;
            } else if (last) {
                normal = before;
            } else {
                rows.push_back({p[i].x, p[i].y, before, v, false});
                normal = after;
            }
        }
        // A pole gets a vertical normal, which is the same at every angle, so the copies of the
        // pole around the axis agree.
        if (p[i].x <= Axis_Epsilon) normal = {0.0f, normal.y >= 0.0f ? 1.0f : -1.0f};
        rows.push_back({std::max(p[i].x, 0.0f), p[i].y, normal, v, !last});
    }
    return rows;
}

} // namespace

// Returns an empty string when Lathe can build the shape. The profile comes first because the
// later checks read its ends and offset it, which needs enough distinct points. As with the
// extrusion, the !(...) form makes NaN fail.
std::string Lathe_Fault(const Lathe_Shape& shape) {
    const auto& profile = shape.Profile;
    if (profile.size() < (shape.Closed ? 3u : 2u) || profile.size() > 1024)
        return std::string("profile: expected ") + (shape.Closed ? "3" : "2") + " to 1024 points";
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const std::string at = "profile: point " + std::to_string(i) + ": ";
        if (!(profile[i].x >= 0.0f)) return at + "a radius below 0";
        const bool end = i == 0 || i + 1 == profile.size();
        if (profile[i].x == 0.0f && (shape.Closed || !end))
            return at + "on the axis (only an open profile's two ends may be)";
        const std::size_t next = (i + 1) % profile.size();
        // The last point is compared with the first only for a closed profile; an open one may end
        // where it began.
        if ((next != 0 || shape.Closed) && glm::length(profile[next] - profile[i]) < 1e-5f)
            return at + "the same as the next point";
    }
    if (shape.Segments < 3 || shape.Segments > 512) return "segments: expected 3 to 512";
    if (shape.Subdivisions < 0 || shape.Subdivisions > 16) return "subdivisions: expected 0 to 16";
    if (!(shape.Crease_Angle >= 0.0f && shape.Crease_Angle <= 180.0f))
        return "crease_angle: expected 0 to 180";
    if (!(shape.Thickness >= 0.0f && shape.Thickness <= 1000.0f)) return "thickness: expected 0 to 1000";
    if (shape.Thickness > 0.0f) {
        if (shape.Closed) return "thickness: a closed profile is already a solid";
        if (profile.front().x == 0.0f && profile.back().x == 0.0f)
            return "thickness: the profile ends on the axis at both ends, so it has no opening";
        // Runs the same smoothing and offset that Path_Of will use, so the wall is judged on its
        // real curve and not on the given points alone. The small tolerance lets rounding at the
        // axis pass.
        for (glm::vec2 q : Offset_Inward(Smooth(profile, false, shape.Subdivisions), shape.Thickness))
            if (q.x < -1e-4f) return "thickness: the inner side would cross the axis";
    }
    const bool opening = !shape.Closed && (profile.front().x > 0.0f || profile.back().x > 0.0f);
    if (!shape.Inside && (!opening || shape.Thickness > 0.0f))
        return "inside: only an open sheet (an end off the axis, no thickness) has an inside to leave out";
    if (shape.Wave_Count < 0 || shape.Wave_Count > 64) return "wave_count: expected 0 to 64";
    if (!(shape.Wave_Height >= 0.0f && shape.Wave_Height <= 1000.0f))
        return "wave_height: expected 0 to 1000";
    if (shape.Wave_Height > 0.0f) {
        if (shape.Wave_Count == 0) return "wave_height: a wave needs a wave_count of at least 1";
        float top = profile[0].y;
        for (glm::vec2 q : profile)
            top = std::max(top, q.y);
        // The wave grows over the height from Wave_From to the top, so that stretch must not be
        // empty or negative.
        if (!(shape.Wave_From < top)) return "wave_from: must be below the profile's highest point";
    }
    return {};
}

// Lays out one column of rows per angle, then joins neighbouring columns with bands. The column at
// the full turn repeats the first so that u can reach 1: 8 segments and 4 rows make 9 * 4 = 36
// vertices for each side.
std::shared_ptr<Mesh> Lathe(const Lathe_Shape& shape) {
    Builder b;
    const Lathe_Path path = Path_Of(shape);
    const std::vector<Lathe_Row> rows = Rows_Of(path, shape.Crease_Angle);
    float top = rows.front().Y;
    for (const Lathe_Row& row : rows)
        top = std::max(top, row.Y);
    const float span = std::max(top - shape.Wave_From, 1e-6f);
    const bool waves = shape.Wave_Height > 0.0f && shape.Wave_Count > 0;
    const int segments = std::max(shape.Segments, 3);
    // An open end off the axis lets the inside show: without a wall, draw the sheet's back face as well.
    const bool both_faces = shape.Inside && !path.Loop &&
                            (path.Points.front().x > Axis_Epsilon || path.Points.back().x > Axis_Epsilon);
    const auto count = static_cast<std::uint32_t>(rows.size());
    // The second pass adds the same positions again with reversed normals, as a vertex block of
    // its own starting at first.
    for (const float side : {1.0f, -1.0f}) {
        if (side < 0.0f && !both_faces) break;
        const auto first = static_cast<std::uint32_t>(b.Vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = glm::two_pi<float>() * u;
            const float c = std::cos(angle), s = std::sin(angle);
            const float k = static_cast<float>(shape.Wave_Count);
            for (const Lathe_Row& row : rows) {
                const float t = std::clamp((row.Y - shape.Wave_From) / span, 0.0f, 1.0f);
                // Squaring makes the wave start gently at Wave_From and reach full height at the
                // top. With Wave_From 0 and the top at 2, a row at height 1 has t = 0.5 and weight
                // 0.25, so a Wave_Height of 0.4 moves it by at most 0.1.
                const float weight = waves ? t * t : 0.0f;
                const float lift = shape.Wave_Height * weight * std::sin(k * angle);
                glm::vec3 normal{row.Normal.x * c, row.Normal.y, row.Normal.x * s};
                if (weight > 0.0f && row.Radius > Axis_Epsilon) {
                    // The waved surface's own normal: the cross product of its tangents along the profile
                    // and around the axis (without a wave, the profile's normal times the radius).
                    const glm::vec2 along{-row.Normal.y, row.Normal.x};
                    const float weight_slope = t > 0.0f && t < 1.0f ? 2.0f * t / span : 0.0f;
                    const glm::vec3 d_along{
                        along.x * c,
                        along.y * (1.0f + shape.Wave_Height * std::sin(k * angle) * weight_slope),
                        along.x * s};
                    const glm::vec3 d_around{-row.Radius * s,
                                             shape.Wave_Height * weight * k * std::cos(k * angle),
                                             row.Radius * c};
                    const glm::vec3 waved = glm::cross(d_along, d_around);
                    // If the two tangents are nearly parallel their cross product has no usable
                    // direction, and the profile's own normal stays.
                    if (glm::length(waved) > 1e-8f) normal = waved;
                }
                b.Add({row.Radius * c, row.Y + lift, row.Radius * s}, normal * side, {u, row.V});
            }
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            for (std::uint32_t j = 0; j + 1 < count; ++j) {
                if (!rows[j].Joins_Next) continue;
                const std::uint32_t a = first + i * count + j, d = a + count;
                // At a pole the two columns meet in one place, so half of a quad would have no
                // area; one triangle fills the band instead. Vertex a and the one after it are in
                // this column, d and d + 1 are the same rows in the next.
                if (rows[j].Radius <= Axis_Epsilon)
                    b.Triangle(a, a + 1, d + 1);
                else if (rows[j + 1].Radius <= Axis_Epsilon)
                    b.Triangle(a, d, a + 1);
                else
                    b.Quad(a, d, d + 1, a + 1);
            }
    }
    return b.Finish();
}

} // namespace Engine::Procedural_Mesh
