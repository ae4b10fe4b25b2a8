/*
 * Turns pointer events and the plate's own turning into one stream of drops. Pointer handlers move
 * the cursor and let Stroke decide whether paint flows; each update grows the current drop and
 * then turns the plate, which while painting goes through On_Drag with no movement, so a still
 * finger and a moving one lay paint by the same path. A release ends in Stroke's completion check,
 * whose action is Complete. Fling_Paint works apart from this, as a routine that adds shrinking
 * copies of the drops already laid.
 */
#include "game/paint/Regular_Paint.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Sprite_Renderer.h"

#include "game/base/Tazu.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Turntable.h"

namespace Frosting {

// Stroke is a member, so the this captured by its completion action lives as long as Stroke does.
Regular_Paint::Regular_Paint()
    : Stroke(*this, Stroke_Parameters{.Position = e_Stroke_Position::Corrected,
                                      .Reuse_Factor = Reuse_Factor,
                                      .Brush_Step = Brush_Step,
                                      .Countdown = true,
                                      .Grow = true,
                                      .Color_Drops = true}) {
    Stroke.Completion_Action = [this] { Complete(); };
}

// Brush_Scale is kept in Stroke, hence a setter in place of a member pointer. The setter only
// stores the value; Start_Section applies it.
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

// The argument is a movement, not a place: it is normalized and added to the pointer position. The
// cursor and the start/stop check follow before any drop is laid, so the drops use the new
// position and painting state.
void Regular_Paint::On_Drag(glm::vec2 pos) {
    Update_Pointer_Position(Pointer_Position + Get_Normalized_Position(pos));
    Update_Cursor_State();
    Stroke.Check_Start_Stop_Painting();
    Stroke.Add_Drop(0.0f);
    Stroke.Fill_Drop_Gap(0.0f);
    Is_Paint_Completed();
}

// Painting stops before the completion check, so Complete never runs with the stroke still open.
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

// Free play's fling

void Regular_Paint::Fling_Paint(glm::vec2 direction) {
    Start_Routine(Fling_Streaks(direction));
}

// Copies position, scale and colour out of the drops first, so nothing after a wait depends on the
// drops still existing. Without a brush group it ends at once.
Engine::Routine Regular_Paint::Fling_Streaks(glm::vec2 direction) {
    const Engine::Scene_Object* group = Brush_Group.Get();
    if (!group) co_return;
    struct Source {
        glm::vec2 Position;
        float Scale;
        Engine::Color Color;
    };
    std::vector<Source> sources;
    for (const auto& child : group->Get_Children()) {
        // Drops already marked for destruction are still listed as children; they must not streak.
        if (child->Is_Destroy_Pending()) continue;
        const Engine::Node& node = child->Get_Node();
        const auto* sprite = child->Get_Component_In_Children<Engine::Sprite_Renderer>(true);
        sources.push_back({glm::vec2(node.Get_Local_Position()), node.Get_Local_Scale().x,
                           sprite ? sprite->Get_Color() : Engine::Color(1.0f)});
    }
    // Picks evenly spaced entries by integer division instead of the first ones. With 400 drops, k
    // = 0, 1, 2 and 159 take drops 0, 2, 5 and 397.
    if (sources.size() > Fling_Sources) {
        std::vector<Source> spread;
        for (std::size_t k = 0; k < Fling_Sources; ++k)
            spread.push_back(sources[k * sources.size() / Fling_Sources]);
        sources = std::move(spread);
    }
    // The drops' positions are plate coordinates whatever angle the brush group stands at (its paint
    // camera turns with it), so the run is along direction in the plate's frame, as the plate's tilt is.
    const glm::vec2 along = direction == glm::vec2(0.0f) ? glm::vec2(0.0f) : glm::normalize(direction);
    for (int i = 1; i <= Fling_Copies; ++i) {
        // The scale falls evenly from 0.95 of the source at i = 1 to 0.4 at i = 12, where the copy
        // lies 0.84 units from its source.
        const float shrink = 1.0f - 0.6f * static_cast<float>(i) / static_cast<float>(Fling_Copies);
        for (const Source& source : sources) {
            glm::vec2 d = along;
            // Normalizing a zero vector would divide by zero, so a spin takes its direction from
            // each drop and skips one lying exactly at the centre.
            if (direction == glm::vec2(0.0f)) {
                if (source.Position == glm::vec2(0.0f)) continue; // the centre stays put in a spin
                d = glm::normalize(source.Position);
            }
            const glm::vec2 at = source.Position + d * (Fling_Step * static_cast<float>(i));
            if (Engine::Scene_Object* copy = Stroke.Add_Circle_Drop(at, 0.0f, source.Scale * shrink))
                if (auto* sprite = copy->Get_Component_In_Children<Engine::Sprite_Renderer>(true))
                    sprite->Set_Color(source.Color);
        }
        // Waits after every third index: 160 sources give at most 480 copies between waits and
        // 1920 in all.
        if (i % 3 == 0) co_await Engine::Wait_Seconds{0.0};
    }
}

// The turning plate

void Regular_Paint::Start_Rotating_Plate() {
    Plate_Rotating = true;
}

void Regular_Paint::Stop_Rotating_Plate() {
    Plate_Rotating = false;
    Set_Plate_Rotation(0.0f, true);
}

// Returns early once Stop_Rotating_Plate has cleared the flag, so the smooth return to zero is not
// overwritten. At 90 degrees per second, a frame of 0.02 seconds adds 1.8 degrees.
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

// Plate, turntable, brush group and paint camera must get the same angle, or new drops would land
// off the cake shown. Only the plate and the turntable take smooth; either may be missing and is
// then skipped.
void Regular_Paint::Set_Plate_Rotation(float rot, bool smooth) {
    if (Player_Control* player = Tazu::Player_Control.Get())
        if (Plate_Control* plate = player->Plate_Control.Get()) plate->Set_Plate_Rotation(rot, smooth);
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Turntable* turntable = elements->Turntable.Get()) turntable->Set_Rotation(rot, smooth);
    Rotate_Brush_Group(rot);
    Rotate_Paint_Camera(rot);
}

} // namespace Frosting
