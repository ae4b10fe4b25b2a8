/*
 * Holds the references through which other code reaches the screens, and passes a request for
 * fresh values on to the game screen.
 */
#include "game/ui/UI_Control.h"

#include "engine/ui/Ui_Text.h"
#include "game/play/Screen_Touch.h"
#include "game/services/Player_Settings.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Pause_Screen.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Tutorial_Elements.h"

namespace Frosting {

// The strings are the names content uses, so renaming a member does not rename its field. Code
// that uses a field added without Add_Required must allow for an empty reference, as
// Settings_Panel does with Player_Settings.
void UI_Control::Declare_Fields(Engine::Field_Table<UI_Control>& table) {
    table.Add_Required("Screen_Touch", &UI_Control::Screen_Touch)
        .Add_Required("Loading_Screen", &UI_Control::Loading_Screen)
        .Add_Required("Home_Screen", &UI_Control::Home_Screen)
        .Add_Required("Game_Screen", &UI_Control::Game_Screen)
        .Add_Required("Level_Completed_Screen", &UI_Control::Level_Completed_Screen)
        .Add("Coins_Indicator", &UI_Control::Coins_Indicator)
        .Add("Tutorial_Elements", &UI_Control::Tutorial_Elements)
        .Add("Message_Toast", &UI_Control::Message_Toast)
        .Add("Pause_Screen", &UI_Control::Pause_Screen)
        .Add("Player_Settings", &UI_Control::Player_Settings)
        .Add("Photo_Booth", &UI_Control::Photo_Booth);
}

// Game_Screen is the one screen updated here; without it the call does nothing.
void UI_Control::Update_All() {
    if (Game_Screen) Game_Screen->Update_Screen();
}

} // namespace Frosting
