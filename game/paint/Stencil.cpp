/*
 * Places a stencil at a fixed height and slides its visible sheet in and out. On_Create makes z =
 * 0 the sheet's resting place relative to the root, and both slides are measured from there. They
 * share one sequence, Slide, so starting either first kills the other.
 */
#include "game/paint/Stencil.h"

#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_Service.h"

namespace Frosting {

void Stencil::Declare_Fields(Engine::Field_Table<Stencil>& table) {
    table.Add("Stencil_Mask", &Stencil::Stencil_Mask).Add("Stencil_View", &Stencil::Stencil_View);
}

// Only the root's z changes, while mask and sheet lose any offset of their own so that they line
// up with it.
void Stencil::On_Create() {
    Engine::Node& node = Get_Node();
    const glm::vec3 at = node.Get_Local_Position();
    node.Set_Local_Position({at.x, at.y, Stencil_Height});
    if (Engine::Scene_Object* mask = Stencil_Mask.Get()) mask->Get_Node().Set_Local_Position(glm::vec3(0.0f));
    if (Engine::Scene_Object* view = Stencil_View.Get()) view->Get_Node().Set_Local_Position(glm::vec3(0.0f));
}

void Stencil::Set_Stencil_Layer(int layer) {
    if (Engine::Scene_Object* mask = Stencil_Mask.Get()) mask->Set_Layer(layer);
}

void Stencil::Stop_Slide() {
    // A slide still running (a hide followed at once by a show) would fight the new one.
    Slide.Kill();
}

void Stencil::Show_Stencil() {
    Engine::Scene_Object* view = Stencil_View.Get();
    if (!view) return;
    // Killing the old slide also drops a hide's closing callback, which would switch off the sheet
    // just shown again.
    Stop_Slide();
    view->Set_Active(true);
    Engine::Node& node = view->Get_Node();
    const glm::vec3 at = node.Get_Local_Position();
    node.Set_Local_Position({at.x, at.y, Slide_Height});
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    Slide = tweens.Create_Sequence();
    Slide.Set_Link(*this);
    Slide.Append(tweens.Move_Local_Axis(node, Engine::e_Axis::Z, 0.0f, Slide_Duration));
}

void Stencil::Hide_Stencil() {
    Engine::Scene_Object* view = Stencil_View.Get();
    if (!view) return;
    Stop_Slide();
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    Slide = tweens.Create_Sequence();
    Slide.Set_Link(*this);
    // Starts from wherever the sheet stands, so a hide during a show turns back without a jump.
    Slide.Append(tweens.Move_Local_Axis(view->Get_Node(), Engine::e_Axis::Z, Slide_Height, Slide_Duration));
    Slide.Append_Callback([this] { Hide_Stencil_Object(); });
}

// Looks the sheet up again, since it may be gone by the time the slide ends.
void Stencil::Hide_Stencil_Object() {
    if (Engine::Scene_Object* view = Stencil_View.Get()) view->Set_Active(false);
}

} // namespace Frosting
