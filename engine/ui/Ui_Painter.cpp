#include "engine/ui/Ui_Painter.h"

#include "engine/render/Canvas_2D.h"
#include "engine/ui/Ui_System.h"

namespace Engine {

void Ui_Painter::Paint(Ui_System& ui, Canvas_2D& canvas) {
    List.clear();
    ui.Build_Draw_List(List);
    for (const Ui_Draw_Item& item : List) {
        std::array<Canvas_2D::Vertex, 4> corners;
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = {item.Quad.Position[i], item.Quad.Uv[i], item.Tint};
        canvas.Draw_Quad_Corners(item.Image, corners);
    }
}

} // namespace Engine
