/*
 * Acts without knowing the step: each frame it taps a shown HUD button, and only when none shows
 * does it press, drag upward or release. Without a UI or game screen it does nothing.
 */
#include "game/bot/Button_Bot.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Button_Bot::Act(Level_Section&, Bot_Hands& hands) {
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    if (!hud) return;
    // The order is the priority: if two buttons show, the earlier one is tapped.
    for (const auto* button : {&hud->Rotate_Button, &hud->Flow_Button, &hud->Next_Button,
                               &hud->Sprinkle_Button, &hud->Dip_Button, &hud->Pop_Button})
        if (const Engine::Scene_Object* shown = button->Get(); shown && shown->Is_Active_In_Hierarchy()) {
            // Lifts a dragging finger first; the tap waits for a later call.
            if (hands.Is_Finger_Down()) return hands.Release();
            return hands.Tap_Object(*shown);
        }

    // A drag of a fifth of the surface's height over 30 frames from below its centre.
    const float height = hands.Get_Pixels_Per_Unit() * 10.0f;
    if (height <= 0.0f) return;
    ++Gesture_Frame;
    if (!hands.Is_Finger_Down())
        return hands.Press(hands.Plate_To_Window({0.0f, 0.0f}) + glm::vec2(0.0f, -height * 0.2f));
    if (Gesture_Frame % 40 < 30) {
        // Aims anew from the finger's present spot, 1/150 of the height up: 10 pixels on a surface
        // 1500 high.
        hands.Move_Towards(hands.Get_Finger_At() + glm::vec2(0.0f, height * 0.2f / 30.0f));
        return;
    }
    hands.Release();
    hands.Wait(Settle_Frames);
}

} // namespace Frosting
