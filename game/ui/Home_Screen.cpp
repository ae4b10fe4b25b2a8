/*
 * Runs the home screen: Show resets its panels and level text, and the presses go to callbacks
 * held for play, free mode and quit. Ask_Quit opens the question that leads to the quit callback,
 * and Close_Panel steps back out of whatever is open.
 */
#include "game/ui/Home_Screen.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Text.h"
#include "game/base/Game_State.h"
#include "game/base/Tazu.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Photo_Gallery.h"
#include "game/ui/Settings_Panel.h"

namespace Frosting {

void Home_Screen::Declare_Fields(Engine::Field_Table<Home_Screen>& table) {
    table.Add("Quit_Panel", &Home_Screen::Quit_Panel)
        .Add("Settings_Panel", &Home_Screen::Settings_Panel)
        .Add("Level_Text", &Home_Screen::Level_Text)
        .Add("Gallery", &Home_Screen::Gallery);
}

void Home_Screen::Show(Callback play_callback) {
    Play_Callback = std::move(play_callback);
    // Panels are closed while the screen is still inactive, so one left open earlier does not
    // reappear with it.
    if (Quit_Panel) Quit_Panel->Set_Active(false);
    if (Settings_Panel) Settings_Panel->Hide();
    if (Gallery) Gallery->Hide();
    if (const Game_State* game = Tazu::Game_State.Get(); game && Level_Text)
        Level_Text->Text = Game_Screen::Level_Name(game->Get_Current_Level_Index());
    Get_Object().Set_Active(true);
}

void Home_Screen::Hide() {
    if (Quit_Panel) Quit_Panel->Set_Active(false);
    Get_Object().Set_Active(false);
}

void Home_Screen::Play_Button_Clicked() {
    const Callback call = Play_Callback; // the callback may show this screen again with another
    Invoke(call);
}

void Home_Screen::Free_Mode_Clicked() {
    const Callback call = Free_Mode_Callback; // the callback may show this screen again with another
    Invoke(call);
}

void Home_Screen::Ask_Quit() {
    if (Quit_Panel) Quit_Panel->Set_Active(true);
}

bool Home_Screen::Is_Asking_Quit() const {
    // This reads the panel's own flag, not whether its parents are active, so Hide clears it to
    // keep a hidden screen from still counting as asking.
    return Quit_Panel && Quit_Panel->Is_Active_Self();
}

void Home_Screen::Quit_Confirmed() {
    const Callback call = Quit_Callback;
    Invoke(call);
}

void Home_Screen::Quit_Cancelled() {
    if (Quit_Panel) Quit_Panel->Set_Active(false);
}

void Home_Screen::Settings_Clicked() {
    if (Settings_Panel) Settings_Panel->Show();
}

// Closes one thing per call: with the question open over the settings, the first call closes the
// question and the second the settings.
bool Home_Screen::Close_Panel() {
    if (Is_Asking_Quit()) {
        Quit_Cancelled();
        return true;
    }
    if (Settings_Panel && Settings_Panel->Is_Shown()) {
        Settings_Panel->Hide();
        return true;
    }
    if (Gallery && Gallery->Back()) return true;
    return false;
}

} // namespace Frosting
