/*
 * Turns the player's dabs into smeared streaks and then ends the step. Pointer events feed the
 * drop stroke until a release past the goal brings up the effect button. Once its tap is taken
 * through Begin_Effect, Run_Effect_Timeline starts two separate timers, one for the merge and
 * smear and one for the end. The merge swaps the dabs in the brush group for one disc per group
 * and keeps the old dabs in Drops and Drop_Groups, and Apply_Swipe_Effect in the derived class
 * then does the smearing. Effect_Started is the state that separates painting from the running
 * effect.
 */
#include "game/paint/Swipe_Effect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/paint/Drop_Merge.h"
#include "game/play/Input_Control.h"
#include "game/services/Audio_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <cmath>

namespace Frosting {

Swipe_Effect::Swipe_Effect()
    : Stroke(*this, Stroke_Parameters{.Position = e_Stroke_Position::Canvas,
                                      .Reuse_Factor = Reuse_Factor,
                                      .Brush_Step = Brush_Step,
                                      .Countdown = true,
                                      .Grow = true,
                                      .Color_Drops = false}) {
    // Set in the body because the stroke reports the goal through this action and knows nothing of
    // the button itself.
    Stroke.Completion_Action = [this] { Check_Paint_Completed_Action(); };
}

int Swipe_Effect::Get_Copy_Count() const {
    // Rounded down, so the streak stays within its reach. If the canvas side were 4 units, the
    // defaults would give 4 × 0.5 × 0.85 / 0.04 = 42.5, hence 42 copies.
    return static_cast<int>(std::floor(Canvas_Scene_Size * 0.5f * Effect_Length / Brush_Step));
}

void Swipe_Effect::Start_Section() {
    Paint_Effect::Start_Section();
    // Brush_Scale arrives through the field table, after the constructor has run, so the start is
    // where it takes effect.
    Stroke.Apply_Brush_Scale();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

void Swipe_Effect::End_Section() {
    Hide_Effect_Button();
    Paint_Effect::End_Section();
}

void Swipe_Effect::On_Update() {
    Stroke.Grow_Move_Current_Paint_Drop(Get_Runtime().Get_Time().Delta_Time);
}

// Pointer: the plate stands still while the step paints, so drops go where the cursor is on the canvas.

void Swipe_Effect::On_Pointer_Down(glm::vec2 pos) {
    Paint_Effect::On_Pointer_Down(pos);
    Stroke.Check_Start_Stop_Painting();
}

void Swipe_Effect::On_Drag(glm::vec2 pos) {
    // A drag brings a movement, not a place, so it is added to the position kept so far. This goes
    // first so that the stroke calls below work from the moved pointer.
    Update_Pointer_Position(Pointer_Position + Get_Normalized_Position(pos));
    Update_Cursor_State();
    Stroke.Check_Start_Stop_Painting();
    Stroke.Add_Drop();
    Stroke.Check_Paint_Completed(false);
}

void Swipe_Effect::On_Pointer_Up(glm::vec2) {
    Stroke.Stop_Painting();
    // The flag marks a release: a drag passes false and this passes true. Painting is stopped
    // before the check.
    Stroke.Check_Paint_Completed(true);
}

// A release past the goal; the player may go on dabbing, and each such release shows the button again.
void Swipe_Effect::Check_Paint_Completed_Action() {
    // A completion reported after the tap is dropped, or the button would come back while the
    // effect runs.
    if (Effect_Started) return;
    Hide_Paint_Tool();
    Hide_Guide();
    Show_Effect_Button();
}

Game_Screen* Swipe_Effect::Get_Game_Screen() {
    UI_Control* ui = Tazu::UI_Control.Get();
    // Null both without a UI_Control and without a screen in it, so callers have to test the
    // result.
    return ui ? ui->Game_Screen.Get() : nullptr;
}

Callback Swipe_Effect::Step_Callback(std::function<void(Swipe_Effect&)> action) {
    return [step = Engine::Ref<Swipe_Effect>(this), action = std::move(action)] {
        if (Swipe_Effect* self = step.Get()) action(*self);
    };
}

bool Swipe_Effect::Begin_Effect() {
    // The HUD hides its button on the tap and input goes off with it; a second call (a button wired
    // elsewhere) would end the step twice.
    if (Effect_Started) return false;
    Effect_Started = true;
    return true;
}

void Swipe_Effect::Run_Effect_Timeline(float apply_delay, float final_view_delay) {
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Disable_Input();
    // Both delays count from the tap, not one after the other. With delays of 1 and 3 seconds the
    // merge comes at 1 and the end at 3, which leaves 2 seconds for the smear, so the second delay
    // has to cover both.
    Start_Routine(Delay_Apply_Effect(apply_delay));
    Start_Routine(Delay_Show_Final_View(final_view_delay));
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Button_Click();
        audio->Play_Haptic_Medium();
    }
}

Engine::Routine Swipe_Effect::Delay_Apply_Effect(float delay) {
    co_await Engine::Wait_Seconds{delay};
    Apply_Effect();
}

Engine::Routine Swipe_Effect::Delay_Show_Final_View(float delay) {
    co_await Engine::Wait_Seconds{delay};
    End_Section();
}

void Swipe_Effect::Next_Button_Clicked() {
    End_Section();
}

// The effect

void Swipe_Effect::Apply_Effect() {
    Merge_Drop_Groups();
    Start_Routine(Apply_Effect_Next_Frame());
}

Engine::Routine Swipe_Effect::Apply_Effect_Next_Frame() {
    co_await Engine::Wait_Physics_Step{};
    Start_Routine(Apply_Swipe_Effect());
}

std::vector<Engine::Ref<Engine::Scene_Object>> Swipe_Effect::Get_Brushes() const {
    std::vector<Engine::Ref<Engine::Scene_Object>> brushes;
    // Without a brush group the list is empty, which the merge takes as nothing to do.
    if (const Engine::Scene_Object* group = Brush_Group.Get()) {
        brushes.reserve(group->Get_Child_Count());
        for (const auto& child : group->Get_Children())
            if (!child->Is_Destroy_Pending()) brushes.emplace_back(child.get()); // replaced: leaving
    }
    return brushes;
}

void Swipe_Effect::Merge_Drop_Groups() {
    std::vector<Engine::Ref<Engine::Scene_Object>> drops = Get_Brushes();
    if (drops.empty()) return; // nothing merged; the groups of an earlier merge stay as they were
    Drops = std::move(drops);

    std::vector<Drop_Merge::Drop> shapes;
    shapes.reserve(Drops.size());
    // Shapes follow the order of Drops, because the groups come back as indices that are used on
    // both. The last value is half the drop's scaled size: a scale of 1.5 gives 0.75 ×
    // Default_Brush_Size.
    for (const auto& drop : Drops) {
        const Engine::Node& node = drop->Get_Node();
        shapes.push_back({glm::vec2(node.Get_Local_Position()),
                          node.Get_Local_Scale().x * Drop_Stroke::Default_Brush_Size * 0.5f});
    }
    const Drop_Merge::Groups groups = Drop_Merge::Group_Drops(shapes);

    Drop_Groups.clear();
    std::vector<Drop_Merge::Group_Rect> rects;
    rects.reserve(groups.size());
    for (const auto& group : groups) {
        auto& members = Drop_Groups.emplace_back();
        members.reserve(group.size());
        for (std::size_t i : group)
            members.push_back(Drops[i]);
        rects.push_back(Drop_Merge::Find_Group_Rect(group, shapes));
    }

    // The rects are plain numbers, so they do not depend on the dabs cleared here. The discs are
    // added afterwards, since clearing later would take them away as well.
    Clear_Brush_Group();
    for (const auto& rect : rects)
        Stroke.Add_Circle_Drop({rect.X, rect.Y}, 0.0f,
                               Drop_Merge::Merged_Scale(rect, Drop_Stroke::Default_Brush_Size));
}

void Swipe_Effect::Lay_Copy(const Engine::Scene_Object& drop, glm::vec2 position, float factor) {
    const Engine::Node& node = drop.Get_Node();
    // The x scale stands for the whole drop, as a drop is laid with a single scale. A drop of
    // scale 0.8 with factor 0.5 gives a copy of 0.4.
    Stroke.Add_Circle_Drop(position, node.Get_Local_Euler().z, node.Get_Local_Scale().x * factor);
}

} // namespace Frosting
