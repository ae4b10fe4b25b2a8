/*
 * Shows the end of a level: the earned coins count up beside the player's total, and presses go to
 * the next callback or the photo booth.
 */
#include "game/ui/Level_Completed_Screen.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/ui/Coin_Counter.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Level_Completed_Screen::Declare_Fields(Engine::Field_Table<Level_Completed_Screen>& table) {
    table.Add("Award_Counter", &Level_Completed_Screen::Award_Counter)
        .Add("Coins_Counter", &Level_Completed_Screen::Coins_Counter);
}

void Level_Completed_Screen::Show_Coins(std::int32_t award, std::int32_t coins_after) {
    if (Award_Counter) {
        // Count_To shows a counter's first count at once, so a starting value has to be set for
        // the award to count up.
        Award_Counter->Show_Now(0);
        Award_Counter->Count_To(award);
    }
    if (Coins_Counter) {
        // With 130 coins after an award of 30, the counter starts at 100. The subtraction is done
        // in 64 bits so it cannot overflow, and a negative start becomes 0.
        const std::int64_t before = static_cast<std::int64_t>(coins_after) - award;
        Coins_Counter->Show_Now(static_cast<std::int32_t>(before < 0 ? 0 : before));
        Coins_Counter->Count_To(coins_after);
    }
}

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
