#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {
class Ui_Text;
}

namespace Frosting {

class Player_Settings;

// The settings panel of the home screen: sound, haptics and fullscreen switches, each showing its state
// ("ON" / "OFF") and changing the player's settings (the registry's UI_Control.Player_Settings) on a
// press, and a close button.
class Settings_Panel : public Engine::Component {
public:
    Engine::Ref<Engine::Ui_Text> Sound_State;
    Engine::Ref<Engine::Ui_Text> Haptics_State;
    Engine::Ref<Engine::Ui_Text> Fullscreen_State;

    static void Declare_Fields(Engine::Field_Table<Settings_Panel>& table);

    void Show();
    void Hide();
    bool Is_Shown() const;

    void Sound_Clicked();
    void Haptics_Clicked();
    void Fullscreen_Clicked();
    void Close_Clicked() { Hide(); }

protected:
    // Keeps the switches true to the settings while shown (F11 changes fullscreen under the panel).
    void On_Update() override { Refresh(); }

private:
    Frosting::Player_Settings* Find_Settings() const;
    void Refresh();
};

} // namespace Frosting
