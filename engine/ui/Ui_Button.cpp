/*
 * Follows a single press from down to up and decides whether it was a click. The down handler
 * remembers the pointer and may scale the node; release and disable both end in Release_Press,
 * which undoes that.
 */
#include "engine/ui/Ui_Button.h"

#include "engine/core/Scene_Object.h"

namespace Engine {

void Ui_Button::Declare_Fields(Field_Table<Ui_Button>& table) {
    table.Add("Interactable", &Ui_Button::Interactable).Add("Press_Scale", &Ui_Button::Press_Scale);
}

void Ui_Button::On_Pointer_Down(const Pointer_Data& data) {
    if (!Interactable || Pressed) return;
    Pressed = true;
    Pressed_Pointer = data.Pointer_Id;
    if (Press_Scale != 1.0f) {
        Rest_Scale = Get_Node().Get_Local_Scale();
        Get_Node().Set_Local_Scale(Rest_Scale * Press_Scale);
        Scaled = true;
    }
}

void Ui_Button::On_Pointer_Up(const Pointer_Data& data) {
    if (!Pressed || data.Pointer_Id != Pressed_Pointer) return;
    // Comes before the Interactable test so that a button switched off during a press still
    // regains its scale.
    Release_Press();
    if (!Interactable) return;
    // The nearest button above the hit must be this one: a release over a nested button is not ours.
    for (Scene_Object* at = data.Hit_Object; at; at = at->Get_Parent())
        if (Ui_Button* button = at->Get_Component<Ui_Button>(); button && button->Is_Active_And_Enabled()) {
            if (button == this) Clicked.Emit();
            return;
        }
}

void Ui_Button::On_Disable() {
    Release_Press();
}

void Ui_Button::Release_Press() {
    Pressed = false;
    // Without the flag, disabling an unpressed button would overwrite its scale with an old
    // Rest_Scale.
    if (Scaled) Get_Node().Set_Local_Scale(Rest_Scale);
    Scaled = false;
}

} // namespace Engine
