/*
 * Turns the step's cursor state into poured drops. Check_Start_Stop_Painting starts a delay
 * routine that ends in Start_Painting, which lays the first drop; from then on
 * Grow_Move_Current_Paint_Drop works on Current_Paint_Drop until Stop_Painting lets go of it. The
 * drops are children of the step's Brush_Group, and the Drops grid mirrors them for the range
 * test. Code that adds or moves a drop therefore asks whether the grid is current before the
 * change and reports the change after it.
 */
#include "game/paint/Drop_Stroke.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Sprite_Renderer.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Paint_Effect.h"
#include "game/paint/Paint_Tool.h"
#include "game/paint/Tool_Feedback.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace Frosting {
namespace {

Cursor_Progress_Bar* Countdown_Of(const Paint_Effect& step) {
    const Paint_Cursor* cursor = step.Get_Paint_Cursor();
    return cursor ? cursor->Cursor_Progress_Bar.Get() : nullptr;
}

} // namespace

Drop_Stroke::Drop_Stroke(Paint_Effect& step, Stroke_Parameters parameters)
    : Step(step), Parameters(std::move(parameters)) {}

glm::vec2 Drop_Stroke::Get_Stroke_Position() const {
    return Parameters.Position == e_Stroke_Position::Corrected ? Step.Corrected_Pointer_Position
                                                               : Step.Pointer_Position;
}

// Start and stop

void Drop_Stroke::Check_Start_Stop_Painting() {
    if (!Step.Cursor_State) {
        Stop_Painting();
        return;
    }
    if (Waiting_For_Delay_Start_Painting || Painting) return;
    co_Delay_Start_Painting = Step.Start_Routine(Delay_Start_Painting());
    Waiting_For_Delay_Start_Painting = true;
}

Engine::Routine Drop_Stroke::Delay_Start_Painting() {
    // Up to the wait this runs inside the call that starts the routine.
    if (Paint_Tool* tool = Step.Get_Paint_Tool()) tool->Start_Pour(Step.Delay_Before_Paint);
    if (Parameters.Countdown)
        if (Cursor_Progress_Bar* countdown = Countdown_Of(Step)) countdown->Show(Step.Delay_Before_Paint);
    co_await Engine::Wait_Seconds{Step.Delay_Before_Paint};
    // Cleared before painting begins, so waiting and painting are not both set and a later
    // Stop_Painting ends the pour feedback once.
    Waiting_For_Delay_Start_Painting = false;
    Start_Painting();
}

void Drop_Stroke::Start_Painting() {
    if (Painting) return;
    // Set before a drop is laid, because Add_Drop returns at once while Painting is false.
    Painting = true;
    if (Parameters.Grow) Grow_Paint_Drop = true;
    if (Lay_Drop)
        Lay_Drop();
    else
        Add_Drop(0.0f);
}

void Drop_Stroke::Stop_Painting() {
    // A release during the delay cancels the routine before it reaches Start_Painting, so no drop
    // is laid, but the pour and countdown it began still have to end.
    if (Waiting_For_Delay_Start_Painting) {
        co_Delay_Start_Painting.Stop();
        End_Pour_Feedback();
    }
    Waiting_For_Delay_Start_Painting = false;
    if (Painting) {
        Current_Paint_Drop.Reset();
        Painting = false;
        Grow_Paint_Drop = false;
        End_Pour_Feedback(); // the drop laid so far keeps its size and place
    }
}

void Drop_Stroke::End_Pour_Feedback() const {
    if (Paint_Tool* tool = Step.Get_Paint_Tool()) tool->End_Pour();
    if (Parameters.Countdown)
        if (Cursor_Progress_Bar* countdown = Countdown_Of(Step)) countdown->Hide();
}

// Drops

void Drop_Stroke::Add_Drop(float angle) {
    if (!Painting) return;
    Engine::Scene_Object* drop = Get_Paint_Drop_In_Cursor_Range();
    if (!drop) drop = Add_Circle_Drop(Get_Stroke_Position(), angle, Start_Drop_Scale);
    Current_Paint_Drop = drop;
    Paint_Flows();
}

void Drop_Stroke::Paint_Flows() const {
    if (!Painting) return;
    const Paint_Tool* tool = Step.Get_Paint_Tool();
    if (!tool || tool->Get_Paint_Look() == Paint_Tool::Paint_Look::Powder) return;
    Tool_Feedback::Squish();
}

// With the default scale a fresh drop's diameter is 0.24 x 0.5 = 0.12. At a reuse factor of 0.25,
// a drop of that size is picked within 0.03 of the stroke position; one grown to scale 1.33 has
// radius 0.1596, above 0.12, and is picked within 0.0396.
Engine::Scene_Object* Drop_Stroke::Get_Paint_Drop_In_Cursor_Range() const {
    const Engine::Scene_Object* group = Step.Brush_Group.Get();
    if (!group) return nullptr;
    // A fresh drop's diameter.
    return Drops.Find(*group, Get_Stroke_Position(), Default_Brush_Size * Start_Drop_Scale,
                      Parameters.Reuse_Factor);
}

