/*
 * Works through the sprinkles step one decision per frame: lift the finger, wait for the button,
 * look at it, tap. Nothing more happens once the step reports its items dropped.
 */
#include "game/bot/Drop_Small_Items_Bot.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/steps/Drop_Small_Items.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {
namespace {

Engine::Scene_Object* Sprinkle_Button() {
    UI_Control* ui = Tazu::UI_Control.Get();
    Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    return hud ? hud->Sprinkle_Button.Get() : nullptr;
}

} // namespace

void Drop_Small_Items_Bot::Act(Level_Section& step, Bot_Hands& hands) {
    auto* drop = dynamic_cast<Drop_Small_Items*>(&step);
    if (!drop || drop->Is_Dropped()) return;
    if (hands.Is_Finger_Down()) {
        hands.Release();
        return;
    }
    Engine::Scene_Object* button = Sprinkle_Button();
    if (!button || !button->Is_Active_In_Hierarchy()) {
        // A button that hides again restarts the look from zero.
        Shown_At = -1.0;
        return;
    }
    const double now = hands.Get_Step_Time();
    if (Shown_At < 0.0) Shown_At = now;
    // Seen first at 2.0, the button is tapped from 2.4 on. Shown_At outlives the tap, so a retry
    // doesn't look again.
    if (now - Shown_At < Look_Time) return;
    hands.Tap_Object(*button);
    hands.Wait(Frames_After_Tap);
}

} // namespace Frosting
