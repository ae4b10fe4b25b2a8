/*
 * Links a button to the free decorating screen it sits under: content sets its fields, a press
 * climbs the object tree to the nearest Free_Mode_Screen, and that screen answers through
 * Set_Selected, which switches the mark.
 */
#include "game/ui/Free_Mode_Button.h"

#include "engine/core/Scene_Object.h"
#include "game/ui/Free_Mode_Screen.h"

namespace Frosting {

void Free_Mode_Button::Declare_Fields(Engine::Field_Table<Free_Mode_Button>& table) {
    table
        .Add_Enum("Action", &Free_Mode_Button::Action,
                  {{"Tool", e_Free_Action::Tool},
                   {"Color", e_Free_Action::Color},
                   {"Turn", e_Free_Action::Turn},
                   {"Spin", e_Free_Action::Spin},
                   {"Tilt", e_Free_Action::Tilt},
                   {"Sprinkles", e_Free_Action::Sprinkles},
                   {"Topping", e_Free_Action::Topping},
                   {"Clear", e_Free_Action::Clear},
                   {"Photo", e_Free_Action::Photo},
                   {"Home", e_Free_Action::Home}})
        .Add_In_Range("Index", &Free_Mode_Button::Index, 0, 63)
        .Add("Color", &Free_Mode_Button::Color)
        .Add("Selected_Mark", &Free_Mode_Button::Selected_Mark);
}

void Free_Mode_Button::Clicked() {
    // The climb starts at the button's own object and ends at the first screen found, so one press
    // reaches one screen; with no screen above, the press does nothing.
    for (Engine::Scene_Object* object = &Get_Object(); object; object = object->Get_Parent())
        if (Free_Mode_Screen* screen = object->Get_Component<Free_Mode_Screen>()) {
            screen->Button_Clicked(*this);
            return;
        }
}

void Free_Mode_Button::Set_Selected(bool selected) {
    if (Selected_Mark) Selected_Mark->Set_Active(selected);
}

} // namespace Frosting
