/*
 * Shows the screen that follows a level and hands it a callback; nothing is finished in
 * Game_Control until that callback runs, which then closes the screen and starts the home section.
 */
#include "game/app/Level_Complete_Section.h"

#include "game/app/Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Tazu.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Level_Complete_Section::Start_Section() {
    Tazu::Camera_Control->Set_Hero_Camera(); // the finished cake on show, framed by the screen
    Tazu::UI_Control->Level_Completed_Screen->Show([this] { Next_Clicked(); });
    const Game_Control& game = *Tazu::Game_Control;
    Tazu::UI_Control->Level_Completed_Screen->Show_Coins(game.Current_Level_Coins, game.Coins);
}

void Level_Complete_Section::End_Section() {
    Tazu::UI_Control->Level_Completed_Screen->Hide();
}

void Level_Complete_Section::Next_Clicked() {
    // Finishing comes before the home section starts, so home opens on the state this call leaves.
    Tazu::Game_Control->Finish_Current_Level();
    End_Section();
    Tazu::Section_Control->Home_Section->Start_Section();
}

} // namespace Frosting
