/*
 * Passes presses to the handler given to Show and marks the chosen buttons, which are looked up
 * again on each marking instead of being kept in a list.
 */
#include "game/ui/Free_Mode_Screen.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {

void Free_Mode_Screen::Show(Action_Handler handler) {
    Handler = std::move(handler);
    Get_Object().Set_Active(true);
}

void Free_Mode_Screen::Hide() {
    Get_Object().Set_Active(false);
}

void Free_Mode_Screen::Button_Clicked(const Free_Mode_Button& button) {
    // Hide leaves Handler stored, so this check is what drops a press arriving while the screen or
    // a parent is inactive.
    if (!Get_Object().Is_Active_In_Hierarchy()) return;
    const Action_Handler call = Handler; // the handler may hide this screen and show it with another
    if (call) call(button);
}

void Free_Mode_Screen::Mark_Chosen_Tool(int index) {
    for (Free_Mode_Button* button : Get_Object().Get_Components_In_Children<Free_Mode_Button>(true))
        if (button->Action == e_Free_Action::Tool) button->Set_Selected(button->Index == index);
}

// Buttons with an equal colour are all marked; a colour that no button has leaves every colour
// button unmarked.
void Free_Mode_Screen::Mark_Chosen_Color(const Engine::Color& color) {
    for (Free_Mode_Button* button : Get_Object().Get_Components_In_Children<Free_Mode_Button>(true))
        if (button->Action == e_Free_Action::Color) button->Set_Selected(button->Color == color);
}

void Free_Mode_Screen::Mark_Turning(bool turning) {
    for (Free_Mode_Button* button : Get_Object().Get_Components_In_Children<Free_Mode_Button>(true))
        if (button->Action == e_Free_Action::Turn) button->Set_Selected(turning);
}

} // namespace Frosting
