#pragma once
#include "engine/core/Field_Table.h"
#include "game/paint/Drop_Stroke.h"
#include "game/paint/Paint_Effect.h"

namespace Frosting {

class Stencil;

// Paint poured through a stencil laid over the cake. The stencil's sheet slides in when the step starts;
// while paint flows every drag event stamps one large drop at the cursor (in the plate's frame) at a
// fresh random rotation, and the stencil's mask, drawn by this step's paint camera with the drops, keeps
// the paint layer clear outside the openings. No drop is reused, grown or filled in between, and the
// cursor shows no countdown. A release past Completed_Ratio slides the stencil away and ends the step
// at once, without waiting for the slide.
class Stencil_Paint : public Paint_Effect {
public:
    static constexpr float Default_Brush_Scale = 3.0f;

    Engine::Ref<Frosting::Stencil> Stencil;

    Stencil_Paint();
    static void Declare_Fields(Engine::Field_Table<Stencil_Paint>& table);

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Drag(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    void Apply_Effect() override {}
    // The painting step's rules, and a stencil with its mask and its sheet.
    void Check_Content(Level_Check& check) const override;
    // This step never shows the HUD's Next button; only one wired to it elsewhere would call this.
    void Next_Button_Clicked();

    // The uniform scale of every stamp.
    float Get_Brush_Scale() const { return Stroke.Brush_Scale; }
    const Drop_Stroke& Get_Stroke() const { return Stroke; }

protected:
    using Paint_Effect::Start_Section;
    void Start_Section() override;

private:
    void Prepare_Stencil();
    // One stamp at the cursor in the plate's frame, at a random rotation, while paint flows.
    void Add_Drop();
    // The completion action of a release past the goal.
    void Complete();

    Drop_Stroke Stroke;
};

} // namespace Frosting
