#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/ui/Screen_Callback.h"

#include <cstdint>
#include <string>

namespace Engine {
class Ui_Text;
}

namespace Frosting {

class Progress_Bar;

// The in-level HUD: the coin text, six action buttons and the progress bar. Showing or hiding the HUD
// leaves each button's own state and callback as they are. A button keeps its last callback until it
// is shown again with another; its press invokes the callback first and then hides the button, so a
// callback that shows the button again is undone.
class Game_Screen : public Engine::Component, public Screen_0_Callback {
public:
    Engine::Ref<Engine::Ui_Text> Coins_Indicator;
    Engine::Ref<Engine::Scene_Object> Rotate_Button;
    Engine::Ref<Engine::Scene_Object> Flow_Button;
    Engine::Ref<Engine::Scene_Object> Next_Button;
    Engine::Ref<Engine::Scene_Object> Sprinkle_Button;
    Engine::Ref<Engine::Scene_Object> Dip_Button;
    Engine::Ref<Engine::Scene_Object> Pop_Button;
    Engine::Ref<Frosting::Progress_Bar> Progress_Bar;
    // The pause button (optional): shown with the HUD; its press invokes the pause callback and the
    // button stays.
    Engine::Ref<Engine::Scene_Object> Pause_Button;
    // "Level N": the level counter plus one (optional).
    Engine::Ref<Engine::Ui_Text> Level_Text;

    static void Declare_Fields(Engine::Field_Table<Game_Screen>& table);

    void Show() override;
    void Hide() override;

    void Show_Rotate_Button(Callback callback);
    void Hide_Rotate_Button();
    void Rotate_Button_Clicked();

    void Show_Flow_Button(Callback callback);
    void Hide_Flow_Button();
    void Flow_Button_Clicked();

    void Show_Next_Button(Callback callback);
    void Hide_Next_Button();
    void Next_Button_Clicked();

    void Show_Sprinkle_Button(Callback callback);
    void Hide_Sprinkle_Button();
    void Sprinkle_Button_Clicked();

    void Show_Dip_Button(Callback callback);
    void Hide_Dip_Button();
    void Dip_Button_Clicked();

    void Show_Pop_Button(Callback callback);
    void Hide_Pop_Button();
    void Pop_Button_Clicked();

    void Set_Pause_Callback(Callback callback) { Pause_Clicked_Callback = std::move(callback); }
    void Pause_Button_Clicked();

    // The coin text shows the registry's Game_Control.Coins in plain decimal digits, the level text
    // "Level N" with N the level counter plus one. Showing the HUD brings both up to date.
    void Update_Screen();
    // "Level N" for a level counter: N is the counter plus one (the first level is "Level 1").
    static std::string Level_Name(std::int32_t level_index);

private:
    Callback Rotate_Clicked_Callback;
    Callback Flow_Clicked_Callback;
    Callback Next_Clicked_Callback;
    Callback Sprinkle_Clicked_Callback;
    Callback Dip_Clicked_Callback;
    Callback Pop_Clicked_Callback;
    Callback Pause_Clicked_Callback;
};

} // namespace Frosting
