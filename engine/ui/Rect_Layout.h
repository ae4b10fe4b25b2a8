#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Ui_Rect.h"

#include <glm/vec2.hpp>

namespace Engine {

// The layout rectangle of a UI element, relative to its parent element's rectangle (or the canvas).
// In layout units of the canvas:
//   anchor rectangle = parent rectangle at Anchor_Min .. Anchor_Max (normalised);
//   size             = anchor rectangle size + Size_Delta (so Size_Delta is the size when the anchors
//                      meet, and a margin when they stretch);
//   pivot point      = anchor rectangle at Pivot + Anchored_Position;
//   rectangle        = size placed so that its own normalised Pivot lies on the pivot point.
// The node's local scale (x, y) scales the element and its children about the pivot point; the node's
// position and rotation play no part in UI layout. An object under a canvas without a Rect_Layout takes
// its parent's rectangle unchanged.
class Rect_Layout : public Component {
public:
    glm::vec2 Anchor_Min{0.5f};
    glm::vec2 Anchor_Max{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Anchored_Position{0.0f};
    glm::vec2 Size_Delta{100.0f};

    static void Declare_Fields(Field_Table<Rect_Layout>& table);

    // Both anchors at once; Stretch fills the parent (anchors 0..1, no margin).
    void Set_Anchors(glm::vec2 anchor_min, glm::vec2 anchor_max);
    void Stretch();

    // This element's rectangle for a given parent rectangle, before any scale.
    Ui_Rect Compute_Rect(const Ui_Rect& parent) const;
    // In the canvas's layout units (before node scale), for the current window size.
    Ui_Rect Get_Layout_Rect() const;
    // In window pixels, origin bottom-left, node scales applied; an empty rectangle outside a canvas.
    Ui_Rect Get_Screen_Rect() const;
};

} // namespace Engine
