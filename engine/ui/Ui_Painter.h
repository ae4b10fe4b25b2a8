#pragma once
#include "engine/ui/Ui_Draw_List.h"

namespace Engine {

class Canvas_2D;
class Ui_System;

// Hands the UI's draw list to the renderer's 2D canvas, which draws it over the 3D scene in the order
// given. Keeps its list between frames so that a steady UI costs no allocation.
class Ui_Painter {
public:
    void Paint(Ui_System& ui, Canvas_2D& canvas);
    const Ui_Draw_List& Get_Last_List() const { return List; }

private:
    Ui_Draw_List List;
};

} // namespace Engine
