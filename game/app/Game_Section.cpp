/*
 * Takes the player from the home screen through a level and on to the next section. Start_Section
 * switches input off, waits and asks Game_Control for the level; one of the callbacks passed there
 * then continues to play, completion or home. End_Section ends a pause and hides the game screen
 * but leaves input alone, so each caller sets input itself.
 */
#include "game/app/Game_Section.h"

#include "engine/core/Runtime.h"

#include "game/app/Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Pause_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Game_Section::Start_Section() {
    Start_Routine(Level_Start_Sequence());
}

Engine::Routine Game_Section::Level_Start_Sequence() {
    Tazu::Input_Control->Disable_Input();
    co_await Engine::Wait_Seconds{Tazu::UI_Control->Loading_Screen->Fade_Duration};
    Tazu::Game_Control->Start_Level([this] { On_Level_Ready(); }, [this] { On_Level_Completed(); },
                                    [this] { On_Level_Unplayable(); });
}

void Game_Section::End_Section() {
    Unpause();
    Tazu::UI_Control->Game_Screen->Hide();
}

void Game_Section::On_Level_Ready() {
    Tazu::Camera_Control->Set_Game_Camera();
    Tazu::UI_Control->Game_Screen->Set_Pause_Callback([this] { Pause(); });
    Tazu::UI_Control->Game_Screen->Show();
    Tazu::Input_Control->Enable_Input();
    // Comes last, so that pointer events reach the level only once the camera, the screen and
    // input are in place.
    Tazu::Game_Control->Play_Level();
}

void Game_Section::On_Level_Unplayable() {
    End_Section();
    if (Message_Toast* toast = Tazu::UI_Control->Message_Toast.Get())
        toast->Show_Message("Sorry, this cake could not be made.");
    Tazu::Input_Control->Enable_Input();
    Tazu::Section_Control->Home_Section->Start_Section();
}

void Game_Section::On_Level_Completed() {
    Tazu::Input_Control->Disable_Input();
    End_Section();
    Tazu::Section_Control->Level_Complete_Section->Start_Section();
}

void Game_Section::Pause() {
    Pause_Screen* panel = Tazu::UI_Control->Pause_Screen.Get();
    if (Paused || !panel || !Tazu::Game_Control->Playing) return;
    Paused = true;
    Engine::Frame_Time& time = Get_Runtime().Get_Time();
    // Saved rather than assumed to be 1, so that Unpause restores whatever speed was running. The
    // Paused test above keeps a second call from saving 0 here.
    Time_Scale_Before_Pause = time.Time_Scale;
    time.Time_Scale = 0.0f;
    Tazu::Input_Control->Disable_Input();
    panel->Show([this] { Resume(); }, [this] { Restart_Level(); }, [this] { Leave_To_Home(); });
}

void Game_Section::Unpause() {
    if (!Paused) return;
    Paused = false;
    Get_Runtime().Get_Time().Time_Scale = Time_Scale_Before_Pause;
    if (Pause_Screen* panel = Tazu::UI_Control->Pause_Screen.Get()) panel->Hide();
}

void Game_Section::Resume() {
    if (!Paused) return;
    Unpause();
    Tazu::Input_Control->Enable_Input();
}

void Game_Section::Restart_Level() {
    // Must come before Start_Section: it restores the time scale, and the wait in
    // Level_Start_Sequence follows game time, which stands still during a pause.
    End_Section();
    Tazu::Game_Control->Abandon_Level();
    Start_Section(); // input stays off until the level is ready again
}

void Game_Section::Leave_To_Home() {
    End_Section();
    // Drops the level's callbacks before the home screen starts, so a late report from the level
    // cannot move the player to another section.
    Tazu::Game_Control->Abandon_Level();
    Tazu::Input_Control->Enable_Input();
    Tazu::Section_Control->Home_Section->Start_Section();
}

} // namespace Frosting
