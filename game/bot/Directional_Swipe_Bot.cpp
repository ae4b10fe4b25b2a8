/*
 * Gives Swipe_Bot the HUD's flow button while it is active in the hierarchy, and null when the UI,
 * the game screen or the button is missing or hidden.
 */
#include "game/bot/Directional_Swipe_Bot.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

const Engine::Scene_Object* Directional_Swipe_Bot::Shown_Button() const {
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    const Engine::Scene_Object* button = hud ? hud->Flow_Button.Get() : nullptr;
    return button && button->Is_Active_In_Hierarchy() ? button : nullptr;
}

} // namespace Frosting
