#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {

// Clips the element's children to its own rectangle: what lies outside is neither drawn nor hit (a
// scrolling list's viewport). Masks nest: a child mask clips to the intersection.
class Ui_Rect_Mask : public Component {
public:
    static void Declare_Fields(Field_Table<Ui_Rect_Mask>&) {}
};

} // namespace Engine
