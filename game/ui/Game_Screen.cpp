/*
 * Drives the in-level HUD: two texts taken from the game state and six action buttons that share
 * one cycle. A button's show call stores the callback in that button's slot and activates its
 * object; the press runs the callback and deactivates the object. The file-local helpers hold this
 * cycle, so the members only pair a button with its slot. The pause press only runs its callback.
 * The texts follow the game state when Update_Screen runs, so a change made while the HUD is up
 * needs another call.
 */
#include "game/ui/Game_Screen.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Text.h"
#include "game/base/Game_State.h"
#include "game/base/Tazu.h"
#include "game/ui/Coin_Counter.h"
#include "game/ui/Progress_Bar.h"

#include <string>

namespace Frosting {
namespace {

// The slot is filled before the button can be seen, so a press never meets the previous callback.
// It is filled even when the button reference is empty.
void Show_Button(const Engine::Ref<Engine::Scene_Object>& button, Callback& slot, Callback callback) {
    slot = std::move(callback);
    if (button) button->Set_Active(true);
}

void Hide_Button(const Engine::Ref<Engine::Scene_Object>& button) {
    if (button) button->Set_Active(false);
}

// The callback runs first, then the button goes: a callback that shows the button again is undone.
void Click_Button(const Engine::Ref<Engine::Scene_Object>& button, const Callback& slot) {
    const Callback call = slot; // the callback may store another in the same slot
    Invoke(call);
    Hide_Button(button);
}

} // namespace

void Game_Screen::Declare_Fields(Engine::Field_Table<Game_Screen>& table) {
    table.Add("Coins_Indicator", &Game_Screen::Coins_Indicator)
        .Add("Rotate_Button", &Game_Screen::Rotate_Button)
        .Add("Flow_Button", &Game_Screen::Flow_Button)
        .Add("Next_Button", &Game_Screen::Next_Button)
        .Add("Sprinkle_Button", &Game_Screen::Sprinkle_Button)
        .Add("Dip_Button", &Game_Screen::Dip_Button)
        .Add("Pop_Button", &Game_Screen::Pop_Button)
        .Add("Progress_Bar", &Game_Screen::Progress_Bar)
        .Add("Pause_Button", &Game_Screen::Pause_Button)
        .Add("Level_Text", &Game_Screen::Level_Text);
}

void Game_Screen::Show() {
    // Done before activation, so the HUD does not appear with the last level's number.
    Update_Screen();
    Get_Object().Set_Active(true);
}
void Game_Screen::Hide() {
    Get_Object().Set_Active(false);
}

void Game_Screen::Show_Rotate_Button(Callback callback) {
    Show_Button(Rotate_Button, Rotate_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Rotate_Button() {
    Hide_Button(Rotate_Button);
}
void Game_Screen::Rotate_Button_Clicked() {
    Click_Button(Rotate_Button, Rotate_Clicked_Callback);
}

void Game_Screen::Show_Flow_Button(Callback callback) {
    Show_Button(Flow_Button, Flow_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Flow_Button() {
    Hide_Button(Flow_Button);
}
void Game_Screen::Flow_Button_Clicked() {
    Click_Button(Flow_Button, Flow_Clicked_Callback);
}

void Game_Screen::Show_Next_Button(Callback callback) {
    Show_Button(Next_Button, Next_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Next_Button() {
    Hide_Button(Next_Button);
}
void Game_Screen::Next_Button_Clicked() {
    Click_Button(Next_Button, Next_Clicked_Callback);
}

void Game_Screen::Show_Sprinkle_Button(Callback callback) {
    Show_Button(Sprinkle_Button, Sprinkle_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Sprinkle_Button() {
    Hide_Button(Sprinkle_Button);
}
void Game_Screen::Sprinkle_Button_Clicked() {
    Click_Button(Sprinkle_Button, Sprinkle_Clicked_Callback);
}

void Game_Screen::Show_Dip_Button(Callback callback) {
    Show_Button(Dip_Button, Dip_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Dip_Button() {
    Hide_Button(Dip_Button);
}
void Game_Screen::Dip_Button_Clicked() {
    Click_Button(Dip_Button, Dip_Clicked_Callback);
}

void Game_Screen::Show_Pop_Button(Callback callback) {
    Show_Button(Pop_Button, Pop_Clicked_Callback, std::move(callback));
}
void Game_Screen::Hide_Pop_Button() {
    Hide_Button(Pop_Button);
}
void Game_Screen::Pop_Button_Clicked() {
    Click_Button(Pop_Button, Pop_Clicked_Callback);
}

void Game_Screen::Pause_Button_Clicked() {
    // A copy is run because the callback may call Set_Pause_Callback, which would replace the
    // function while it is executing.
    const Callback call = Pause_Clicked_Callback;
    Invoke(call);
}

std::string Game_Screen::Level_Name(std::int32_t level_index) {
    // The index is widened before one is added: 0 gives "Level 1" and 2147483647 gives "Level
    // 2147483648".
    return "Level " + std::to_string(static_cast<std::int64_t>(level_index) + 1); // no overflow at the top
}

void Game_Screen::Update_Screen() {
    const Game_State* game = Tazu::Game_State.Get();
    // Without a game state both texts keep what they last showed.
    if (!game) return;
    // With a counter showing 120, a total of 150 is counted up, while 100 appears at once.
    if (Coins_Indicator) {
        // A counter beside the text counts a gain up; without one the text jumps.
        if (auto* counter = Coins_Indicator->Get_Object().Get_Component<Coin_Counter>())
            counter->Count_To(game->Get_Coins());
        else
            Coins_Indicator->Text = std::to_string(game->Get_Coins());
    }
    if (Level_Text) Level_Text->Text = Level_Name(game->Get_Current_Level_Index());
}

} // namespace Frosting
