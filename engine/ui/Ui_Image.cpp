/*
 * Draws a tinted, optionally textured rectangle, of which only the filled part is emitted.
 * Build_Geometry lets Build_Fill_Quads cut the shape and appends one draw item per quad, all
 * sharing colour and texture.
 */
#include "engine/ui/Ui_Image.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Ui_Image::Declare_Fields(Field_Table<Ui_Image>& table) {
    Declare_Graphic_Fields(table);
    // Fill_Amount is registered through its setter, so table values are limited like those set in
    // code.
    table.Add("Sprite", &Ui_Image::Sprite)
        .Add_Enum("Fill_Method", &Ui_Image::Fill_Method,
                  {{"None", e_Fill_Method::None},
                   {"Horizontal", e_Fill_Method::Horizontal},
                   {"Vertical", e_Fill_Method::Vertical},
                   {"Radial_360", e_Fill_Method::Radial_360}})
        .Add_Enum("Fill_Origin", &Ui_Image::Fill_Origin,
                  {{"Left", e_Fill_Origin::Left},
                   {"Right", e_Fill_Origin::Right},
                   {"Bottom", e_Fill_Origin::Bottom},
                   {"Top", e_Fill_Origin::Top}})
        .Add("Fill_Clockwise", &Ui_Image::Fill_Clockwise)
        .Add_Setter<float>("Fill_Amount",
                           [](Ui_Image& image, const float& amount) { image.Set_Fill_Amount(amount); });
}

void Ui_Image::Set_Fill_Amount(float amount) {
    // A NaN would pass through clamp unchanged, so non-finite amounts become 0; 1.5 becomes 1.
    Fill_Amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Ui_Image::Build_Geometry(const Ui_Frame& frame, Ui_Draw_List& out) {
    const Color color = Get_Displayed_Color();
    if (color.a <= 0.0f) return;
    Ui_Fill_Quads quads;
    // A radial amount of 0.6 is 2.4 quarter turns and gives three quads; an amount of 0 gives
    // none.
    const int count = Build_Fill_Quads(frame.Screen_Rect(), Sprite_Uv, Get_Fill(), quads);
    std::shared_ptr<Texture> texture = Sprite ? Sprite->Get_Texture() : nullptr;
    for (int i = 0; i < count; ++i)
        out.push_back({quads[static_cast<std::size_t>(i)], color, texture, this, false, {}});
}

} // namespace Engine
