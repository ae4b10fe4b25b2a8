#include "game/play/Screen_Touch.h"

#include "engine/ui/Ui_Layout.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"

namespace Frosting {
namespace {
float Surface_Height(const Engine::Scene_Object& object) {
    Engine::Ui_Frame frame;
    return Engine::Ui_Layout::Find_Frame(object, frame) ? frame.Screen_Rect().Height() : 0.0f;
}
} // namespace

void Screen_Touch::Declare_Fields(Engine::Field_Table<Screen_Touch>&) {}

void Screen_Touch::On_Create() {
    Measure();
}

// The layout follows the window; checking every frame and before every event means a resized window
// never converts an event with the old height.
void Screen_Touch::On_Update() {
    Measure();
}

void Screen_Touch::Measure() {
    const float height = Surface_Height(Get_Object());
    if (height == Height) return;
    Height = height;
    Inv_Height = Height > 0.0f ? 1.0f / Height : 0.0f;
}

void Screen_Touch::On_Pointer_Down(const Engine::Pointer_Data& data) {
    Measure();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->On_Pointer_Down(data.Position);
}

void Screen_Touch::On_Pointer_Up(const Engine::Pointer_Data& data) {
    Measure();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->On_Pointer_Up(data.Position);
}

void Screen_Touch::On_Drag(const Engine::Pointer_Data& data) {
    Measure();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->On_Drag(data.Delta);
}

} // namespace Frosting
