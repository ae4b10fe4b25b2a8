#include "game/ui/Level_Completed_Screen.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/UI_Control.h"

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

void Level_Completed_Screen::Photo_Clicked() {
    if (UI_Control* ui = Tazu::UI_Control.Get())
        if (Photo_Booth* booth = ui->Photo_Booth.Get()) booth->Take_Photo();
}

} // namespace Frosting
