#include "engine/render/Sprite.h"

#include "engine/render/Stroke_Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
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

// Lettering centred on the origin, p and the result in units of half the letter height; squeezed to
// width_per_height letter heights when wider (0: no limit). stroke: a fraction of the letter height.
float Text_Distance(const std::string& text, glm::vec2 p, float width_per_height, float stroke) {
    const float grid = Stroke_Font::Glyph_Height * 0.5f; // grid units per half letter height
    glm::vec2 q = p * grid;
    const float natural = Stroke_Font::Line_Width(text) / Stroke_Font::Glyph_Height;
    if (width_per_height > 0.0f && natural > width_per_height) q.x *= natural / width_per_height;
    const float d = Stroke_Font::Distance(text, q, std::max(stroke, 0.01f) * Stroke_Font::Glyph_Height);
    return d / grid;
}

// Signed distance of a single shape in units of its box's half size (negative inside).
float Single_Distance(e_Sprite_Shape shape, glm::vec2 p, float ring_width, int star_points,
                      float star_inner) {
    switch (shape) {
    case e_Sprite_Shape::Square:
        return std::max(std::fabs(p.x), std::fabs(p.y)) - 1.0f;
    case e_Sprite_Shape::Disc:
        return glm::length(p) - 1.0f;
    case e_Sprite_Shape::Ring: {
        const float width = std::clamp(ring_width, 0.01f, 1.0f);
        return std::fabs(glm::length(p) - (1.0f - width * 0.5f)) - width * 0.5f;
    }
    case e_Sprite_Shape::Star:
        return Star_Distance(p, std::max(star_points, 2), std::clamp(star_inner, 0.05f, 1.0f));
    case e_Sprite_Shape::Heart:
        return Heart_Distance(p);
    case e_Sprite_Shape::Text:
    case e_Sprite_Shape::Pattern:
        break; // measured by the callers, which know the sizes
    }
    return 1.0f;
}

float Alpha_Of(float distance, float softness) {
    if (softness <= 0.0f) return distance < 0.0f ? 1.0f : 0.0f;
    // Soft: full alpha from Softness inside the edge, fading to 0 at the edge (smoothstep).
    const float t = std::clamp(-distance / std::min(softness, 1.0f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Part_Distance(const Sprite_Part& part, glm::vec2 at) {
    // Into the part's own box: centred, unturned, in units of its half size.
    const float angle = glm::radians(part.Rotation);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 d = at - part.Position;
    const glm::vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
    const glm::vec2 half = glm::max(part.Size * 0.5f, glm::vec2(1e-6f));
    if (part.Shape == e_Sprite_Shape::Text)
        return Text_Distance(part.Text, local / half.y, 0.0f, part.Stroke);
    if (part.Shape == e_Sprite_Shape::Pattern) return 1.0f; // patterns do not nest
    return Single_Distance(part.Shape, local / half, part.Ring_Width, part.Star_Points, part.Star_Inner);
}

} // namespace

float Sprite::Shape_Alpha(glm::vec2 p) const {
    if (Shape == e_Sprite_Shape::Pattern) {
        const glm::vec2 at = p * Size * 0.5f; // scene units at scale 1
        float alpha = 0.0f;
        for (const Sprite_Part& part : Parts)
            alpha = std::max(alpha, Alpha_Of(Part_Distance(part, at), Softness));
        return alpha;
    }
    if (Shape == e_Sprite_Shape::Text) {
        // Letters as tall as the quad, isotropic in scene units.
        const float aspect = Size.y > 0.0f ? Size.x / Size.y : 1.0f;
        return Alpha_Of(Text_Distance(Text, {p.x * aspect, p.y}, aspect, Stroke), Softness);
    }
    return Alpha_Of(Single_Distance(Shape, p, Ring_Width, Star_Points, Star_Inner), Softness);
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
