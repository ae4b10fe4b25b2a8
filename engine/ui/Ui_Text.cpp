/*
 * Renders a text into its own texture and places that texture as one quad in the layout rectangle.
 * Build_Geometry works out the scale and the width available, Refresh renders again only when the
 * key made from its inputs has changed, and the quad is then sized from the resulting texture. The
 * tint goes into the pixels, so changing it costs a new render, while the opacity is applied to
 * the quad alone.
 */
#include "engine/ui/Ui_Text.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Ui_System.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Engine {

Ui_Text::Ui_Text() : Image(std::make_shared<Texture>()) {
    Image->Mipmaps = false; // drawn at its own size
}

Ui_Text::~Ui_Text() = default;

void Ui_Text::Declare_Fields(Field_Table<Ui_Text>& table) {
    Declare_Graphic_Fields(table);
    table.Add("Text", &Ui_Text::Text)
        .Add("Font", &Ui_Text::Font)
        .Add("Font_Size", &Ui_Text::Font_Size)
        .Add("Shrink_To_Fit", &Ui_Text::Shrink_To_Fit)
        .Add_Enum("Alignment", &Ui_Text::Alignment,
                  {{"Upper_Left", e_Text_Alignment::Upper_Left},
                   {"Upper_Center", e_Text_Alignment::Upper_Center},
                   {"Upper_Right", e_Text_Alignment::Upper_Right},
                   {"Middle_Left", e_Text_Alignment::Middle_Left},
                   {"Middle_Center", e_Text_Alignment::Middle_Center},
                   {"Middle_Right", e_Text_Alignment::Middle_Right},
                   {"Lower_Left", e_Text_Alignment::Lower_Left},
                   {"Lower_Center", e_Text_Alignment::Lower_Center},
                   {"Lower_Right", e_Text_Alignment::Lower_Right}});
}

namespace {
// Middle_Right has the value 5, so its column is 5 % 3 = 2 and its row 5 / 3 = 1; reordering the
// enum would break both.
int Column(e_Text_Alignment alignment) {
    return static_cast<int>(alignment) % 3;
} // 0 left .. 2 right
int Row(e_Text_Alignment alignment) {
    return static_cast<int>(alignment) / 3;
} // 0 upper .. 2 lower
// Clamps, then rounds to the nearest byte: 0.5 gives 128 and 1.2 gives 255.
std::uint8_t To_Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void Ui_Text::Refresh(float canvas_scale, int fit_width) {
    const float pixels = Font_Size * canvas_scale;
    // The key holds rounded values, so changes too small to alter a pixel size or colour byte
    // cause no render. Font_Size 36 at scale 1.5 gives 54 pixels. Without Shrink_To_Fit the width
    // is stored as 0, so resizing the rectangle does not render the text again.
    Key key{Text,
            Font,
            std::isfinite(pixels) ? std::max(1, static_cast<int>(std::lround(pixels))) : 1,
            {To_Byte(Tint.r), To_Byte(Tint.g), To_Byte(Tint.b), To_Byte(Tint.a)},
            Alignment,
            Shrink_To_Fit ? std::max(0, fit_width) : 0};
    if (Has_Rendered && key == Rendered) return;
    Ui_System* system = Find_System();
    if (!system) {
        if (!Has_Rendered) Log_Error("Ui_Text: no Ui_System to render text with");
    } else {
        const int column = Column(Alignment);
        const e_Line_Alignment lines = column == 0   ? e_Line_Alignment::Left
                                       : column == 1 ? e_Line_Alignment::Center
                                                     : e_Line_Alignment::Right;
        Text_Rasterizer& rasterizer = system->Get_Text_Rasterizer();
        rasterizer.Render(key.Text, key.Font, key.Pixel_Size, key.Color, lines, *Image);
        ++Render_Count;
        // Width follows the size nearly in proportion: a scaled-down size fits at the first or second try.
        int size = key.Pixel_Size;
        for (int tries = 0; key.Fit_Width > 0 && Image->Get_Width() > key.Fit_Width && size > 1 && tries < 4;
             ++tries) {
            const float share = static_cast<float>(key.Fit_Width) / static_cast<float>(Image->Get_Width());
            // A text 500 pixels wide at size 40 with a Fit_Width of 400 has a share of 0.8 and is
            // tried at 32. The loop's size > 1 keeps the upper bound at 1 or more; after four
            // tries the last render is used even if it is still too wide.
            size = std::clamp(static_cast<int>(std::floor(static_cast<float>(size) * share)), 1, size - 1);
            rasterizer.Render(key.Text, key.Font, size, key.Color, lines, *Image);
            ++Render_Count;
        }
    }
    // Remembered even after a failure, so a broken font is not retried every frame.
    Rendered = std::move(key);
    Has_Rendered = true;
}

void Ui_Text::Build_Geometry(const Ui_Frame& frame, Ui_Draw_List& out) {
    if (Text.empty()) return;
    // The texture is made at the canvas's scale; node scales below the canvas stretch it.
    const glm::vec2 node_scale = frame.Scale / frame.Canvas_Scale;
    const Ui_Rect rect = frame.Screen_Rect();
    // The rectangle's width in texture pixels: 300 window pixels at a node scale of 1.5 leave 200.
    // A result of 0 means no limit to Refresh.
    const float fit = node_scale.x > 0.0f ? rect.Size().x / node_scale.x : 0.0f;
    Refresh(frame.Canvas_Scale, std::isfinite(fit) ? static_cast<int>(std::floor(fit)) : 0);
    if (Image->Get_Width() == 0 || Get_Alpha() <= 0.0f) return;
    const glm::vec2 size = glm::vec2(Image->Get_Width(), Image->Get_Height()) * node_scale;
    const float column = static_cast<float>(Column(Alignment)) * 0.5f;  // 0, 0.5, 1
    const float row = 1.0f - static_cast<float>(Row(Alignment)) * 0.5f; // 1 upper .. 0 lower
    // The free space is divided by the column and row shares: a texture 100 wide, centred in a
    // rectangle 300 wide, starts 100 pixels in. A larger texture makes the space negative and
    // overhangs.
    glm::vec2 min = rect.Min + (rect.Size() - size) * glm::vec2(column, row);
    if (node_scale == glm::vec2(1.0f)) min = glm::round(min); // whole pixels keep glyphs crisp
    const glm::vec2 max = min + size;
    Ui_Draw_Item item;
    // Corners run bottom-left, bottom-right, top-right, top-left, and the Uv list must keep the
    // same order.
    item.Quad.Position = {min, glm::vec2{max.x, min.y}, max, glm::vec2{min.x, max.y}};
    item.Quad.Uv = {glm::vec2{0.0f, 0.0f}, glm::vec2{1.0f, 0.0f}, glm::vec2{1.0f, 1.0f},
                    glm::vec2{0.0f, 1.0f}};
    item.Tint = {1.0f, 1.0f, 1.0f, Get_Alpha()}; // the tint is in the pixels already
    item.Image = Image;
    item.Source = this;
    out.push_back(item);
}

} // namespace Engine
