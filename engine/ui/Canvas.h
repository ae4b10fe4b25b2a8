#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Ui_Rect.h"

#include <glm/vec2.hpp>

namespace Engine {

class Ui_System;

enum class e_Canvas_Scale_Mode {
    Constant_Pixel_Size,    // one layout unit is Scale_Factor pixels
    Scale_With_Screen_Size, // layout units follow Reference_Resolution (see Get_Scale_Factor)
    Expand // the smaller of the width's and the height's scale: the whole reference area stays in sight
           // in any window shape, and the layout grows along the longer side
};

// The root of a screen-space UI: its rectangle is the whole window, and every UI element below it is
// laid out inside it. Canvases draw over the 3D scene in ascending Sort_Order (equal orders: the one
// enabled first draws first). A Canvas below another canvas has no effect of its own: its subtree
// belongs to the outer one.
class Canvas : public Component {
public:
    e_Canvas_Scale_Mode Scale_Mode = e_Canvas_Scale_Mode::Scale_With_Screen_Size;
    float Scale_Factor = 1.0f; // Constant_Pixel_Size only
    glm::vec2 Reference_Resolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; between, a logarithmic blend of both scales.
    float Match_Width_Or_Height = 0.0f;
    int Sort_Order = 0;

    static void Declare_Fields(Field_Table<Canvas>& table);

    // Pixels per layout unit for a window of the given size in pixels.
    float Get_Scale_Factor(glm::vec2 screen_pixels) const;
    // The same for the current window (the Ui_System's screen size).
    float Get_Scale_Factor() const;
    glm::vec2 Get_Screen_Size() const;
    // The canvas rectangle in layout units: origin 0, size window / scale factor.
    Ui_Rect Get_Layout_Rect() const;

    // Enable order, for ties of Sort_Order.
    std::uint64_t Get_Enable_Serial() const { return Enable_Serial; }

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    Ui_System* Find_System() const;
    std::uint64_t Enable_Serial = 0;
};

} // namespace Engine
