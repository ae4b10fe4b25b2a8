#pragma once
#include "engine/core/Component.h"

namespace Frosting {

// The player's own choices: sound, haptics and fullscreen. Stored in the runtime's store under keys of
// their own (the game's save keys are left alone), each written as it changes; loaded and applied when
// created, and applied at once on every change: sound and haptics through the registry's Audio_Control
// (which passes haptics on to the haptics service), fullscreen to the platform's window. F11 (which the
// platform answers by toggling the window) toggles the stored fullscreen choice with it.
class Player_Settings : public Engine::Component {
public:
    static constexpr const char* Sound_Key = "Settings_Sound_On";
    static constexpr const char* Haptics_Key = "Settings_Haptics_On";
    static constexpr const char* Fullscreen_Key = "Settings_Fullscreen";

    bool Is_Sound_On() const { return Sound_On; }
    bool Is_Haptics_On() const { return Haptics_On; }
    bool Is_Fullscreen() const { return Fullscreen; }

    void Set_Sound_On(bool on);
    void Set_Haptics_On(bool on);
    void Set_Fullscreen(bool on);

protected:
    void On_Create() override;
    void On_Update() override;

private:
    void Apply_Sound_And_Haptics();
    void Apply_Fullscreen();
    void Store(const char* key, bool value);

    bool Sound_On = true;
    bool Haptics_On = true;
    bool Fullscreen = false;
};

} // namespace Frosting
