/*
 * Computes where UI objects lie on screen by passing a Ui_Frame down the hierarchy. Canvas_Frame
 * makes the root frame, Children_Frame narrows the clip for an object's children, and Child_Frame
 * places one child. Find_Frame chains these for a single object, from its outermost enabled canvas
 * downwards.
 */
#include "engine/ui/Ui_Layout.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Rect_Mask.h"

#include <vector>

namespace Engine {

namespace {
const Canvas* Own_Canvas(const Scene_Object& object) {
    const Canvas* canvas = object.Get_Component<Canvas>();
    return canvas && canvas->Is_Enabled() ? canvas : nullptr;
}
} // namespace

Ui_Frame Ui_Layout::Canvas_Frame(const Canvas& canvas) {
    Ui_Frame frame;
    frame.Owner = &canvas;
    frame.Canvas_Scale = canvas.Get_Scale_Factor();
    frame.Scale = glm::vec2(frame.Canvas_Scale);
    // Local is in canvas units: a 1920x1080 screen at scale 2 gives 960x540.
    frame.Local = {{0.0f, 0.0f}, canvas.Get_Screen_Size() / frame.Canvas_Scale};
    return frame;
}

Ui_Frame Ui_Layout::Child_Frame(const Ui_Frame& parent, const Scene_Object& child) {
    const Rect_Layout* layout = child.Get_Component<Rect_Layout>();
    // An object without a Rect_Layout takes over its parent's frame, and its own node scale is
    // ignored.
    if (!layout) return parent;
    Ui_Frame frame = parent;
    frame.Local = layout->Compute_Rect(parent.Local);
    const glm::vec2 scale(child.Get_Node().Get_Local_Scale());
    if (scale != glm::vec2(1.0f)) {
        // p -> pivot + scale * (p - pivot), then the parent's mapping.
        const glm::vec2 pivot = frame.Local.Point_At(layout->Pivot);
        // Keeps the pivot in place: with pivot 50, scale 0.5 and an unscaled parent at 0, the
        // offset is 25 and point 50 maps to 25 + 0.5 * 50 = 50.
        frame.Offset = parent.Offset + parent.Scale * pivot * (1.0f - scale);
        frame.Scale = parent.Scale * scale;
    }
    return frame;
}

Ui_Frame Ui_Layout::Children_Frame(const Ui_Frame& frame, const Scene_Object& object) {
    const Ui_Rect_Mask* mask = object.Get_Component<Ui_Rect_Mask>();
    if (!mask || !mask->Is_Active_And_Enabled()) return frame;
    Ui_Frame out = frame;
    Ui_Rect rect = frame.Screen_Rect();
    if (frame.Clipped) {
        rect.Min = glm::max(rect.Min, frame.Clip.Min);
        // The outer max keeps disjoint areas from inverting: a mask of 0..10 in a clip of 20..30
        // gives the empty range 20..20.
        rect.Max = glm::max(glm::min(rect.Max, frame.Clip.Max), rect.Min);
    }
    out.Clipped = true;
    out.Clip = rect;
    return out;
}

const Canvas* Ui_Layout::Find_Canvas(const Scene_Object& object) {
    const Canvas* found = nullptr;
    for (const Scene_Object* at = &object; at; at = at->Get_Parent())
        if (const Canvas* canvas = Own_Canvas(*at)) found = canvas;
    return found;
}

bool Ui_Layout::Find_Frame(const Scene_Object& object, Ui_Frame& out) {
    std::vector<const Scene_Object*> chain; // object up to its canvas's object
    const Scene_Object* canvas_object = nullptr;
    for (const Scene_Object* at = &object; at; at = at->Get_Parent()) {
        chain.push_back(at);
        if (Own_Canvas(*at)) canvas_object = at;
    }
    if (!canvas_object) return false;
    while (chain.back() != canvas_object)
        chain.pop_back();
    Ui_Frame frame = Canvas_Frame(*Own_Canvas(*canvas_object));
    // Runs from the canvas's child down to the object. Each parent's mask is applied before the
    // child is placed, so an object's own mask does not clip its own frame.
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        frame = Child_Frame(Children_Frame(frame, *chain[i + 1]), *chain[i]);
    out = frame;
    return true;
}

} // namespace Engine
