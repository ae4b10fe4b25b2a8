#pragma once
#include "engine/core/Field_Table.h"
#include "game/paint/Swipe_Effect.h"

#include <glm/vec2.hpp>

namespace Frosting {

// The tilt: blobs run across the cake in one direction. With Auto_Apply (the default) the step paints
// nothing: it smears the drops the level scene already holds under its brush group as soon as it starts.
// Otherwise the player dabs as in the spin, and a release past the goal shows the HUD's flow button.
// The flow lifts and tilts the plate toward Effect_Direction, merges the drops 0.5 s in and smears every
// merged drop along the direction over a length of its own; the step ends 2 s after the flow.
class Directional_Swipe_Effect : public Swipe_Effect {
public:
    static constexpr float Apply_Delay = 0.5f;       // flow to merge, seconds
    static constexpr float Final_View_Delay = 2.0f;  // flow to the end of the step, seconds
    static constexpr float Min_Length_Factor = 0.6f; // each streak's length factor, drawn once per drop
    static constexpr float Max_Length_Factor = 1.1f;

    bool Auto_Apply = true;
    glm::vec2 Effect_Direction{1.0f, 0.0f}; // in the brush group's x-y plane; any length

    static void Declare_Fields(Engine::Field_Table<Directional_Swipe_Effect>& table);

    // The plate's lift and tilt, input off, the delayed merge and end, click sound and a medium pulse.
    void Flow_Button_Clicked();

    // The length factors of the latest smear, one per merged drop in child order.
    const std::vector<float>& Get_Length_Factors() const { return Length_Factors; }

protected:
    using Swipe_Effect::Start_Section;
    void Start_Section() override;
    void Show_Effect_Button() override;
    void Hide_Effect_Button() override;
    Engine::Routine Apply_Swipe_Effect() override;

private:
    // Auto_Apply: the paint camera and layer only (no tool, guide, bar or hint; the authored drops stay),
    // then the flow at once.
    void Start_Auto_Apply();

    std::vector<float> Length_Factors;
};

} // namespace Frosting
