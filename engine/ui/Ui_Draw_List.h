#pragma once
#include "engine/core/Color.h"
#include "engine/ui/Ui_Rect.h"

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Texture;
class Ui_Graphic;

// Four corners in window pixels, counter-clockwise from the first; a triangle repeats its last corner.
// Texture coordinates as GL has them: (0, 0) is the texture's bottom-left.
struct Ui_Quad {
    std::array<glm::vec2, 4> Position{};
    std::array<glm::vec2, 4> Uv{};
};

// One quad to draw, in draw order. Without a texture the quad is the plain tint.
struct Ui_Draw_Item {
    Ui_Quad Quad;
    Color Tint{1.0f};
    std::shared_ptr<Texture> Image;
    const Ui_Graphic* Source = nullptr;
    // Drawn only inside Clip (window pixels) when Clipped (below a Ui_Rect_Mask).
    bool Clipped = false;
    Ui_Rect Clip;
};

using Ui_Draw_List = std::vector<Ui_Draw_Item>;

} // namespace Engine
