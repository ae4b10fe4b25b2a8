#pragma once
#include "engine/ui/Text_Rasterizer.h"
#include "engine/ui/Ui_Graphic.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Texture;

// Row by row, three to a row: the drawing reads the column and row from the value.
enum class e_Text_Alignment {
    Upper_Left,
    Upper_Center,
    Upper_Right,
    Middle_Left,
    Middle_Center,
    Middle_Right,
    Lower_Left,
    Lower_Center,
    Lower_Right
};

// A text graphic: the text is rendered (SDL_ttf) into a texture at the canvas's pixel size and drawn
// unscaled inside the layout rectangle at the alignment's corner, edge or centre (lines within the
// text aligned the same way). The texture is made again only when the text, font, size in pixels or
// tint changes; the displayed opacity is applied when drawing. Empty text draws nothing but, as any
// graphic, still receives pointer events when it is a raycast target.
class Ui_Text : public Ui_Graphic {
public:
    std::string Text;
    std::string Font;        // installed font by file name ("Quicksand-Bold"); empty: the default font
    float Font_Size = 36.0f; // layout units
    e_Text_Alignment Alignment = e_Text_Alignment::Middle_Center;
    // A text wider than its rectangle is rendered at the largest smaller size that fits its width (a
    // message naming a long file); it never grows past Font_Size.
    bool Shrink_To_Fit = false;

    Ui_Text();
    ~Ui_Text() override;

    static void Declare_Fields(Field_Table<Ui_Text>& table);

    // Brings the texture up to date for a canvas of that many pixels per layout unit (drawing does it);
    // with Shrink_To_Fit and a fit_width (texture pixels, 0: none), no wider than that where it can.
    void Refresh(float canvas_scale, int fit_width = 0);
    const Texture& Get_Texture() const { return *Image; }
    // How often the text has been rendered into the texture.
    std::uint64_t Get_Render_Count() const { return Render_Count; }

    void Build_Geometry(const Ui_Frame& frame, Ui_Draw_List& out) override;

private:
    struct Key {
        std::string Text;
        std::string Font;
        int Pixel_Size = 0;
        glm::u8vec4 Color{0};
        e_Text_Alignment Alignment = e_Text_Alignment::Middle_Center;
        int Fit_Width = 0;
        bool operator==(const Key&) const = default;
    };

    std::shared_ptr<Texture> Image;
    Key Rendered;
    bool Has_Rendered = false;
    std::uint64_t Render_Count = 0;
};

} // namespace Engine
