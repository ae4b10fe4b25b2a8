#include "game/paint/Regular_Paint.h"

#include "engine/core/Runtime.h"
#include "game/base/Tazu.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Turntable.h"

namespace Frosting {

Regular_Paint::Regular_Paint()
    : Stroke(*this, Stroke_Parameters{.Position = e_Stroke_Position::Corrected,
                                      .Reuse_Factor = Reuse_Factor,
                                      .Brush_Step = Brush_Step,
                                      .Countdown = true,
                                      .Grow = true,
                                      .Color_Drops = true}) {
    Stroke.Completion_Action = [this] { Complete(); };
}

void Regular_Paint::Declare_Fields(Engine::Field_Table<Regular_Paint>& table) {
    Declare_Paint_Effect_Fields(table);
    table
        // A drop needs a size, and a plate turning faster than ten turns a second is no longer paintable.
        .Add_Setter_In_Range<float>(
            "Brush_Scale", [](Regular_Paint& step, const float& scale) { step.Stroke.Brush_Scale = scale; },
            0.05f, 10.0f)
        .Add_In_Range("Plate_Rotation_Rate", &Regular_Paint::Plate_Rotation_Rate, -3600.0f, 3600.0f);
}

void Regular_Paint::Start_Section() {
    Paint_Effect::Start_Section();
    Stroke.Apply_Brush_Scale();
    Start_Rotating_Plate();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

void Regular_Paint::On_Update() {
    Stroke.Grow_Move_Current_Paint_Drop(Get_Runtime().Get_Time().Delta_Time);
    Rotate_Plate();
}

// Pointer

void Regular_Paint::On_Pointer_Down(glm::vec2 pos) {
    Paint_Effect::On_Pointer_Down(pos);
    Stroke.Check_Start_Stop_Painting();
}

void Regular_Paint::On_Drag(glm::vec2 pos) {
    Update_Pointer_Position(Pointer_Position + Get_Normalized_Position(pos));
    Update_Cursor_State();
    Stroke.Check_Start_Stop_Painting();
    Stroke.Add_Drop(0.0f);
    Stroke.Fill_Drop_Gap(0.0f);
    Is_Paint_Completed();
}

void Regular_Paint::On_Pointer_Up(glm::vec2) {
    Stroke.Stop_Painting();
    Stroke.Check_Paint_Completed(true);
}

void Regular_Paint::Complete() {
    Hide_Paint_Tool();
    Hide_Guide();
    Stop_Rotating_Plate();
    End_Section();
}

void Regular_Paint::Next_Button_Clicked() {
    End_Section();
}

// The turning plate

void Regular_Paint::Start_Rotating_Plate() {
    Plate_Rotating = true;
}

void Regular_Paint::Stop_Rotating_Plate() {
    Plate_Rotating = false;
    Set_Plate_Rotation(0.0f, true);
}

void Regular_Paint::Rotate_Plate() {
    if (!Plate_Rotating || Plate_Rotation_Rate == 0.0f) return;
    // The cursor has not moved on screen; this keeps the corrected pointer of the angle before the turn.
    Update_Pointer_Position(Pointer_Position);
    Plate_Rotation += Plate_Rotation_Rate * Get_Runtime().Get_Time().Delta_Time;
    Set_Plate_Rotation(Plate_Rotation, false);
    if (Stroke.Painting)
        On_Drag(glm::vec2(0.0f)); // lays drops along the arc the plate turned under the still cursor
    else
        Update_Cursor_State(); // the guide turns under the cursor
}

void Regular_Paint::Set_Plate_Rotation(float rot, bool smooth) {
    if (Player_Control* player = Tazu::Player_Control.Get())
        if (Plate_Control* plate = player->Plate_Control.Get()) plate->Set_Plate_Rotation(rot, smooth);
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Turntable* turntable = elements->Turntable.Get()) turntable->Set_Rotation(rot, smooth);
    Rotate_Brush_Group(rot);
    Rotate_Paint_Camera(rot);
}

} // namespace Frosting
