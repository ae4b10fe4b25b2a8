/*
 * Works out how many pixels one layout unit covers and registers the canvas with the Ui_System
 * while it is enabled. The window size comes from that service, the scale factor from the window
 * size, and the layout rectangle from both. The service is looked up at each use and may be
 * absent.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_System.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Canvas::Declare_Fields(Field_Table<Canvas>& table) {
    table
        .Add_Enum("Scale_Mode", &Canvas::Scale_Mode,
                  {{"Constant_Pixel_Size", e_Canvas_Scale_Mode::Constant_Pixel_Size},
                   {"Scale_With_Screen_Size", e_Canvas_Scale_Mode::Scale_With_Screen_Size},
                   {"Expand", e_Canvas_Scale_Mode::Expand}})
        .Add("Scale_Factor", &Canvas::Scale_Factor)
        .Add("Reference_Resolution", &Canvas::Reference_Resolution)
        .Add("Match_Width_Or_Height", &Canvas::Match_Width_Or_Height)
        .Add("Sort_Order", &Canvas::Sort_Order);
}

float Canvas::Get_Scale_Factor(glm::vec2 screen_pixels) const {
    if (Scale_Mode == e_Canvas_Scale_Mode::Constant_Pixel_Size)
        return Scale_Factor > 0.0f ? Scale_Factor : 1.0f;
    // Rules out division by zero and the logarithm of zero or less; such sizes give scale 1.
    if (Reference_Resolution.x <= 0.0f || Reference_Resolution.y <= 0.0f || screen_pixels.x <= 0.0f ||
        screen_pixels.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a window twice as wide and half as high at scale 1 for a 0.5 match.
    if (Scale_Mode == e_Canvas_Scale_Mode::Expand)
        return std::min(screen_pixels.x / Reference_Resolution.x, screen_pixels.y / Reference_Resolution.y);
    const float log_width = std::log2(screen_pixels.x / Reference_Resolution.x);
    const float log_height = std::log2(screen_pixels.y / Reference_Resolution.y);
    const float match = std::clamp(Match_Width_Or_Height, 0.0f, 1.0f);
    // For a 2160 x 960 window and a 1080 x 1920 reference the logarithms are 1 and -1; a match of
    // 0.25 blends them to 0.5, a scale of about 1.41.
    return std::exp2(log_width + (log_height - log_width) * match);
}

Ui_System* Canvas::Find_System() const {
    return Get_Runtime().Find_Service<Ui_System>();
}

glm::vec2 Canvas::Get_Screen_Size() const {
    const Ui_System* system = Find_System();
    // Without a Ui_System the reference stands in for the window, so both reference-based modes
    // give scale 1.
    return system ? system->Get_Screen_Size() : Reference_Resolution;
}

float Canvas::Get_Scale_Factor() const {
    return Get_Scale_Factor(Get_Screen_Size());
}

Ui_Rect Canvas::Get_Layout_Rect() const {
    // A 2160 x 3840 window at scale 2 gives a layout rectangle of 1080 x 1920.
    return {{0.0f, 0.0f}, Get_Screen_Size() / Get_Scale_Factor()};
}

void Canvas::On_Enable() {
    // The serial is taken anew at each enabling, so it follows the latest one; without a system it
    // keeps its old value.
    if (Ui_System* system = Find_System())
        Enable_Serial = system->Add_Canvas(*this);
    else
        Log_Error("Canvas \"" + Get_Object().Get_Path() +
                  "\": no Ui_System (Install_Ui), nothing will be drawn");
}

void Canvas::On_Disable() {
    if (Ui_System* system = Find_System()) system->Remove_Canvas(*this);
}

} // namespace Engine
