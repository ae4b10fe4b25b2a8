#pragma once
#include "engine/core/Component.h"
#include "game/ui/Screen_Callback.h"

namespace Frosting {

// The level-completed screen with its next button.
class Level_Completed_Screen : public Engine::Component, public Screen_1_Callback {
public:
    // Keeps the callback, then shows the screen.
    void Show(Callback next_callback) override;
    void Hide() override;
    // The next button's press: invokes the callback if set; the screen stays shown and the callback stays.
    void Next_Clicked();
    // The camera button's press: a photo of the cake through the UI's photo booth, if there is one.
    void Photo_Clicked();

private:
    Callback Next_Callback;
};

} // namespace Frosting
