#pragma once
#include "engine/ui/Ui_Draw_List.h"
#include "engine/ui/Ui_Rect.h"

#include <array>

namespace Engine {

enum class e_Fill_Method { None, Horizontal, Vertical, Radial_360 };
// Where a fill starts. Horizontal fills use Left or Right (Bottom counts as Left, Top as Right);
// vertical fills Bottom or Top (Left counts as Bottom, Right as Top); radial fills start at the middle
// of the named edge.
enum class e_Fill_Origin { Left, Right, Bottom, Top };

struct Ui_Fill {
    e_Fill_Method Method = e_Fill_Method::None;
    e_Fill_Origin Origin = e_Fill_Origin::Left;
    bool Clockwise = true; // radial fills
    float Amount = 1.0f;   // 0..1
};

// The quads covering the filled part of rect, with texture coordinates taken from the same place in
// uv (the whole texture is {0,0}..{1,1}). Linear fills cut the rectangle at
// Amount of its width or height. A radial fill sweeps Amount x 360 degrees about the centre from its
// origin; angles are measured in the rectangle's own normalised square, so 1/8 reaches a corner for any
// aspect. Returns how many quads were written (at most 4; none for an amount of 0 or an empty rectangle).
using Ui_Fill_Quads = std::array<Ui_Quad, 4>;
int Build_Fill_Quads(const Ui_Rect& rect, const Ui_Rect& uv, const Ui_Fill& fill, Ui_Fill_Quads& out);

} // namespace Engine
