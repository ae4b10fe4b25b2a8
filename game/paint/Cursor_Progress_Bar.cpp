/*
 * Runs a countdown and shows the remaining share as the arc of a ring. Show activates the object
 * and resets the countdown, On_Update drains it by the frame time, and the end of the wait hides
 * the object again.
 */
#include "game/paint/Cursor_Progress_Bar.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite_Renderer.h"

#include <algorithm>

namespace Frosting {

void Cursor_Progress_Bar::Declare_Fields(Engine::Field_Table<Cursor_Progress_Bar>& table) {
    table.Add("Enabled", &Cursor_Progress_Bar::Enabled)
        .Add("Progress_Fill", &Cursor_Progress_Bar::Progress_Fill);
}

void Cursor_Progress_Bar::Show(float delay) {
    if (!Enabled) return;
    Get_Object().Set_Active(true);
    Start_Countdown(delay);
}

void Cursor_Progress_Bar::Hide() {
    if (Enabled) Get_Object().Set_Active(false);
}

void Cursor_Progress_Bar::Start_Countdown(float delay) {
    Set_Progress(1.0f);
    Max_Countdown = delay;
    Countdown = delay;
    Counting = true;
}

void Cursor_Progress_Bar::Set_Progress(float ratio) {
    if (!Progress_Fill) return;
    // With 0.1 s left of 0.25 s the ratio is 0.4 and the arc 144 degrees.
    if (auto material = Progress_Fill->Get_Own_Material())
        material->Set_Float("_Arc2", 360.0f * std::clamp(ratio, 0.0f, 1.0f));
}

void Cursor_Progress_Bar::On_Update() {
    if (!Counting || Countdown < 0.0f) return;
    Countdown -= Get_Runtime().Get_Time().Delta_Time;
    // Pinning the overshoot to zero makes the ratio below exactly 0, so the arc is left empty as
    // the ring hides.
    if (Countdown < 0.0f) {
        Countdown = 0.0f;
        Hide();
    }
    // A countdown of 0 s has nothing left from its first frame on (and 0 / 0 would not be a ratio).
    Set_Progress(Max_Countdown > 0.0f ? Countdown / Max_Countdown : 0.0f);
}

} // namespace Frosting
