#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Pointer_Data.h"

namespace Engine {

class Rect_Layout;

// A vertical scroll view: a drag that begins on the element (or on a child without drag handlers of its
// own) moves Content up and down by the pointer's movement. Content is laid out from the view's top
// edge: its offset runs from 0 (its top at the view's top) to the amount its height exceeds the view's,
// so the list can neither leave a gap at the top nor scroll past its end. The offset is content's
// Anchored_Position.y, in layout units.
class Ui_Scroll_View : public Component, public Drag_Handler {
public:
    Ref<Rect_Layout> Content;

    static void Declare_Fields(Field_Table<Ui_Scroll_View>& table);

    float Get_Offset() const;
    // Sets the offset, kept within 0 .. Get_Max_Offset().
    void Set_Offset(float offset);
    float Get_Max_Offset() const;

    void On_Drag(const Pointer_Data& data) override;
};

} // namespace Engine
