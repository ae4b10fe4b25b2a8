#pragma once
#include "engine/core/Asset.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture;

enum class e_Sprite_Shape { Square, Disc, Ring, Star, Heart, Text, Pattern };

// One shape of a pattern sprite, placed in the sprite's quad in scene units at scale 1 (the quad spans
// -Size / 2 to +Size / 2), turned Rotation degrees counter-clockwise about its centre. Size is the
// shape's box (for Text: Size.y is the letter height, the line's width follows from the text).
struct Sprite_Part {
    e_Sprite_Shape Shape = e_Sprite_Shape::Disc; // any shape but Pattern
    glm::vec2 Position{0.0f};
    glm::vec2 Size{1.0f, 1.0f};
    float Rotation = 0.0f;
    float Ring_Width = 0.25f;
    int Star_Points = 5;
    float Star_Inner = 0.45f;
    std::string Text;
    float Stroke = 0.18f;
};

// A picture drawn on a quad, generated procedurally (white, with the shape in alpha) or taken from a
// texture. Size rule: at scale 1 the sprite's quad is Size scene units across (default 1 x 1), and the
// generated shapes fill the quad: a disc's diameter equals Size.x, a ring's outer diameter too. So a
// paint drop 0.24 units across at scale 1 is a disc sprite with Size (0.24, 0.24).
class Sprite : public Asset {
public:
    e_Sprite_Shape Shape = e_Sprite_Shape::Disc;
    int Resolution = 64;   // texels across the generated texture
    float Softness = 0.0f; // 0: hard edge at the texel centres; up to 1: alpha falls off over that fraction
                           // of the radius, inside the shape
    float Ring_Width = 0.25f; // ring: width as a fraction of the outer radius
    int Star_Points = 5;
    float Star_Inner = 0.45f; // star: inner radius as a fraction of the outer
    glm::vec2 Size{1.0f, 1.0f};
    // Text: the lettering (Stroke_Font), centred, its letters as tall as the quad; Stroke is the strokes'
    // width as a fraction of the letter height. The line is squeezed to fit the quad's width.
    std::string Text;
    float Stroke = 0.18f;
    // Pattern: the union of these shapes (each with the sprite's Softness), e.g. the openings of a
    // stencil as one picture.
    std::vector<Sprite_Part> Parts;
    // Drawn instead of a generated shape when set.
    std::shared_ptr<Texture> Image;

    // The texture to draw: Image, or the generated shape (made on the first call and after Regenerate).
    const std::shared_ptr<Texture>& Get_Texture();
    // Call after changing the shape settings.
    void Regenerate() { Generated.reset(); }

    // Alpha of the generated shape at a point of the quad in -1..1 (x right, y up).
    float Shape_Alpha(glm::vec2 point) const;

private:
    std::shared_ptr<Texture> Generated;
};

} // namespace Engine
