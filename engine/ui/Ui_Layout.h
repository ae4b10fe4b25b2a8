#pragma once
#include "engine/ui/Ui_Rect.h"

#include <glm/vec2.hpp>

namespace Engine {

class Canvas;
class Scene_Object;

// Where one element lies: its rectangle in the canvas's layout units, and the mapping from that space to
// window pixels (pixel = point * Scale + Offset). Scale holds the canvas scale factor times the node
// scales of the element and its ancestors.
struct Ui_Frame {
    Ui_Rect Local;
    glm::vec2 Scale{1.0f};
    glm::vec2 Offset{0.0f};
    const Canvas* Owner = nullptr;
    float Canvas_Scale = 1.0f; // pixels per layout unit of the canvas alone
    // Set below a Ui_Rect_Mask: only the part inside Clip (window pixels) is drawn and can be hit.
    bool Clipped = false;
    Ui_Rect Clip;

    glm::vec2 To_Pixels(glm::vec2 point) const { return point * Scale + Offset; }
    Ui_Rect Screen_Rect() const { return {To_Pixels(Local.Min), To_Pixels(Local.Max)}; }
    // Whether a window point lies inside the clip (always without one).
    bool Shows(glm::vec2 point) const { return !Clipped || Clip.Contains(point); }
};

// Layout arithmetic shared by the components, the event system and the drawing.
namespace Ui_Layout {
// The frame of a canvas's own object: the whole window.
Ui_Frame Canvas_Frame(const Canvas& canvas);
// The frame of child (a direct child of the element whose frame is parent).
Ui_Frame Child_Frame(const Ui_Frame& parent, const Scene_Object& child);
// The frame the children of object lay out in: its own frame, clipped to its screen rectangle when it
// has an active, enabled Ui_Rect_Mask.
Ui_Frame Children_Frame(const Ui_Frame& frame, const Scene_Object& object);
// The frame of any object below (or on) a canvas; false when no canvas is above it.
bool Find_Frame(const Scene_Object& object, Ui_Frame& out);
// The canvas that lays the object out: the outermost enabled canvas on it or above it.
const Canvas* Find_Canvas(const Scene_Object& object);
} // namespace Ui_Layout

} // namespace Engine
