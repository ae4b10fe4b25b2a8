#pragma once
#include "engine/core/Component.h"
#include "game/ui/Screen_Callback.h"

namespace Frosting {

// The home screen with its play button.
class Home_Screen : public Engine::Component, public Screen_1_Callback {
public:
    Callback Play_Callback;

    // Keeps the callback, then shows the screen.
    void Show(Callback play_callback) override;
    void Hide() override;
    // The play button's press: invokes Play_Callback if set. The screen stays shown (the home section
    // hides it) and the callback stays.
    void Play_Button_Clicked();
};

} // namespace Frosting
