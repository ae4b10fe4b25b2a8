/*
 * Plays the balloon step by following the state the step reports: taps in Dip and Pop, one drag in
 * Drop. The drag spans many frames: a press sets Target, later frames move the finger there, and
 * the balloon's actual position then decides between letting go and aiming again. Target and
 * Aiming carry the drag from one frame to the next.
 */
#include "game/bot/Choco_Balloon_Bot.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/bot/Drag_Drop_Item_Bot.h"
#include "game/steps/Choco_Balloon.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <glm/geometric.hpp>
#include <memory>

namespace Frosting {
namespace {

// The HUD button when it shows, else null.
const Engine::Scene_Object* Shown(const Engine::Ref<Engine::Scene_Object>& button) {
    const Engine::Scene_Object* object = button.Get();
    return object && object->Is_Active_In_Hierarchy() ? object : nullptr;
}

Game_Screen* Current_Game_Screen() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Game_Screen.Get() : nullptr;
}

} // namespace

void Choco_Balloon_Bot::Act(Level_Section& step, Bot_Hands& hands) {
    auto* balloon = dynamic_cast<Choco_Balloon*>(&step);
    Game_Screen* screen = Current_Game_Screen();
    if (!balloon || !screen) return;
    switch (balloon->Get_State()) {
    case e_Section_State::Dip:
        if (const Engine::Scene_Object* dip = Shown(screen->Dip_Button)) {
            hands.Tap_Object(*dip);
            // The pause gives the game time to react, so the button isn't tapped again on the very
            // next frame.
            hands.Wait(Frames_After_Tap);
        }
        return;
    case e_Section_State::Pop:
        if (hands.Is_Finger_Down()) hands.Release();
        if (const Engine::Scene_Object* pop = Shown(screen->Pop_Button)) {
            hands.Tap_Object(*pop);
            hands.Wait(Frames_After_Tap);
        }
        return;
    case e_Section_State::Drop:
        break;
    }
    // Once the balloon has been let go there is nothing left to steer until the state changes.
    if (balloon->Is_Dropped()) return;
    const glm::vec3 goal = balloon->Get_Target_Position();
    const float ppu = hands.Get_Pixels_Per_Unit();
    if (!hands.Is_Finger_Down()) {
        // The pick-up always puts the balloon at its resting spot, wherever the finger lands.
        const glm::vec2 at = hands.Plate_To_Window({0.0f, 0.0f});
        hands.Press(at);
        // The drag is relative, so the target is the press point plus the balloon's way to the
        // goal in pixels, not the goal's place on the screen.
        Target = Drag_Drop_Item_Bot::Finger_Target(at, Choco_Balloon::Balloon_Pos_Default, goal, ppu);
        Aiming = true;
        return;
    }
    if (!balloon->Is_Object_Held() || !Aiming) return; // the press is still on its way
    if (!hands.Move_Towards(Target)) return;
    const glm::vec3 at = balloon->Get_Pointer_Position();
    glm::vec2 miss(goal.x - at.x, goal.z - at.z);
    // A guide beyond the carrying disc is reached on its edge.
    const float reach = glm::length(glm::vec2(goal.x, goal.z));
    // Without this the miss could never shrink to the tolerance. With a limit of 2, a goal at (3,
    // 4) is 5 away and is replaced by (1.2, 1.6).
    if (reach > Choco_Balloon::Limit_Pointer_Radius)
        miss =
            glm::vec2(goal.x, goal.z) * (Choco_Balloon::Limit_Pointer_Radius / reach) - glm::vec2(at.x, at.z);
    if (glm::length(miss) <= Release_Tolerance) {
        hands.Release();
        Aiming = false;
        return;
    }
    // Screen up is -z, hence the sign: at 100 pixels per unit a miss of (0.1, 0.05) moves the
    // target 10 pixels right and 5 down.
    Target = hands.Get_Finger_At() + glm::vec2(miss.x, -miss.y) * ppu;
}

} // namespace Frosting
