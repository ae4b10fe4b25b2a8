#pragma once
#include "engine/core/Field_Table.h"
#include "game/paint/Drop_Stroke.h"
#include "game/paint/Paint_Effect.h"

namespace Frosting {

// The plain painting step: icing poured onto the cake while the plate turns steadily under it, as on a
// decorator's stand, so a finger held still draws a ring. Drops are laid at the cursor in the turning
// plate's frame, gaps between events are filled every Brush_Step, and the step completes on a release
// once the coverage has passed Completed_Ratio: the plate then turns back to rest.
class Regular_Paint : public Paint_Effect {
public:
    static constexpr float Brush_Step = 0.06f; // spacing of gap-filling drops, scene units
    static constexpr float Reuse_Factor = 0.25f;

    float Plate_Rotation_Rate = 0.0f; // degrees per second; the sign gives the direction
    bool Plate_Rotating = false;
    float Plate_Rotation = 0.0f; // the angle this step has turned the plate to, unwrapped

    Regular_Paint();
    static void Declare_Fields(Engine::Field_Table<Regular_Paint>& table);

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Drag(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    void Apply_Effect() override {}
    // This step never shows the HUD's Next button; only one wired to it elsewhere would call this.
    void Next_Button_Clicked();

    const Drop_Stroke& Get_Stroke() const { return Stroke; }

    // Free play's spin and tilt: the paint laid so far runs off in streaks, outward from the plate's
    // centre when direction is zero, else along direction in the plate's frame. Each streak is Fling_Copies
    // shrinking copies of a drop in its own colour, a few indices a frame; at most Fling_Sources drops
    // (spread over the whole stroke) streak, so a cake painted all over stays a few thousand sprites.
    // The drops themselves stay; the step goes on.
    static constexpr int Fling_Copies = 12;
    static constexpr float Fling_Step = 0.07f; // scene units between copies
    static constexpr std::size_t Fling_Sources = 160;
    void Fling_Paint(glm::vec2 direction);

protected:
    using Paint_Effect::Start_Section;
    void Start_Section() override;
    void On_Update() override;

private:
    void Start_Rotating_Plate();
    void Stop_Rotating_Plate();
    void Rotate_Plate();
    void Set_Plate_Rotation(float rot, bool smooth);
    // The completion action of a release past the goal: tool, cursor and guide hidden, the plate back to
    // rest, completion reported.
    void Complete();
    Engine::Routine Fling_Streaks(glm::vec2 direction);

    Drop_Stroke Stroke;
};

} // namespace Frosting
