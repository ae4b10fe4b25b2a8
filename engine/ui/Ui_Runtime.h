#pragma once
#include <glm/vec2.hpp>

namespace Engine {

class Runtime;
class Ui_System;

struct Ui_Options {
    glm::vec2 Screen_Size{1080.0f, 1920.0f}; // until a window reports its drawable size
    float Drag_Threshold = 10.0f;            // pixels
};

// Adds the Ui_System and Ui_Event_System services to the runtime, registers the UI component types
// for content files ("Canvas", "Rect_Layout", "Ui_Image", "Ui_Text", "Ui_Button") and hooks the frame:
// pointer events in the Input stage, opacity fades in the Tweens stage, drawing after the 3D scene in the
// Render stage. Call once, before the scenes with canvases load.
Ui_System& Add_Ui(Runtime& runtime, const Ui_Options& options = {});

} // namespace Engine
