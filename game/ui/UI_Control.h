#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {
class Ui_Text;
}

namespace Frosting {

class Screen_Touch;
class Loading_Screen;
class Home_Screen;
class Game_Screen;
class Level_Completed_Screen;
class Tutorial_Elements;
class Message_Toast;
class Pause_Screen;
class Player_Settings;
class Photo_Booth;

// The main scene's UI: every screen, reached through the registry's UI_Control.
class UI_Control : public Engine::Component {
public:
    Engine::Ref<Frosting::Screen_Touch> Screen_Touch;
    Engine::Ref<Frosting::Loading_Screen> Loading_Screen;
    Engine::Ref<Frosting::Home_Screen> Home_Screen;
    Engine::Ref<Frosting::Game_Screen> Game_Screen;
    Engine::Ref<Frosting::Level_Completed_Screen> Level_Completed_Screen;
    // A coin text of the UI root; nothing writes it (the HUD's own coin text is the one kept current).
    Engine::Ref<Engine::Ui_Text> Coins_Indicator;
    Engine::Ref<Frosting::Tutorial_Elements> Tutorial_Elements;
    // Short messages to the player (e.g. a level that cannot be played); optional.
    Engine::Ref<Frosting::Message_Toast> Message_Toast;
    // The pause panel over a level; optional (without it a level cannot be paused).
    Engine::Ref<Frosting::Pause_Screen> Pause_Screen;
    // The player's sound, haptics and fullscreen choices the settings panel shows; optional.
    Engine::Ref<Frosting::Player_Settings> Player_Settings;
    // Photos of the finished cake; optional.
    Engine::Ref<Frosting::Photo_Booth> Photo_Booth;

    static void Declare_Fields(Engine::Field_Table<UI_Control>& table);

    // Brings every screen's shown values up to date (the HUD's coin text).
    void Update_All();
};

} // namespace Frosting
