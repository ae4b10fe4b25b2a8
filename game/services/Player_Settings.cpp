#include "game/services/Player_Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage_Service.h"
#include "game/base/Tazu.h"
#include "game/services/Audio_Control.h"

namespace Frosting {

void Player_Settings::On_Create() {
    if (auto* storage = Get_Runtime().Find_Service<Engine::Storage_Service>()) {
        const Engine::Key_Value_Store& store = storage->Store;
        // Anything but 0 counts as on: a missing key keeps the default (sound and haptics on).
        Sound_On = store.Get_Int(Sound_Key, 1) != 0;
        Haptics_On = store.Get_Int(Haptics_Key, 1) != 0;
        Fullscreen = store.Get_Int(Fullscreen_Key, 0) != 0;
    }
    Apply_Sound_And_Haptics();
    if (Fullscreen) Apply_Fullscreen();
}

void Player_Settings::On_Update() {
    const auto* platform = Get_Runtime().Find_Service<Engine::Platform>();
    if (!platform) return;
    for (const Engine::Platform_Event& event : platform->Get_Frame_Events())
        if (event.Kind == Engine::e_Platform_Event_Kind::Key_Down && event.Key == Engine::e_Key::F11 &&
            !event.Repeat)
            Set_Fullscreen(!Fullscreen); // the window has toggled already: applying it changes nothing
}

void Player_Settings::Set_Sound_On(bool on) {
    Sound_On = on;
    Store(Sound_Key, on);
    Apply_Sound_And_Haptics();
}

void Player_Settings::Set_Haptics_On(bool on) {
    Haptics_On = on;
    Store(Haptics_Key, on);
    Apply_Sound_And_Haptics();
}

void Player_Settings::Set_Fullscreen(bool on) {
    Fullscreen = on;
    Store(Fullscreen_Key, on);
    Apply_Fullscreen();
}

void Player_Settings::Apply_Sound_And_Haptics() {
    Audio_Control* audio = Tazu::Audio_Control.Get();
    if (!audio) return;
    audio->Set_Sound_On(Sound_On);
    audio->Set_Haptics_On(Haptics_On);
}

// Headless there is no real window to make fullscreen: the choice is kept and applied where there is.
void Player_Settings::Apply_Fullscreen() {
    auto* platform = Get_Runtime().Find_Service<Engine::Platform>();
    if (!platform || !platform->Is_Open() || platform->Get_Window().Is_Headless()) return;
    if (platform->Get_Window().Is_Fullscreen() != Fullscreen)
        platform->Get_Window().Set_Fullscreen(Fullscreen);
}

void Player_Settings::Store(const char* key, bool value) {
    auto* storage = Get_Runtime().Find_Service<Engine::Storage_Service>();
    if (!storage) {
        Engine::Log_Error(std::string("No save store: setting \"") + key + "\" not saved");
        return;
    }
    Engine::Write_Group group(storage->Store);
    storage->Store.Set_Int(key, value ? 1 : 0);
    group.Commit(); // a failed commit has logged its error
}

} // namespace Frosting
