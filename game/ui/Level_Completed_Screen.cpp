#include "game/ui/Level_Completed_Screen.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {

void Level_Completed_Screen::Show(Callback next_callback) {
    Next_Callback = std::move(next_callback);
    Get_Object().Set_Active(true);
}

void Level_Completed_Screen::Hide() {
    Get_Object().Set_Active(false);
}

void Level_Completed_Screen::Next_Clicked() {
    const Callback call = Next_Callback; // the callback may show this screen again with another
    Invoke(call);
}

} // namespace Frosting
