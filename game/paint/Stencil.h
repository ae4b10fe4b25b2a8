#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween_Sequence.h"

namespace Frosting {

// A stencil laid over the cake for Stencil_Paint: a mask, drawn by the step's paint camera with the
// drops, that keeps the paint layer clear outside the stencil's openings, and the visible sheet that
// slides in over the cake when the step starts and away when it ends.
//
// Heights are along the step's local z, which here points from the cake toward the paint camera (up):
// the stencil lies Stencil_Height above the drops, so the mask is nearer the camera than any drop, and
// the sheet slides in from Slide_Height above the cake rather than up through it.
class Stencil : public Engine::Component {
public:
    static constexpr float Stencil_Height = 0.1f; // local z of the stencil's root node
    static constexpr float Slide_Height = 10.0f;  // local z of the sheet out of place
    static constexpr float Slide_Duration = 1.0f; // seconds in and out

    Engine::Ref<Engine::Scene_Object> Stencil_Mask; // rendered by the step's paint camera
    Engine::Ref<Engine::Scene_Object> Stencil_View; // the sheet the player sees

    static void Declare_Fields(Engine::Field_Table<Stencil>& table);

    // Puts the mask object itself (not its children) on the step's render layer.
    void Set_Stencil_Layer(int layer);
    // Shows the sheet at Slide_Height, wherever it was, and slides it into place.
    void Show_Stencil();
    // Slides the sheet out, then hides it.
    void Hide_Stencil();
    void Hide_Stencil_Object();

protected:
    void On_Create() override;

private:
    void Stop_Slide();

    Engine::Tween_Sequence Slide;
};

} // namespace Frosting
