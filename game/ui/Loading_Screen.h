#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/ui/Screen_Callback.h"

namespace Engine {
class Ui_Image;
}

namespace Frosting {

// The full-screen fade screen. It is never deactivated: shown, it is opaque and (with Prevent_Touch)
// swallows touches; hidden, it is transparent and lets them through. Its fades are the UI's cross-fade
// of the displayed opacity: game time, from the current opacity, a new fade replacing a running one.
class Loading_Screen : public Engine::Component, public Screen_0_Callback {
public:
    bool Start_Black = false;    // opaque from creation
    float Fade_Duration = 0.25f; // seconds of Show() and Hide(); also the game section's level-start wait
    bool Prevent_Touch = true;   // a shown screen blocks touches to everything beneath it

    static void Declare_Fields(Engine::Field_Table<Loading_Screen>& table);

    void Show() override;
    void Show(float fade_duration); // 0 makes it opaque at once
    void Hide() override;
    void Hide(float fade_duration);

    // The full-screen image on this object, looked up on first use and kept.
    Engine::Ui_Image* Fade_Image();

protected:
    void On_Create() override;

private:
    void Set_Prevent_Touch(bool prevent);

    Engine::Ref<Engine::Ui_Image> Fade_Image_Cache;
};

} // namespace Frosting
