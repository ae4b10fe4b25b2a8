#pragma once
#include <glm/vec2.hpp>

namespace Engine {

class Runtime;
class Ui_System;

struct Ui_Options {
    glm::vec2 Screen_Size{1080.0f, 1920.0f}; // when there is no window (otherwise its drawable size)
    float Drag_Threshold = 10.0f;            // pixels
};

// Adds the Ui_System and Ui_Event_System services to the runtime, registers the UI component types
// for content files ("Canvas", "Rect_Layout", "Ui_Image", "Ui_Text", "Ui_Button") and hooks the frame:
// pointer events in the Input stage, opacity fades in the Tweens stage, drawing after the 3D scene in the
// Render stage. Call once, after Install_Platform (so that the UI starts at the window's size) and
// before the scenes with canvases load; the renderer may come later.
Ui_System& Install_Ui(Runtime& runtime, const Ui_Options& options = {});

} // namespace Engine
