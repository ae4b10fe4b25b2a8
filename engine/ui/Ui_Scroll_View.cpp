/*
 * Scrolls Content by writing its Anchored_Position.y, which is also where the offset is stored;
 * drags are converted from pixels to layout units and clamped by Set_Offset.
 */
#include "engine/ui/Ui_Scroll_View.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Layout.h"

#include <algorithm>

namespace Engine {

void Ui_Scroll_View::Declare_Fields(Field_Table<Ui_Scroll_View>& table) {
    table.Add("Content", &Ui_Scroll_View::Content);
}

float Ui_Scroll_View::Get_Offset() const {
    return Content ? Content->Anchored_Position.y : 0.0f;
}

float Ui_Scroll_View::Get_Max_Offset() const {
    const Rect_Layout* own = Get_Object().Get_Component<Rect_Layout>();
    if (!Content || !own) return 0.0f;
    // Content 500 units high in a view of 300 gives 200; shorter content gives 0, which keeps the
    // bounds of the clamp in Set_Offset in order.
    return std::max(0.0f, Content->Get_Layout_Rect().Height() - own->Get_Layout_Rect().Height());
}

void Ui_Scroll_View::Set_Offset(float offset) {
    if (Content) Content->Anchored_Position.y = std::clamp(offset, 0.0f, Get_Max_Offset());
}

void Ui_Scroll_View::On_Drag(const Pointer_Data& data) {
    Ui_Frame frame;
    if (!Content || !Ui_Layout::Find_Frame(Content->Get_Object(), frame) || frame.Scale.y <= 0.0f) return;
    // Pixels to layout units: the list follows the finger.
    Set_Offset(Get_Offset() + data.Delta.y / frame.Scale.y);
}

} // namespace Engine
