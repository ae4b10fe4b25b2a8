#pragma once
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/bot/Bot_Strategy.h"
#include "game/steps/Drop_Small_Items.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

// Plays the sprinkles step as a person would: lifts a finger still down from the step before, looks at
// the sprinkle button for a moment once it shows, and taps it. A tap the game did not take (the button
// still shows and nothing fell) is tried again after the wait. Defined here so that its decisions can be
// tested on their own; the registration is in the .cpp.
class Drop_Small_Items_Bot final : public Bot_Strategy {
public:
    static constexpr double Look_Time = 0.4; // game seconds from the button showing to the tap
    static constexpr int Frames_After_Tap = 10;

    void Act(Level_Section& step, Bot_Hands& hands) override {
        auto* drop = dynamic_cast<Drop_Small_Items*>(&step);
        if (!drop || drop->Is_Dropped()) return;
        if (hands.Is_Finger_Down()) {
            hands.Release();
            return;
        }
        Engine::Scene_Object* button = Sprinkle_Button();
        if (!button || !button->Is_Active_In_Hierarchy()) {
            Shown_At = -1.0;
            return;
        }
        const double now = hands.Get_Step_Time();
        if (Shown_At < 0.0) Shown_At = now;
        if (now - Shown_At < Look_Time) return;
        hands.Tap_Object(*button);
        hands.Wait(Frames_After_Tap);
    }

private:
    static Engine::Scene_Object* Sprinkle_Button() {
        UI_Control* ui = Tazu::UI_Control.Get();
        Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
        return hud ? hud->Sprinkle_Button.Get() : nullptr;
    }

    double Shown_At = -1.0; // step time at which the button was first seen showing
};

// Adds the strategy to Bot_Strategy_Registry under the step's type name.
void Register_Drop_Small_Items_Bot();

} // namespace Frosting
