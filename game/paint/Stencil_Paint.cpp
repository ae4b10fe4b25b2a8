/*
 * Lays paint as single stamps and ties a stencil's life to the step. Start_Section runs the base
 * start-up, prepares the stencil and then enables input; drags and Stroke's Lay_Drop callback both
 * stamp through Add_Drop; a release leads through Stroke's completion check to Complete, which
 * sends the stencil away.
 */
#include "game/paint/Stencil_Paint.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/paint/Stencil.h"
#include "game/play/Input_Control.h"

#include <string>

namespace Frosting {

// Brush_Scale gets its default here, and a declared field can replace it later. Both callbacks
// capture this, which is valid for as long as the member Stroke exists.
Stencil_Paint::Stencil_Paint()
    : Stroke(*this, Stroke_Parameters{.Position = e_Stroke_Position::Corrected,
                                      .Countdown = false,
                                      .Grow = false,
                                      .Color_Drops = false}) {
    Stroke.Brush_Scale = Default_Brush_Scale;
    Stroke.Lay_Drop = [this] { Add_Drop(); };
    Stroke.Completion_Action = [this] { Complete(); };
}

void Stencil_Paint::Declare_Fields(Engine::Field_Table<Stencil_Paint>& table) {
    Declare_Paint_Effect_Fields(table);
    table.Add("Stencil", &Stencil_Paint::Stencil)
        .Add_Setter<float>("Brush_Scale",
                           [](Stencil_Paint& step, const float& scale) { step.Stroke.Brush_Scale = scale; });
}

void Stencil_Paint::Check_Content(Level_Check& check) const {
    Paint_Effect::Check_Content(check);
    // The type is written with its namespace because the member Stencil hides the class name here.
    const Frosting::Stencil* stencil = Stencil.Get();
    // Returns at once, as the checks below need a stencil. Mask and sheet are tested separately,
    // so one run can report both.
    if (!stencil) return check.Add("Stencil", "a stencil step needs its stencil: none is set");
    const std::string where = "its stencil on \"" + stencil->Get_Object().Get_Path() + "\" ";
    if (!stencil->Stencil_Mask.Get())
        check.Add("Stencil", where + "has no Stencil_Mask: the paint would not keep to its openings");
    if (!stencil->Stencil_View.Get()) check.Add("Stencil", where + "has no Stencil_View: nothing slides in");
}

// The base start-up must come first: it sets the render layer that Prepare_Stencil copies to the
// mask.
void Stencil_Paint::Start_Section() {
    Paint_Effect::Start_Section();
    Prepare_Stencil();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

void Stencil_Paint::Prepare_Stencil() {
    Frosting::Stencil* stencil = Stencil.Get();
    if (!stencil) return;
    // The step's own render layer is its paint layer's, set by the base start-up.
    stencil->Set_Stencil_Layer(Get_Object().Get_Layer());
    stencil->Show_Stencil();
}

// Pointer

void Stencil_Paint::On_Pointer_Down(glm::vec2 pos) {
    Paint_Effect::On_Pointer_Down(pos);
    Stroke.Check_Start_Stop_Painting();
}

// The start/stop check precedes Add_Drop, which lays nothing while Stroke.Painting is false.
void Stencil_Paint::On_Drag(glm::vec2 pos) {
    Update_Pointer_Position(Pointer_Position + Get_Normalized_Position(pos));
    Update_Cursor_State();
    Stroke.Check_Start_Stop_Painting();
    Add_Drop();
    Is_Paint_Completed();
}

void Stencil_Paint::On_Pointer_Up(glm::vec2) {
    Stroke.Stop_Painting();
    Stroke.Check_Paint_Completed(true);
}

// The plate-frame position keeps the stamp under the cursor if the plate is turned, and the scale
// is read anew for each stamp.
void Stencil_Paint::Add_Drop() {
    if (!Stroke.Painting) return;
    const float rot = Get_Runtime().Get_Random().Range(0.0f, 360.0f);
    Stroke.Add_Circle_Drop(Corrected_Pointer_Position, rot, Stroke.Brush_Scale);
    Stroke.Paint_Flows();
}

// A missing stencil does not keep the step from ending.
void Stencil_Paint::Complete() {
    Hide_Paint_Tool();
    Hide_Guide();
    if (Frosting::Stencil* stencil = Stencil.Get()) stencil->Hide_Stencil();
    End_Section();
}

void Stencil_Paint::Next_Button_Clicked() {
    End_Section();
}

} // namespace Frosting
