/*
 * Rebuilds the UI's draw list and sends it to the 2D canvas as tinted quads, in list order, with
 * at most one clip pushed at a time.
 */
#include "engine/ui/Ui_Painter.h"

#include "engine/render/Canvas_2D.h"
#include "engine/ui/Ui_System.h"

namespace Engine {

void Ui_Painter::Paint(Ui_System& ui, Canvas_2D& canvas) {
    List.clear();
    ui.Build_Draw_List(List);
    const Ui_Draw_Item* clipped_by = nullptr; // the item whose clip is pushed, if any
    for (const Ui_Draw_Item& item : List) {
        // Neighbouring items with an equal clip share one push; a different clip is popped before
        // the next one is pushed.
        if (clipped_by && (!item.Clipped || !(item.Clip == clipped_by->Clip))) {
            canvas.Pop_Clip();
            clipped_by = nullptr;
        }
        if (item.Clipped && !clipped_by) {
            canvas.Push_Clip(item.Clip.Min, item.Clip.Max);
            clipped_by = &item;
        }
        std::array<Canvas_2D::Vertex, 4> corners;
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = {item.Quad.Position[i], item.Quad.Uv[i], item.Tint};
        canvas.Draw_Quad_Corners(item.Image, corners);
    }
    if (clipped_by) canvas.Pop_Clip();
}

} // namespace Engine
