/*
 * Turns the painted drops into streaks running outward from the plate centre. The button's
 * callback leads to Rotate_Button_Clicked, which starts the spins and hands both delays to the
 * base class's timeline. Apply_Swipe_Effect is a coroutine that lays the copies over several
 * frames.
 */
#include "game/paint/Centrifugal_Swipe_Effect.h"

#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/play/Game_Elements.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Turntable.h"
#include "game/ui/Game_Screen.h"

#include <glm/geometric.hpp>

namespace Frosting {

void Centrifugal_Swipe_Effect::Show_Effect_Button() {
    if (Game_Screen* screen = Get_Game_Screen())
        screen->Show_Rotate_Button(Step_Callback([](Swipe_Effect& step) {
            // The cast holds because this class registers the callback for its own step.
            static_cast<Centrifugal_Swipe_Effect&>(step).Rotate_Button_Clicked();
        }));
}

void Centrifugal_Swipe_Effect::Hide_Effect_Button() {
    if (Game_Screen* screen = Get_Game_Screen()) screen->Hide_Rotate_Button();
}

void Centrifugal_Swipe_Effect::Rotate_Button_Clicked() {
    // When Begin_Effect refuses, neither the spins nor the timeline start.
    if (!Begin_Effect()) return;
    if (Player_Control* player = Tazu::Player_Control.Get())
        if (Plate_Control* plate = player->Plate_Control.Get()) plate->Rotate_Plate_Centrifugal();
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Turntable* turntable = elements->Turntable.Get()) turntable->Rotate_Centrifugal();
    Run_Effect_Timeline(Apply_Delay, Final_View_Delay);
}

// Each merged drop's copy i lies i x Brush_Step further out on the line from the plate centre through
// it; a drop at the centre keeps its copies on itself.
Engine::Routine Centrifugal_Swipe_Effect::Apply_Swipe_Effect() {
    // The list is taken once, before the first wait, so it stays fixed while copies are laid.
    const std::vector<Engine::Ref<Engine::Scene_Object>> brushes = Get_Brushes();
    const int copy_count = Get_Copy_Count();
    for (int i = 0; i < copy_count; ++i) {
        // With 20 copies the curve is sampled at 0, 0.05 and so on up to 0.95; it never reaches 1.
        const float f = Scale_Curve.Evaluate(static_cast<float>(i) / static_cast<float>(copy_count));
        for (const auto& brush : brushes) {
            const Engine::Scene_Object* drop = brush.Get();
            // A drop may have gone during a wait, so each reference is checked again on every
            // pass.
            if (!drop) continue;
            const glm::vec2 p(drop->Get_Node().Get_Local_Position());
            // Normalizing a zero vector would divide by zero.
            const glm::vec2 n = p == glm::vec2(0.0f) ? glm::vec2(0.0f) : glm::normalize(p);
            Lay_Copy(*drop, p + n * static_cast<float>(i) * Brush_Step, f);
        }
        // Copy 0 also meets this test, so the first pause comes after one copy per drop.
        if (i % Copies_Per_Frame == 0) co_await Engine::Wait_Seconds{0.0};
    }
}

} // namespace Frosting
