#pragma once
// The painting fixture with the HUD's rotate and flow buttons, and helpers to lay and read drops of a
// swipe step's brush group.
#include "Paint_Fixture.h"
#include "game/paint/Centrifugal_Swipe_Effect.h"
#include "game/paint/Directional_Swipe_Effect.h"

#include <glm/vec2.hpp>

namespace Frosting_Test {

struct Swipe_Fixture : Paint_Fixture {
    static constexpr int Delay_Frames = 15; // Delay_Before_Paint 0.25 s at 60 frames a second

    Engine::Scene_Object* Rotate_Button = nullptr;
    Engine::Scene_Object* Flow_Button = nullptr;

    void SetUp() override {
        Paint_Fixture::SetUp();
        if (HasFatalFailure()) return;
        Rotate_Button = Hud->Get_Object().Create_Child("Rotate_Button");
        Rotate_Button->Set_Active(false);
        Hud->Rotate_Button = Rotate_Button;
        Flow_Button = Hud->Get_Object().Create_Child("Flow_Button");
        Flow_Button->Set_Active(false);
        Hud->Flow_Button = Flow_Button;
    }

    // A drop of the shipped template under the group, at a local position and uniform scale.
    Engine::Scene_Object* Lay(const Frosting::Paint_Effect& step, glm::vec2 at, float scale) {
        Engine::Scene_Object* drop = step.Brush_Template->Instantiate(*step.Brush_Group);
        drop->Set_Layer(step.Brush_Group->Get_Layer());
        drop->Get_Node().Set_Local_Position({at, 0.0f});
        drop->Get_Node().Set_Local_Scale(glm::vec3(scale));
        return drop;
    }

    static std::size_t Drops(const Frosting::Paint_Effect& step) {
        return step.Brush_Group->Get_Child_Count();
    }
    static glm::vec2 At(const Frosting::Paint_Effect& step, std::size_t i) {
        return glm::vec2(step.Brush_Group->Get_Child(i)->Get_Node().Get_Local_Position());
    }
    static float Scale(const Frosting::Paint_Effect& step, std::size_t i) {
        return step.Brush_Group->Get_Child(i)->Get_Node().Get_Local_Scale().x;
    }

    // Press, wait out the delay, drag a little, let the drop be drawn, release.
    template <class Step> void Dab_And_Release(Step& step) {
        step.On_Pointer_Down({0.0f, 0.0f});
        Frames(Delay_Frames);
        step.On_Drag(Pixels({0.3f, 0.2f}));
        Frames(2);
        step.On_Pointer_Up({0.0f, 0.0f});
    }
};

} // namespace Frosting_Test
