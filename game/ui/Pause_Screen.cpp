/*
 * Keeps three callbacks and shows or hides its own object; a button press only invokes its
 * callback, and what happens next is up to that callback.
 */
#include "game/ui/Pause_Screen.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {

void Pause_Screen::Show(Callback resume_callback, Callback restart_callback, Callback home_callback) {
    Resume_Callback = std::move(resume_callback);
    Restart_Callback = std::move(restart_callback);
    Home_Callback = std::move(home_callback);
    Get_Object().Set_Active(true);
}

void Pause_Screen::Hide() {
    // The callbacks stay set while hidden; the next Show replaces all three.
    Get_Object().Set_Active(false);
}

bool Pause_Screen::Is_Shown() const {
    return Get_Object().Is_Active_In_Hierarchy();
}

// Copies: a callback may show the panel again with others.
void Pause_Screen::Resume_Clicked() {
    const Callback call = Resume_Callback;
    Invoke(call);
}

void Pause_Screen::Restart_Clicked() {
    const Callback call = Restart_Callback;
    Invoke(call);
}

void Pause_Screen::Home_Clicked() {
    const Callback call = Home_Callback;
    Invoke(call);
}

} // namespace Frosting
