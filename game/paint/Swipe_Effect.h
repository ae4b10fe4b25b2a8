#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"
#include "game/base/Callback.h"
#include "game/paint/Drop_Stroke.h"
#include "game/paint/Paint_Effect.h"

#include <functional>
#include <vector>

namespace Frosting {

class Game_Screen;

// What the two swipe steps share: the player dabs drops onto a still plate with the drop stroke; a
// release past the goal shows the step's HUD button; its tap starts the plate's motion, turns input off
// and, after the step's delay, merges the dabs into one disc per group of touching drops and smears every
// merged disc into a streak of copies sized along Scale_Curve, spread over frames (copy index 0 in the
// first frame, then up to three indices a frame). The step ends a fixed time after the tap, hiding its
// button.
class Swipe_Effect : public Paint_Effect {
public:
    static constexpr float Brush_Step = 0.04f; // spacing of the smear's copies, scene units
    static constexpr float Reuse_Factor = 0.5f;
    static constexpr int Copies_Per_Frame = 3; // copy indices laid in one frame after the first

    float Effect_Length = 0.85f;     // reach of the smear, as a share of half the canvas side
    Engine::Float_Curve Scale_Curve; // a copy's scale factor against its progress along the streak, [0, 1)

    Swipe_Effect();

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Drag(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    // Merges the dabs, then smears the merged drops from after the next physics step (when the drops
    // the merge replaced have left the brush group).
    void Apply_Effect() override;
    // The step never shows the HUD's Next button; only one wired to it elsewhere would call this.
    void Next_Button_Clicked();

    // Copies per streak: floor(Canvas_Scene_Size x 0.5 x Effect_Length / Brush_Step), in floats.
    int Get_Copy_Count() const;
    const Drop_Stroke& Get_Stroke() const { return Stroke; }
    // The latest merge's groups (creation order, drops in joining order) and its drops (child order).
    const std::vector<std::vector<Engine::Ref<Engine::Scene_Object>>>& Get_Drop_Groups() const {
        return Drop_Groups;
    }
    const std::vector<Engine::Ref<Engine::Scene_Object>>& Get_Drops() const { return Drops; }
    // The button's tap has been taken: the effect runs and the step ends on its own.
    bool Is_Effect_Started() const { return Effect_Started; }

    template <class T> static void Declare_Swipe_Fields(Engine::Field_Table<T>& table);

protected:
    using Paint_Effect::Start_Section;
    // Paint_Effect's start, the brush scale, input on.
    void Start_Section() override;
    // Hides the step's button , then Paint_Effect's end.
    void End_Section() override;
    void On_Update() override;

    // The step's HUD button and what its tap does.
    virtual void Show_Effect_Button() = 0;
    virtual void Hide_Effect_Button() = 0;
    // The effect proper, after the merge (a routine started once the replaced drops have gone).
    virtual Engine::Routine Apply_Swipe_Effect() = 0;

    // The HUD, when there is one.
    static Game_Screen* Get_Game_Screen();
    // A button's callback: runs action on this step while the step exists, so a callback the HUD keeps
    // after the level has gone does nothing.
    Callback Step_Callback(std::function<void(Swipe_Effect&)> action);
    // Returns false when the effect has already been started (the tap is taken once).
    bool Begin_Effect();
    // After the tap, in this order: input off, the merge and the effect apply_delay seconds later, the
    // end of the step final_view_delay seconds later, the click and a medium pulse now.
    void Run_Effect_Timeline(float apply_delay, float final_view_delay);
    void Merge_Drop_Groups();
    // The children of the brush group now, in child order, without those already destroyed (they
    // count as children until the frame ends).
    std::vector<Engine::Ref<Engine::Scene_Object>> Get_Brushes() const;
    // One copy of a drop: the drop template on the step's render layer at position, turned by the
    // drop's rotation about z, scaled by the drop's scale times factor.
    void Lay_Copy(const Engine::Scene_Object& drop, glm::vec2 position, float factor);

    Drop_Stroke Stroke;

private:
    void Check_Paint_Completed_Action();
    Engine::Routine Apply_Effect_Next_Frame();
    Engine::Routine Delay_Apply_Effect(float delay);
    Engine::Routine Delay_Show_Final_View(float delay);

    std::vector<std::vector<Engine::Ref<Engine::Scene_Object>>> Drop_Groups;
    std::vector<Engine::Ref<Engine::Scene_Object>> Drops;
    bool Effect_Started = false;
};

template <class T> void Swipe_Effect::Declare_Swipe_Fields(Engine::Field_Table<T>& table) {
    Declare_Paint_Effect_Fields(table);
    table.Add("Effect_Length", &Swipe_Effect::Effect_Length)
        .Add("Scale_Curve", &Swipe_Effect::Scale_Curve)
        .template Add_Setter_In_Range<float>(
            "Brush_Scale", [](T& step, const float& scale) { step.Stroke.Brush_Scale = scale; }, 0.05f,
            10.0f);
}

} // namespace Frosting
