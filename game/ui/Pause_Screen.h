#pragma once
#include "engine/core/Component.h"
#include "game/ui/Screen_Callback.h"

namespace Frosting {

// The pause panel over a level: resume, restart the level, or go home. It only shows and reports
// presses; the game section stops and restarts the game's clock.
class Pause_Screen : public Engine::Component, public Screen_3_Callback {
public:
    // Keeps the callbacks, then shows the panel.
    void Show(Callback resume_callback, Callback restart_callback, Callback home_callback) override;
    void Hide() override;
    bool Is_Shown() const;

    // The buttons' presses: each invokes its callback if set; the panel stays until the callback hides it.
    void Resume_Clicked();
    void Restart_Clicked();
    void Home_Clicked();

private:
    Callback Resume_Callback;
    Callback Restart_Callback;
    Callback Home_Callback;
};

} // namespace Frosting