void Drop_Stroke::Grow_Move_Current_Paint_Drop(float frame_time) {
    if (!Grow_Paint_Drop) return;
    Engine::Scene_Object* drop = Current_Paint_Drop.Get();
    if (!drop) return;
    Engine::Node& node = drop->Get_Node();
    float s = node.Get_Local_Scale().x;
    // Tested before growing, so the last step may pass the limit by one frame's growth: 1.32 plus
    // 0.02 gives 1.34, and the next frame stops here.
    if (s >= End_Drop_Scale) return; // grown: it neither grows nor moves
    const Engine::Scene_Object* group = drop->Get_Parent();
    // Read before the scale and position change, since Note_Moved may only be used on a grid that
    // was current just before the move.
    const bool indexed = group && Drops.Is_Current(*group);
    s += frame_time * Drop_Scale_Speed;
    node.Set_Local_Scale(glm::vec3(s));
    Paint_Flows();
    const glm::vec2 at(node.Get_Local_Position());
    glm::vec2 v = Get_Stroke_Position() - at;
    const float length = glm::length(v);
    // Only longer offsets are cut to the top speed, so the drop slows as it nears the target: over
    // 0.02 s it moves 0.02 from 3 units away, but 0.01 from half a unit away.
    if (length > Drop_Move_Speed) v *= Drop_Move_Speed / length;
    node.Set_Local_Position(glm::vec3(at + v * frame_time, 0.0f));
    if (indexed) Drops.Note_Moved(*group, *drop);
}

Engine::Scene_Object* Drop_Stroke::Add_Circle_Drop(glm::vec2 pos, float rot, float scale) {
    Engine::Scene_Object* group = Step.Brush_Group.Get();
    if (!group || !Step.Brush_Template) return nullptr;
    const bool indexed = Drops.Is_Current(*group);
    Engine::Scene_Object* drop = Step.Brush_Template->Instantiate(*group);
    if (!drop) return nullptr;
    drop->Set_Layer(Step.Get_Object().Get_Layer());
    Engine::Node& node = drop->Get_Node();
    node.Set_Local_Position(glm::vec3(pos, 0.0f));
    node.Set_Local_Euler(glm::vec3(0.0f, 0.0f, rot));
    node.Set_Local_Scale(glm::vec3(scale));
    if (Parameters.Color_Drops && Step.Colorful)
        if (auto* sprite = drop->Get_Component_In_Children<Engine::Sprite_Renderer>(true)) {
            // Progress toward the goal as last measured; the gradient clamps beyond its ends.
            const float t = Step.Current_Complete_Ratio / Step.Completed_Ratio;
            sprite->Set_Color(Step.Brush_Color.Evaluate(std::isfinite(t) ? t : 0.0f));
        }
    // Reported once position and scale are final, because the cells a drop is listed in follow
    // from both.
    if (indexed) Drops.Note_Appended(*group, *drop);
    return drop;
}

// Scales the limits in place, so a second call would compound: with a Brush_Scale of 2, a start
// scale of 0.5 becomes 1, then 2.
void Drop_Stroke::Apply_Brush_Scale() {
    Start_Drop_Scale *= Brush_Scale;
    End_Drop_Scale *= Brush_Scale;
}

void Drop_Stroke::Fill_Drop_Gap(float angle) {
    if (!Painting) return;
    const glm::vec2 from = Step.Prev_Corrected_Pointer_Position;
    const glm::vec2 d = Step.Corrected_Pointer_Position - from;
    const float step = Parameters.Brush_Step;
    // Also keeps a pointer that has not moved from reaching the division by length.
    if (glm::dot(d, d) <= step * step) return;
    const float length = glm::length(d);
    const int n = static_cast<int>(std::ceil(length / step));
    const glm::vec2 u = d / length;
    // A gap of 0.15 with a step of 0.06 gives n = 3 drops, at 0, 0.06 and 0.12 from the previous
    // position; none is laid at the current one. These drops skip the reuse test and leave
    // Current_Paint_Drop as it is.
    for (int i = 0; i < n; ++i)
        Add_Circle_Drop(from + u * (step * static_cast<float>(i)), angle, Start_Drop_Scale);
    Paint_Flows();
}

void Drop_Stroke::Check_Paint_Completed(bool finish) {
    // Is_Paint_Completed stands first so that it runs even when finish is false.
    if (Step.Is_Paint_Completed() && finish && Completion_Action) Completion_Action();
}

} // namespace Frosting
