/*
 * Shows three on/off settings as texts and flips them on a press. The panel keeps no copy of the
 * settings: a click writes the opposite of the current value, then Refresh reads all three back,
 * so the texts show what Player_Settings holds and not what was asked for.
 */
#include "game/ui/Settings_Panel.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Text.h"
#include "game/base/Tazu.h"
#include "game/services/Player_Settings.h"
#include "game/ui/UI_Control.h"

namespace Frosting {
namespace {

void Show_State(const Engine::Ref<Engine::Ui_Text>& text, bool on) {
    const char* state = on ? "ON" : "OFF";
    if (text && text->Text != state) text->Text = state; // an unchanged text stays unchanged
}

} // namespace

void Settings_Panel::Declare_Fields(Engine::Field_Table<Settings_Panel>& table) {
    table.Add("Sound_State", &Settings_Panel::Sound_State)
        .Add("Haptics_State", &Settings_Panel::Haptics_State)
        .Add("Fullscreen_State", &Settings_Panel::Fullscreen_State);
}

void Settings_Panel::Show() {
    // Before the object is activated, so the panel does not appear with old texts.
    Refresh();
    Get_Object().Set_Active(true);
}

void Settings_Panel::Hide() {
    Get_Object().Set_Active(false);
}

bool Settings_Panel::Is_Shown() const {
    return Get_Object().Is_Active_In_Hierarchy();
}

// Looked up again on each call. Null when the registry has no UI_Control or its optional
// Player_Settings is unset; a click then changes nothing and the texts stay as they are.
Player_Settings* Settings_Panel::Find_Settings() const {
    const UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Player_Settings.Get() : nullptr;
}

void Settings_Panel::Sound_Clicked() {
    if (Player_Settings* settings = Find_Settings()) settings->Set_Sound_On(!settings->Is_Sound_On());
    Refresh();
}

void Settings_Panel::Haptics_Clicked() {
    if (Player_Settings* settings = Find_Settings()) settings->Set_Haptics_On(!settings->Is_Haptics_On());
    Refresh();
}

void Settings_Panel::Fullscreen_Clicked() {
    if (Player_Settings* settings = Find_Settings()) settings->Set_Fullscreen(!settings->Is_Fullscreen());
    Refresh();
}

void Settings_Panel::Refresh() {
    const Player_Settings* settings = Find_Settings();
    if (!settings) return;
    Show_State(Sound_State, settings->Is_Sound_On());
    Show_State(Haptics_State, settings->Is_Haptics_On());
    Show_State(Fullscreen_State, settings->Is_Fullscreen());
}

} // namespace Frosting
