#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Pointer_Data.h"

namespace Frosting {

// The full-screen touch surface: a UI element (with a raycast-target graphic and a Rect_Layout) whose
// pointer-down, pointer-up and drag events go to the registry's Input_Control unchanged, with no
// scaling and no pointer filtering.
//
// Height is the surface's height in window pixels, the unit of the events, so a drag over the whole
// surface is always 10 scene units (Input_Control::To_Scene_Units). It is measured when the component is
// created and again whenever the surface's size changes (a desktop window can be resized): every frame
// and before each event is passed on.
class Screen_Touch : public Engine::Component,
                     public Engine::Pointer_Down_Handler,
                     public Engine::Pointer_Up_Handler,
                     public Engine::Drag_Handler {
public:
    static void Declare_Fields(Engine::Field_Table<Screen_Touch>& table);

    float Get_Height() const { return Height; }
    float Get_Inv_Height() const { return Inv_Height; } // 0 while the surface has no height

    void On_Pointer_Down(const Engine::Pointer_Data& data) override;
    void On_Pointer_Up(const Engine::Pointer_Data& data) override;
    void On_Drag(const Engine::Pointer_Data& data) override;

protected:
    void On_Create() override;
    void On_Update() override;

private:
    void Measure();

    float Height = 0.0f;
    float Inv_Height = 0.0f;
};

} // namespace Frosting
