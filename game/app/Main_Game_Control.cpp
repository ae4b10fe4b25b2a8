/*
 * Publishes the controllers wired in the scene through the Tazu registry, starts the loader
 * section, and turns the Escape key into a step back. On_Create has to run before other code reads
 * Tazu, and On_Start relies on the Section_Control reference written there. On_Update passes fresh
 * Escape presses to Back_Pressed, which tries free mode, then the level, then the home screen, and
 * stops at the first that takes the press.
 */
#include "game/app/Main_Game_Control.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/app/Free_Mode_Section.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Section.h"
#include "game/app/Section_Control.h"
#include "game/base/Settings.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/services/Analytics_Control.h"
#include "game/services/Audio_Control.h"
#include "game/services/Monetization_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Home_Screen.h"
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
    // Goes through the link function so that Tazu::Game_State is set to the same object.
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

void Main_Game_Control::On_Update() {
    const Engine::Platform* platform = Get_Runtime().Find_Service<Engine::Platform>();
    if (!platform) return;
    // Repeats are dropped because a held Escape would otherwise pause and resume the level in
    // turn.
    for (const Engine::Platform_Event& event : platform->Get_Frame_Events())
        if (event.Kind == Engine::e_Platform_Event_Kind::Key_Down && event.Key == Engine::e_Key::Escape &&
            !event.Repeat)
            Back_Pressed();
}

void Main_Game_Control::Back_Pressed() {
    // The field is optional and typed as the base Section, so the cast gives null both when it is
    // unset and when another kind of section is wired in.
    if (auto* free_mode = dynamic_cast<Free_Mode_Section*>(Tazu::Section_Control->Free_Mode_Section.Get());
        free_mode && free_mode->Is_Active()) {
        free_mode->Leave_To_Home();
        return;
    }
    if (auto* game = dynamic_cast<Game_Section*>(Tazu::Section_Control->Game_Section.Get())) {
        // Paused is tested before Playing, so a press during a pause resumes the level even if
        // Playing is still set.
        if (game->Is_Paused()) {
            game->Resume();
            return;
        }
        if (Tazu::Game_Control->Playing) {
            game->Pause();
            return;
        }
    }
    Home_Screen* home = Tazu::UI_Control->Home_Screen.Get();
    if (!home || !home->Get_Object().Is_Active_Self()) return;
    // With the settings panel open, the first press closes it, the second asks and the third
    // quits.
    if (home->Is_Asking_Quit())
        home->Quit_Confirmed();
    else if (!home->Close_Panel()) // an open settings panel closes first
        home->Ask_Quit();
}

void Main_Game_Control::Start_Game() {
    Tazu::Section_Control->Loader_Section->Start_Section();
}

} // namespace Frosting
