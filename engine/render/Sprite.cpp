#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Engine {

namespace {

// Signed distances in units of the quad's half size: negative inside.
float Star_Distance(glm::vec2 p, int points, float inner) {
    // Distance to the star polygon, through its repeated wedge: fold the angle into one wedge between
    // a tip (outer radius 1) and a notch (inner radius).
    const float wedge = glm::pi<float>() / static_cast<float>(points);
    float angle = std::atan2(p.x, p.y); // 0 at the top, so one tip points up
    angle = std::fmod(std::fabs(angle), 2.0f * wedge);
    if (angle > wedge) angle = 2.0f * wedge - angle;
    const float r = glm::length(p);
    const glm::vec2 q{r * std::sin(angle), r * std::cos(angle)};
    const glm::vec2 tip{0.0f, 1.0f};
    const glm::vec2 notch{inner * std::sin(wedge), inner * std::cos(wedge)};
    const glm::vec2 edge = notch - tip;
    const float t = std::clamp(glm::dot(q - tip, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    const float distance = glm::length(q - tip - edge * t);
    // Inside when q is on the origin's side of the tip-notch edge.
    const float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;
    return side > 0.0f ? -distance : distance;
}

float Heart_Distance(glm::vec2 p) {
    // The classic heart distance (two circles and a point), scaled to fill the quad.
    p = p * 0.78f;
    p.y += 0.62f;
    p.x = std::fabs(p.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    if (p.y + p.x > 1.0f)
        return (std::sqrt(dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f) / 0.78f;
    const float a = dot2(p - glm::vec2(0.0f, 1.0f));
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    const float b = dot2(p - glm::vec2(m, m));
    const float sign = p.x > p.y ? 1.0f : -1.0f;
    return std::sqrt(std::min(a, b)) * sign / 0.78f;
}

} // namespace

float Sprite::Shape_Alpha(glm::vec2 p) const {
    float distance = 0.0f;
    switch (Shape) {
    case e_Sprite_Shape::Square:
        distance = std::max(std::fabs(p.x), std::fabs(p.y)) - 1.0f;
        break;
    case e_Sprite_Shape::Disc:
        distance = glm::length(p) - 1.0f;
        break;
    case e_Sprite_Shape::Ring: {
        const float width = std::clamp(Ring_Width, 0.01f, 1.0f);
        distance = std::fabs(glm::length(p) - (1.0f - width * 0.5f)) - width * 0.5f;
        break;
    }
    case e_Sprite_Shape::Star:
        distance = Star_Distance(p, std::max(Star_Points, 2), std::clamp(Star_Inner, 0.05f, 1.0f));
        break;
    case e_Sprite_Shape::Heart:
        distance = Heart_Distance(p);
        break;
    }
    if (Softness <= 0.0f) return distance < 0.0f ? 1.0f : 0.0f;
    // Soft: full alpha from Softness inside the edge, fading to 0 at the edge (smoothstep).
    const float t = std::clamp(-distance / std::min(Softness, 1.0f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

const std::shared_ptr<Texture>& Sprite::Get_Texture() {
    if (Image) return Image;
    if (!Generated) {
        const int n = std::clamp(Resolution, 1, 4096);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Texel centres in -1..1.
                const glm::vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f,
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f};
                std::uint8_t* out = pixels.data() + (static_cast<std::size_t>(y) * n + x) * 4;
                out[0] = out[1] = out[2] = 255;
                out[3] = static_cast<std::uint8_t>(std::lround(Shape_Alpha(p) * 255.0f));
            }
        Generated = std::make_shared<Texture>(n, n, pixels.data());
        Generated->Name = Name + " (texture)";
    }
    return Generated;
}

} // namespace Engine
