#include "game/bot/Regular_Paint_Bot.h"

#include "game/base/Tazu.h"
#include "game/paint/Regular_Paint.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/services/Tazu_Utils.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/UI_Control.h"

#include "engine/ui/Ui_Image.h"

#include <glm/geometric.hpp>

namespace Frosting {
namespace {

float Plate_Angle() {
    const Player_Control* player = Tazu::Player_Control.Get();
    const Plate_Control* plate = player ? player->Plate_Control.Get() : nullptr;
    return plate ? plate->Get_Plate_Angle() : 0.0f;
}

// The bar is full once the coverage has reached the step's goal.
bool Progress_Bar_Full() {
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    const Progress_Bar* bar = hud ? hud->Progress_Bar.Get() : nullptr;
    const Engine::Ui_Image* fill = bar ? bar->Progress_Fill.Get() : nullptr;
    return fill && fill->Get_Fill_Amount() >= Progress_Bar::Full_Fill - 1e-6f;
}

// The window position of a canvas position: the canvas origin is the plate's.
glm::vec2 Canvas_To_Window(const Bot_Hands& hands, glm::vec2 canvas) {
    return hands.Plate_To_Window(glm::vec2(0.0f)) + canvas * hands.Get_Pixels_Per_Unit();
}

} // namespace

void Regular_Paint_Bot::Act(Level_Section& section, Bot_Hands& hands) {
    auto* step = dynamic_cast<Regular_Paint*>(&section);
    if (!step || hands.Get_Pixels_Per_Unit() <= 0.0f) return;

    if (Route.Is_Empty() || Route.Is_Finished()) {
        Start_Route(*step);
        ++Routes_Done;
        if (Route.Is_Empty()) return;
    }
    // Press where the cursor is, as if the finger lay on it: the finger then stays on the screen however
    // far the cursor goes within its disc.
    if (!hands.Is_Finger_Down()) return hands.Press(Canvas_To_Window(hands, step->Get_Pointer_Position()));
    if (Progress_Bar_Full()) {
        hands.Release();
        hands.Wait(Settle_Frames);
        return;
    }
    Drag(*step, hands);
}

// Follows the route in plate coordinates, turning it into canvas moves at the plate's angle of the
// moment; the hands move the finger at its speed.
void Regular_Paint_Bot::Drag(const Regular_Paint& step, Bot_Hands& hands) {
    const float pixels_per_unit = hands.Get_Pixels_Per_Unit();
    glm::vec2 move(0.0f);
    while (!Route.Is_Finished()) {
        const glm::vec2 target = Tazu_Utils::Rotate(Route.Target(), -Plate_Angle()); // plate to canvas
        move = target - step.Get_Pointer_Position();
        if (glm::length(move) <= Waypoint_Reach) {
            move = glm::vec2(0.0f);
            Route.Advance();
            continue;
        }
        break;
    }
    // Reached within this frame's move: on to the next waypoint (the plate moves it on by the next frame).
    if (hands.Move_Towards(hands.Get_Finger_At() + move * pixels_per_unit) && !Route.Is_Finished())
        Route.Advance();
}

void Regular_Paint_Bot::Start_Route(const Regular_Paint& step) {
    const float spacing =
        step.Get_Stroke().Start_Drop_Scale * Drop_Stroke::Default_Brush_Size * 0.9f; // rows overlap a little
    const float offset_share = Routes_Done % 2 == 0 ? 0.0f : 0.5f;
    const Engine::Cpu_Image& guide = step.Get_Guide_Image();
    const Paint_Route::Area area = [&guide](glm::vec2 at) {
        if (guide.Is_Empty()) return true; // no guide: the whole top
        const glm::ivec2 texel = Paint_Effect::Texel_Of(at, guide.Get_Width(), guide.Get_Height());
        if (texel.x < 0 || texel.y < 0 || texel.x >= guide.Get_Width() || texel.y >= guide.Get_Height())
            return false;
        return Paint_Effect::Is_Guide_Red(guide.Get_Color(texel.x, texel.y).r);
    };
    Route = Paint_Route::Plan(area, Route_Radius, spacing, spacing * offset_share);
}

} // namespace Frosting
