/*
 * Chains the start-up steps: show, load, then a routine that waits, hides the screen and hands
 * over to the home section.
 */
#include "game/app/Loader_Section.h"

#include "game/app/Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Tazu.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Loader_Section::Start_Section() {
    Tazu::UI_Control->Loading_Screen->Show(0.0f); // opaque at once, whatever Start_Black says
    Tazu::Game_Control->Load_Game_State();
    // Ending only launches the routine, so Start_Section returns before the home section has
    // begun.
    End_Section();
}

void Loader_Section::End_Section() {
    Start_Routine(Hide_Loader());
}

Engine::Routine Loader_Section::Hide_Loader() {
    co_await Engine::Wait_Seconds{Hide_Delay};
    Tazu::UI_Control->Loading_Screen->Hide();
    Tazu::Section_Control->Home_Section->Start_Section();
}

} // namespace Frosting
