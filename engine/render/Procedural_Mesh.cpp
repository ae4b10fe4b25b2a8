#include "engine/render/Procedural_Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::Procedural_Mesh {

namespace {

struct Builder {
    std::vector<Mesh_Vertex> Vertices;
    std::vector<std::uint32_t> Indices;

    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        Vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(Vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Front faces are counter-clockwise seen from where the normals point; fix the order here so
        // that every shape below only has to get its vertices right.
        const glm::vec3 face = glm::cross(Vertices[b].Position - Vertices[a].Position,
                                          Vertices[c].Position - Vertices[a].Position);
        const glm::vec3 normal = Vertices[a].Normal + Vertices[b].Normal + Vertices[c].Normal;
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        Indices.insert(Indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Revolves a profile (radius, height, normal in the radius-height plane, v) about the y axis.
    struct Profile_Point {
        float Radius, Y;
        glm::vec2 Normal;
        float V;
    };
    void Lathe(const std::vector<Profile_Point>& profile, int segments) {
        const auto first = static_cast<std::uint32_t>(Vertices.size());
        const auto rows = static_cast<std::uint32_t>(profile.size());
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            for (const Profile_Point& p : profile)
                Add({p.Radius * c, p.Y, p.Radius * s}, {p.Normal.x * c, p.Normal.y, p.Normal.x * s},
                    {static_cast<float>(i) / static_cast<float>(segments), p.V});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            for (std::uint32_t j = 0; j + 1 < rows; ++j) {
                const std::uint32_t a = first + i * rows + j, b = a + rows;
                if (profile[j].Radius == 0.0f)
                    Triangle(a, a + 1, b + 1);
                else if (profile[j + 1].Radius == 0.0f)
                    Triangle(a, b, a + 1);
                else
                    Quad(a, b, b + 1, a + 1);
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void Cap(float radius, float y, float facing, int segments) {
        const std::uint32_t centre = Add({0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            Add({radius * c, y, radius * s}, {0.0f, facing, 0.0f}, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            Triangle(centre, centre + 1 + i, centre + 2 + i);
    }
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->Set(std::move(Vertices), std::move(Indices));
        return mesh;
    }
};

int At_Least(int value, int minimum) {
    return std::max(value, minimum);
}

} // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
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
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    b.Lathe({{radius, -h, n, 0}, {0.0f, h, n, 1}}, segments);
    b.Cap(radius, -h, -1.0f, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Torus(float major_radius, float minor_radius, int segments, int sides) {
    Builder b;
    sides = At_Least(sides, 3);
    std::vector<Builder::Profile_Point> profile;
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

std::shared_ptr<Mesh> Disc(float radius, int segments) {
    Builder b;
    b.Cap(radius, 0.0f, 1.0f, At_Least(segments, 3));
    return b.Finish();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    Builder b;
    rings = At_Least(rings, 2);
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::Profile_Point> profile;
    const float total = 2.0f * straight + glm::pi<float>() * radius;
    auto v_of = [&](float y) {
        return total > 0.0f ? (y + straight + radius) / (2.0f * (straight + radius)) : 0.0f;
    };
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

namespace Engine::Procedural_Mesh {

namespace {

constexpr float Axis_Epsilon = 1e-6f;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Catmull-Rom points between each two of the given ones. An end on the axis is mirrored across it, so the
// curve meets the axis square (a round pole, not a point); any other open end is extended straight.
std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& points, bool closed, int subdivisions) {
    if (subdivisions <= 0 || points.size() < 2) return points;
    const int n = static_cast<int>(points.size());
    auto at = [&](int i) -> glm::vec2 {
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
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const glm::vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out.push_back(p1);
        for (int k = 1; k <= subdivisions; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(subdivisions + 1), t2 = t * t,
                        t3 = t2 * t;
            glm::vec2 q = 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
            q.x = std::max(q.x, Axis_Epsilon * 10.0f); // between the points the curve stays off the axis
            out.push_back(q);
        }
    }
    if (!closed) out.push_back(points.back());
    return out;
}

glm::vec2 Segment_Normal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 t = glm::normalize(to - from);
    return {t.y, -t.x}; // the right of the walk
}

bool Is_Crease(glm::vec2 n_before, glm::vec2 n_after, float crease_angle) {
    return glm::dot(n_before, n_after) < std::cos(glm::radians(crease_angle));
}

// Each point of the path with its offset direction for a wall: along the mean of its two segments'
// normals, lengthened so the wall keeps its thickness through a bend.
std::vector<glm::vec2> Offset_Inward(const std::vector<glm::vec2>& path, float distance) {
    std::vector<glm::vec2> inner;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 before =
            i > 0 ? Segment_Normal(path[i - 1], path[i]) : Segment_Normal(path[0], path[1]);
        const glm::vec2 after = i + 1 < n ? Segment_Normal(path[i], path[i + 1]) : before;
        glm::vec2 m = glm::normalize(before + after);
        if (path[i].x <= Axis_Epsilon) m = {0.0f, m.y >= 0.0f ? 1.0f : -1.0f}; // a pole moves along the axis
        const float scale = 1.0f / std::max(glm::dot(m, after), 0.3f);
        glm::vec2 p = path[i] - m * distance * scale;
        if (path[i].x <= Axis_Epsilon) p.x = 0.0f;
        const glm::vec2 along{-after.y, after.x};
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
        joined = path.Points;
        joined.insert(joined.end(), inner.rbegin(), inner.rend());
        path.Loop = path.Points.front().x > Axis_Epsilon; // open at both ends: a tube's loop
    }
    path.Points = std::move(joined);
    return path;
}

struct Lathe_Row {
    float Radius, Y;
    glm::vec2 Normal;
    float V;
    bool Joins_Next;
};

std::vector<Lathe_Row> Rows_Of(const Lathe_Path& path, float crease_angle) {
    std::vector<glm::vec2> p = path.Points;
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
        if (path.Loop && first) before = Segment_Normal(p[n - 2], p[0]);
        if (path.Loop && last) after = Segment_Normal(p[0], p[1]);
        if (first && !path.Loop) before = after;
        if (last && !path.Loop) after = before;
        glm::vec2 normal = glm::normalize(before + after);
        if (Is_Crease(before, after, crease_angle)) {
            if (first) {
                normal = after;
            } else if (last) {
                normal = before;
            } else {
                rows.push_back({p[i].x, p[i].y, before, v, false});
                normal = after;
            }
        }
        if (p[i].x <= Axis_Epsilon) normal = {0.0f, normal.y >= 0.0f ? 1.0f : -1.0f};
        rows.push_back({std::max(p[i].x, 0.0f), p[i].y, normal, v, !last});
    }
    return rows;
}

} // namespace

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
        for (glm::vec2 q : Offset_Inward(Smooth(profile, false, shape.Subdivisions), shape.Thickness))
            if (q.x < -1e-4f) return "thickness: the inner side would cross the axis";
    }
    if (shape.Wave_Count < 0 || shape.Wave_Count > 64) return "wave_count: expected 0 to 64";
    if (!(shape.Wave_Height >= 0.0f && shape.Wave_Height <= 1000.0f))
        return "wave_height: expected 0 to 1000";
    if (shape.Wave_Height > 0.0f) {
        if (shape.Wave_Count == 0) return "wave_height: a wave needs a wave_count of at least 1";
        float top = profile[0].y;
        for (glm::vec2 q : profile)
            top = std::max(top, q.y);
        if (!(shape.Wave_From < top)) return "wave_from: must be below the profile's highest point";
    }
    return {};
}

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
    const bool both_faces =
        !path.Loop && (path.Points.front().x > Axis_Epsilon || path.Points.back().x > Axis_Epsilon);
    const auto count = static_cast<std::uint32_t>(rows.size());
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
                    if (glm::length(waved) > 1e-8f) normal = waved;
                }
                b.Add({row.Radius * c, row.Y + lift, row.Radius * s}, normal * side, {u, row.V});
            }
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            for (std::uint32_t j = 0; j + 1 < count; ++j) {
                if (!rows[j].Joins_Next) continue;
                const std::uint32_t a = first + i * count + j, d = a + count;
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

namespace Engine::Procedural_Mesh {

namespace {

float Signed_Area(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
        area += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * area;
}

bool Segments_Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
                d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
           d3 != 0.0f && d4 != 0.0f;
}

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
    std::vector<std::uint32_t> left(p.size());
    for (std::uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    auto inside = [&](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return Cross(b - a, q - a) >= 0.0f && Cross(c - b, q - b) >= 0.0f && Cross(a - c, q - c) >= 0.0f;
    };
    while (left.size() > 3) {
        const std::size_t m = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const std::uint32_t a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
            if (Cross(p[b] - p[a], p[c] - p[b]) < 0.0f) continue; // a reflex corner
            bool blocked = false;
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

Outline Outline_Of(const std::vector<glm::vec2>& points) {
    Outline o{points, {}, {}};
    if (Signed_Area(o.Points) < 0.0f) std::reverse(o.Points.begin(), o.Points.end());
    const std::size_t n = o.Points.size();
    for (std::size_t i = 0; i < n; ++i)
        o.Edge_Normals.push_back(Segment_Normal(o.Points[i], o.Points[(i + 1) % n]));
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 before = o.Edge_Normals[(i + n - 1) % n], after = o.Edge_Normals[i];
        const glm::vec2 m = glm::normalize(before + after);
        o.Miters.push_back(m / std::max(glm::dot(m, after), 0.3f));
    }
    return o;
}

std::vector<glm::vec2> Inset(const Outline& o, float distance) {
    std::vector<glm::vec2> inset;
    for (std::size_t i = 0; i < o.Points.size(); ++i)
        inset.push_back(o.Points[i] - o.Miters[i] * distance);
    return inset;
}

} // namespace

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
        for (std::size_t i = 0; i < n; ++i)
            if (glm::dot(inset[(i + 1) % n] - inset[i], o.Points[(i + 1) % n] - o.Points[i]) <= 0.0f)
                return "bevel: too wide for the outline (an edge of the cap would turn over)";
        if (!Is_Simple(inset)) return "bevel: too wide for the outline (the cap's edges would cross)";
    }
    return {};
}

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
            const float a =
                glm::half_pi<float>() * (static_cast<float>(k) / static_cast<float>(steps) - 1.0f);
            rings.push_back({bevel - bevel * std::cos(a), bevel + bevel * std::sin(a), a});
        }
        const bool straight = depth - 2.0f * bevel > 1e-5f;
        for (int k = straight ? 0 : 1; k <= steps; ++k) {
            const float a = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(steps);
            rings.push_back({bevel - bevel * std::cos(a), depth - bevel + bevel * std::sin(a), a});
        }
    } else {
        rings = {{0.0f, 0.0f, 0.0f}, {0.0f, depth, 0.0f}};
    }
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
    const glm::vec2 size = glm::max(high - low, glm::vec2(1e-6f));
    std::vector<std::uint32_t> triangles;
    Ear_Clip(o.Points, triangles);
    const std::vector<glm::vec2> cap = Inset(o, bevel);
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
