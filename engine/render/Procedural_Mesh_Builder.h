#pragma once
// The procedural shapes' shared pieces: only Procedural_Mesh*.cpp include this.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Procedural_Mesh::Detail {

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
    // A point of a flat disc of `radius`, `r` from its centre and `angle` round from +x, at height y facing
    // up (+1) or down (-1), with the disc's planar UV (its rim on the texture's edge).
    std::uint32_t Add_Flat(float radius, float r, float angle, float y, float facing) {
        const float c = std::cos(angle), s = std::sin(angle), f = r / radius;
        return Add({r * c, y, r * s}, {0.0f, facing, 0.0f}, {0.5f + 0.5f * f * c, 0.5f - 0.5f * f * s});
    }
    // A flat disc at height y facing up (+1) or down (-1), of its rim's points alone. Not a fan from the
    // centre: a rasteriser shades in blocks, and every block an edge crosses is shaded once per triangle,
    // so the fan's long spokes cost about as much again as the disc. Cutting every other rim point off as
    // an ear, round after round, gives edges a third as long in all.
    void Cap(float radius, float y, float facing, int segments) {
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < segments; ++i)
            ring.push_back(Add_Flat(
                radius, radius, glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments),
                y, facing));
        while (ring.size() > 3) {
            std::vector<std::uint32_t> kept;
            for (std::size_t k = 0; k < ring.size(); k += 2) {
                kept.push_back(ring[k]);
                if (k + 1 < ring.size()) Triangle(ring[k], ring[k + 1], ring[(k + 2) % ring.size()]);
            }
            ring = std::move(kept);
        }
        if (ring.size() == 3) Triangle(ring[0], ring[1], ring[2]);
    }
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->Set(std::move(Vertices), std::move(Indices));
        return mesh;
    }
};

// A point this close to the y axis is on it.
inline constexpr float Axis_Epsilon = 1e-6f;

inline float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

inline glm::vec2 Segment_Normal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 t = glm::normalize(to - from);
    return {t.y, -t.x}; // the right of the walk
}

inline bool Is_Crease(glm::vec2 n_before, glm::vec2 n_after, float crease_angle) {
    return glm::dot(n_before, n_after) < std::cos(glm::radians(crease_angle));
}

} // namespace Engine::Procedural_Mesh::Detail
