/*
 * Animates a piping brush between two reference poses and ties the sauce feedback to that motion.
 * Start_Pour and End_Pour each kill the current sequence and build a new one in Anim_Sequence, so
 * at most one pose animation drives the brush node.
 */
#include "game/paint/Brush_Tool.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "game/paint/Tool_Feedback.h"

namespace Frosting {

void Brush_Tool::Declare_Fields(Engine::Field_Table<Brush_Tool>& table) {
    table.Add("Tool_Renderer", &Brush_Tool::Tool_Renderer)
        .Add("Default_Pos", &Brush_Tool::Default_Pos)
        .Add("Paint_Pos", &Brush_Tool::Paint_Pos);
}

void Brush_Tool::Set_Color(const Engine::Color& c) {
    if (!Tool_Renderer) return;
    if (auto material = Tool_Renderer->Get_Own_Material(Color_Slot)) material->Set_Color("_BaseColor", c);
}

// Both tweens are inserted at time 0, so the move and the turn run together and the sequence grows
// by one duration, not two.
void Brush_Tool::Insert_Pose_Tweens(const Engine::Scene_Object& pose, float duration) {
    if (!Tool_Renderer) return;
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    Engine::Node& brush = Tool_Renderer->Get_Node();
    // The pose is read now, at the start of this tween.
    Anim_Sequence.Insert(0.0f, tweens.Move_Local(brush, pose.Get_Node().Get_Local_Position(), duration))
        .Insert(0.0f, tweens.Rotate_Local(brush, pose.Get_Node().Get_Local_Euler(), duration));
}

// The delay doubles as the swing's length, so the brush arrives just as the feedback begins.
void Brush_Tool::Start_Pour(float delay) {
    Anim_Sequence.Kill();
    Anim_Sequence = Engine::Install_Tweens(Get_Runtime()).Create_Sequence();
    Anim_Sequence.Set_Link(*this);
    if (Paint_Pos) Insert_Pose_Tweens(*Paint_Pos, delay);
    // Runs at time delay, once the brush is in its pouring pose; killed with the sequence by End_Pour.
    Anim_Sequence.Append_Callback([] { Tool_Feedback::Start_Sauce(); });
}

// Killing the sequence cancels a start callback still waiting; Stop_Sauce handles feedback that
// has already begun.
void Brush_Tool::End_Pour() {
    Anim_Sequence.Kill();
    Anim_Sequence = Engine::Install_Tweens(Get_Runtime()).Create_Sequence();
    Anim_Sequence.Set_Link(*this);
    if (Default_Pos) Insert_Pose_Tweens(*Default_Pos, Return_Duration);
    Tool_Feedback::Stop_Sauce();
}

void Brush_Tool::Destroy_Tool() {
    Anim_Sequence.Kill();
}

} // namespace Frosting
