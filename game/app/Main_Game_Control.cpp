#include "game/app/Main_Game_Control.h"

#include "game/app/Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Settings.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/services/Analytics_Control.h"
#include "game/services/Audio_Control.h"
#include "game/services/Monetization_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Main_Game_Control::Declare_Fields(Engine::Field_Table<Main_Game_Control>& table) {
    table.Add_Required("UI_Control", &Main_Game_Control::UI_Control)
        .Add_Required("Input_Control", &Main_Game_Control::Input_Control)
        .Add_Required("Audio_Control", &Main_Game_Control::Audio_Control)
        .Add_Required("Section_Control", &Main_Game_Control::Section_Control)
        .Add_Required("Game_Control", &Main_Game_Control::Game_Control)
        .Add_Required("Camera_Control", &Main_Game_Control::Camera_Control)
        .Add_Required("Game_Elements", &Main_Game_Control::Game_Elements)
        .Add_Required("Settings", &Main_Game_Control::Settings)
        .Add_Required("Analytics_Control", &Main_Game_Control::Analytics_Control)
        .Add_Required("Monetization_Control", &Main_Game_Control::Monetization_Control);
}

void Main_Game_Control::On_Create() {
    Tazu::Main_Game_Control = this;
    Tazu::UI_Control = UI_Control;
    Tazu::Input_Control = Input_Control;
    Tazu::Section_Control = Section_Control;
    Tazu::Link_Game_Control(Game_Control);
    Tazu::Camera_Control = Camera_Control;
    Tazu::Audio_Control = Audio_Control;
    Tazu::Analytics_Control = Analytics_Control;
    Tazu::Monetization_Control = Monetization_Control;
    Tazu::Settings = Settings;
    Tazu::Game_Elements = Game_Elements;
    Tazu::Screen_Touch = UI_Control ? UI_Control->Screen_Touch : nullptr;
}

void Main_Game_Control::On_Start() {
    Start_Game();
}

void Main_Game_Control::Start_Game() {
    Tazu::Section_Control->Loader_Section->Start_Section();
}

} // namespace Frosting
