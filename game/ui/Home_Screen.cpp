#include "game/ui/Home_Screen.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {

void Home_Screen::Show(Callback play_callback) {
    Play_Callback = std::move(play_callback);
    Get_Object().Set_Active(true);
}

void Home_Screen::Hide() {
    Get_Object().Set_Active(false);
}

void Home_Screen::Play_Button_Clicked() {
    const Callback call = Play_Callback; // the callback may show this screen again with another
    Invoke(call);
}

} // namespace Frosting
