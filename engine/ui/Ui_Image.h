#pragma once
#include "engine/ui/Ui_Fill.h"
#include "engine/ui/Ui_Graphic.h"

#include <memory>

namespace Engine {

class Sprite;

// A rectangle of plain colour, or a sprite (its texture stretched over the rectangle) tinted by the
// colour, optionally filled in part (bars, radial rings). Fill_Amount is kept within 0..1.
class Ui_Image : public Ui_Graphic {
public:
    std::shared_ptr<Engine::Sprite> Sprite;        // null: plain tint
    Ui_Rect Sprite_Uv{{0.0f, 0.0f}, {1.0f, 1.0f}}; // the part of the sprite's texture shown
    e_Fill_Method Fill_Method = e_Fill_Method::None;
    e_Fill_Origin Fill_Origin = e_Fill_Origin::Left;
    bool Fill_Clockwise = true;

    static void Declare_Fields(Field_Table<Ui_Image>& table);

    float Get_Fill_Amount() const { return Fill_Amount; }
    void Set_Fill_Amount(float amount);
    Ui_Fill Get_Fill() const { return {Fill_Method, Fill_Origin, Fill_Clockwise, Fill_Amount}; }

    void Build_Geometry(const Ui_Frame& frame, Ui_Draw_List& out) override;

private:
    float Fill_Amount = 1.0f;
};

} // namespace Engine
