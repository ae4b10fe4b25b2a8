/*
 * Connects the home screen's buttons to the other sections: a click hides the home screen first
 * and then starts the chosen section, while quit goes to the runtime.
 */
#include "game/app/Home_Section.h"

#include "engine/core/Runtime.h"

#include "game/app/Section_Control.h"
#include "game/base/Tazu.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Home_Section::Start_Section() {
    Tazu::UI_Control->Home_Screen->Set_Quit_Callback([this] { Get_Runtime().Request_Quit(); });
    Tazu::UI_Control->Home_Screen->Set_Free_Mode_Callback([this] { On_Free_Mode_Clicked(); });
    Tazu::UI_Control->Home_Screen->Show([this] { On_Play_Clicked(); });
    Tazu::Camera_Control->Set_Home_Camera();
}

void Home_Section::End_Section() {
    Tazu::UI_Control->Home_Screen->Hide();
}

void Home_Section::On_Free_Mode_Clicked() {
    Section* free_mode = Tazu::Section_Control->Free_Mode_Section.Get();
    // Checked before End_Section, so that without a free mode section the click does nothing and
    // the home screen stays up.
    if (!free_mode) return;
    End_Section();
    free_mode->Start_Section();
}

void Home_Section::On_Play_Clicked() {
    End_Section();
    Tazu::Section_Control->Game_Section->Start_Section();
}

} // namespace Frosting
