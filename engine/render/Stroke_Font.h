#pragma once
#include <glm/vec2.hpp>
#include <string_view>

namespace Engine {

// A small stroke font for lettering drawn as shapes (stencils, signs): capitals A-Z, digits and a space,
// each glyph a few polylines on a 4 x 6 grid, drawn as round-ended strokes. Lower case is drawn as
// upper case; other characters as a space. Its measure is a signed distance, so lettering takes the
// same hard or soft edges as the other generated sprite shapes.
namespace Stroke_Font {

constexpr float Glyph_Width = 4.0f;
constexpr float Glyph_Height = 6.0f;
constexpr float Advance = 6.0f; // from one glyph's left edge to the next one's

// Width of a line of text in grid units (glyph boxes and the gaps between them, without the strokes'
// round ends).
float Line_Width(std::string_view text);

// Signed distance, in grid units, from p to the text's strokes (negative inside), the line centred on
// the origin: the glyph boxes span y from -3 to 3 and x from -Line_Width / 2 to +Line_Width / 2.
// stroke is the strokes' width in grid units.
float Distance(std::string_view text, glm::vec2 p, float stroke);

} // namespace Stroke_Font
} // namespace Engine
