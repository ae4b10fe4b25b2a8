/*
 * Turns anchors, pivot, offset and size into a rectangle inside the parent's. Compute_Rect is pure
 * arithmetic on the rectangle it is given, while the two getters ask Ui_Layout for the element's
 * frame and return a default Ui_Rect if there is none.
 */
#include "engine/ui/Rect_Layout.h"

#include "engine/ui/Ui_Layout.h"

namespace Engine {

void Rect_Layout::Declare_Fields(Field_Table<Rect_Layout>& table) {
    table.Add("Anchor_Min", &Rect_Layout::Anchor_Min)
        .Add("Anchor_Max", &Rect_Layout::Anchor_Max)
        .Add("Pivot", &Rect_Layout::Pivot)
        .Add("Anchored_Position", &Rect_Layout::Anchored_Position)
        .Add("Size_Delta", &Rect_Layout::Size_Delta);
}

void Rect_Layout::Set_Anchors(glm::vec2 anchor_min, glm::vec2 anchor_max) {
    Anchor_Min = anchor_min;
    Anchor_Max = anchor_max;
}

void Rect_Layout::Stretch() {
    Set_Anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Size_Delta adds to the anchor span, so a leftover 100 would make the element 100 units
    // larger than its parent.
    Size_Delta = {0.0f, 0.0f};
    Anchored_Position = {0.0f, 0.0f};
}

Ui_Rect Rect_Layout::Compute_Rect(const Ui_Rect& parent) const {
    const glm::vec2 anchor_min = parent.Point_At(Anchor_Min);
    const glm::vec2 anchor_max = parent.Point_At(Anchor_Max);
    // Across a parent from 0 to 1000, with anchors 0 and 1, Size_Delta -40 and Pivot 0.5, the size
    // is 960, the pivot point 500 and the result 20 to 980.
    const glm::vec2 size = anchor_max - anchor_min + Size_Delta;
    const glm::vec2 pivot_point = anchor_min + (anchor_max - anchor_min) * Pivot + Anchored_Position;
    const glm::vec2 min = pivot_point - size * Pivot;
    return {min, min + size};
}

Ui_Rect Rect_Layout::Get_Layout_Rect() const {
    Ui_Frame frame;
    return Ui_Layout::Find_Frame(Get_Object(), frame) ? frame.Local : Ui_Rect{};
}

Ui_Rect Rect_Layout::Get_Screen_Rect() const {
    Ui_Frame frame;
    return Ui_Layout::Find_Frame(Get_Object(), frame) ? frame.Screen_Rect() : Ui_Rect{};
}

} // namespace Engine
