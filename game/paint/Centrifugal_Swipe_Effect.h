#pragma once
#include "engine/core/Field_Table.h"
#include "game/paint/Swipe_Effect.h"

namespace Frosting {

// The spin: the player dabs blobs onto the still plate; past the goal a release shows the HUD's rotate
// button; its tap spins plate and turntable two full turns in 1 s, merges the dabs 0.25 s in, and smears
// every merged drop into a streak running straight away from the plate centre. The step ends 1 s after
// the tap.
class Centrifugal_Swipe_Effect : public Swipe_Effect {
public:
    static constexpr float Apply_Delay = 0.25f;     // tap to merge, seconds
    static constexpr float Final_View_Delay = 1.0f; // tap to the end of the step, seconds

    static void Declare_Fields(Engine::Field_Table<Centrifugal_Swipe_Effect>& table) {
        Declare_Swipe_Fields(table);
    }

    // Plate and turntable spin, input off, the delayed merge and end, click sound and a medium pulse.
    void Rotate_Button_Clicked();

protected:
    void Show_Effect_Button() override;
    void Hide_Effect_Button() override;
    Engine::Routine Apply_Swipe_Effect() override;

};

} // namespace Frosting
