/*
 * Forwards a pointer press to Button_Event, whose listeners run before On_Pointer_Down returns.
 */
#include "game/ui/Tap_Button.h"

namespace Frosting {

void Tap_Button::Declare_Fields(Engine::Field_Table<Tap_Button>& table) {
    table.Add("Button_Event", &Tap_Button::Button_Event);
}

void Tap_Button::On_Pointer_Down(const Engine::Pointer_Data&) {
    Button_Event.Invoke();
}

} // namespace Frosting
