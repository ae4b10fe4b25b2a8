#include "game/bot/Regular_Paint_Bot.h"

#include "engine/core/Log.h"
#include "game/base/Tazu.h"
#include "game/paint/Regular_Paint.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/services/Tazu_Utils.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/UI_Control.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>

namespace Frosting {
namespace {

float Plate_Angle() {
    const Player_Control* player = Tazu::Player_Control.Get();
    const Plate_Control* plate = player ? player->Plate_Control.Get() : nullptr;
    return plate ? plate->Get_Plate_Angle() : 0.0f;
}

// How full the HUD's bar shows once it has settled (its easing only delays the picture, so the bot
// decides as a player who reads the bar's glide would).
float Progress_Bar_Fill() {
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Screen* hud = ui ? ui->Game_Screen.Get() : nullptr;
    const Progress_Bar* bar = hud ? hud->Progress_Bar.Get() : nullptr;
    return bar ? bar->Get_Target_Fill() : 0.0f;
}

// The bar is full once the coverage has reached the step's goal.
bool Progress_Bar_Full() {
    return Progress_Bar_Fill() >= Progress_Bar::Full_Fill - 1e-6f;
}

// The window position of a canvas position: the canvas origin is the plate's.
glm::vec2 Canvas_To_Window(const Bot_Hands& hands, glm::vec2 canvas) {
    return hands.Plate_To_Window(glm::vec2(0.0f)) + canvas * hands.Get_Pixels_Per_Unit();
}

// Moves the finger so that the cursor goes by move (scene units on the canvas); true once it has.
bool Move_Cursor_By(Bot_Hands& hands, glm::vec2 move) {
    return hands.Move_Towards(hands.Get_Finger_At() + move * hands.Get_Pixels_Per_Unit());
}

float Fresh_Drop_Width(const Regular_Paint& step) {
    return step.Get_Stroke().Start_Drop_Scale * Drop_Stroke::Default_Brush_Size;
}

// The speed of the plate's rim under the route, scene units per second.
float Rim_Speed(const Regular_Paint& step) {
    return std::abs(step.Plate_Rotation_Rate) * std::numbers::pi_v<float> / 180.0f *
           Regular_Paint_Bot::Route_Radius;
}

} // namespace

void Regular_Paint_Bot::Act(Level_Section& section, Bot_Hands& hands) {
    auto* step = dynamic_cast<Regular_Paint*>(&section);
    if (!step || hands.Get_Pixels_Per_Unit() <= 0.0f) return;
    if (!Started) {
        Started = true;
        if (const float spacing = Row_Spacing(*step); !(spacing > 0.0f) || !std::isfinite(spacing))
            return Give_Up("its fresh drop is " + std::to_string(Fresh_Drop_Width(*step)) +
                           " wide (Brush_Scale " + std::to_string(step->Get_Stroke().Brush_Scale) +
                           "): there is no row spacing to paint in");
        Choose_Mode(*step);
        Best_Fill_At = hands.Get_Step_Time();
    }
    Watch_Progress(*step, hands);
    if (Mode == e_Mode::Rows && (Route.Is_Empty() || Route.Is_Finished())) {
        Start_Route(*step);
        ++Routes_Done;
        if (Route.Is_Empty()) return;
    }
    // Press where the cursor is, as if the finger lay on it: the finger then stays on the screen however
    // far the cursor goes within its disc.
    if (!hands.Is_Finger_Down()) {
        Frames_Down = 0;
        return hands.Press(Canvas_To_Window(hands, step->Get_Pointer_Position()));
    }
    ++Frames_Down;
    // A bar that shows full at a coverage just short of the goal does not complete on release: after
    // such a release the finger paints on a while before it lets go again.
    if (Progress_Bar_Full() && (Full_Releases == 0 || Frames_Down > Repaint_Frames)) {
        ++Full_Releases;
        hands.Release();
        hands.Wait(Settle_Frames);
        return;
    }
    if (Mode == e_Mode::Rows)
        Drag(*step, hands);
    else
        Lay_Rings(*step, hands);
}

// Rows follow the plate while its rim is slower than a finger comfortably moves; beyond that the plate
// does the moving.
void Regular_Paint_Bot::Choose_Mode(const Regular_Paint& step) {
    Mode = Rim_Speed(step) > Followable_Speed ? e_Mode::Rings : e_Mode::Rows;
}

void Regular_Paint_Bot::Watch_Progress(const Regular_Paint& step, Bot_Hands& hands) {
    const double now = hands.Get_Step_Time();
    const float fill = Progress_Bar_Fill();
    if (fill > Best_Fill + 1e-4f) {
        Best_Fill = fill;
        Best_Fill_At = now;
        return;
    }
    if (now - Best_Fill_At < Stall_Seconds) return;
    Best_Fill_At = now;
    Patient = true;
    Holding = false;
    Route = Paint_Route();
    Ring = 0;
    Ring_Reached_At = -1.0;
    // A still plate lays no ring: a fresh pass of rows instead.
    Mode = Mode == e_Mode::Rows && step.Plate_Rotation_Rate != 0.0f ? e_Mode::Rings : e_Mode::Rows;
    Engine::Log_Info(std::string("Autoplay: the bar has not grown for a while; painting in ") +
                     (Mode == e_Mode::Rows ? "rows" : "rings"));
}

float Regular_Paint_Bot::Row_Spacing(const Regular_Paint& step) const {
    return Fresh_Drop_Width(step) * 0.9f; // rows overlap a little
}

void Regular_Paint_Bot::Start_Route(const Regular_Paint& step) {
    const float spacing = Row_Spacing(step);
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
    // A guide thinner than the rows: rows as fine as the route's scan; with no guide under the disc at
    // all, the whole top, so the finger keeps looking.
    if (Route.Is_Empty()) Route = Paint_Route::Plan(area, Route_Radius, Waypoint_Reach, 0.0f);
    if (Route.Is_Empty())
        Route = Paint_Route::Plan([](glm::vec2) { return true; }, Route_Radius, spacing, 0.0f);
}

// Follows the route in plate coordinates, turning it into canvas moves at the plate's angle of the
// moment; the hands move the finger at its speed.
void Regular_Paint_Bot::Drag(const Regular_Paint& step, Bot_Hands& hands) {
    if (Hold_For_Pour(step, hands)) return;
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
    if (Move_Cursor_By(hands, move) && !Route.Is_Finished()) Route.Advance();
}

// With a long pour delay, moving on while the pour starts would often carry the cursor off the area and
// cancel it: the finger stays on its spot of the plate (following it as it turns) until paint flows.
bool Regular_Paint_Bot::Hold_For_Pour(const Regular_Paint& step, Bot_Hands& hands) {
    if ((step.Delay_Before_Paint <= Hold_Delay && !Patient) ||
        !step.Get_Stroke().Waiting_For_Delay_Start_Painting) {
        Holding = false;
        return false;
    }
    if (!Holding) {
        Holding = true;
        Hold_Point = step.Get_Corrected_Pointer_Position();
    }
    const glm::vec2 move = Tazu_Utils::Rotate(Hold_Point, -Plate_Angle()) - step.Get_Pointer_Position();
    if (glm::length(move) > 1e-4f) Move_Cursor_By(hands, move);
    return true;
}

// Rings from the rim inward, a row apart, each held for a full turn of the plate after the pour delay;
// every new pass is shifted by half a row.
void Regular_Paint_Bot::Lay_Rings(const Regular_Paint& step, Bot_Hands& hands) {
    const float spacing = Row_Spacing(step);
    auto radius = [&] {
        return Route_Radius - spacing * (0.5f + static_cast<float>(Ring)) -
               (Ring_Passes % 2 ? spacing * 0.5f : 0.0f);
    };
    if (radius() < spacing * 0.25f) {
        Ring = 0;
        ++Ring_Passes;
        Ring_Reached_At = -1.0;
    }
    const glm::vec2 cursor = step.Get_Pointer_Position();
    const glm::vec2 direction = glm::length(cursor) > 1e-3f ? glm::normalize(cursor) : glm::vec2(1.0f, 0.0f);
    const double now = hands.Get_Step_Time();
    if (Ring_Reached_At < 0.0) {
        const glm::vec2 move = direction * radius() - cursor;
        if (glm::length(move) > Waypoint_Reach) {
            Move_Cursor_By(hands, move);
            return;
        }
        Ring_Reached_At = now;
    }
    const double turn = step.Plate_Rotation_Rate != 0.0f ? 360.0 / std::abs(step.Plate_Rotation_Rate) : 0.0;
    if (now - Ring_Reached_At >= turn + step.Delay_Before_Paint + 0.1) {
        ++Ring;
        Ring_Reached_At = -1.0;
        return;
    }
    // A still finger starts no pour: where the plate brings the guide back under the cursor after a gap,
    // a one-pixel nudge does, as a real finger's tremor would.
    const Drop_Stroke& stroke = step.Get_Stroke();
    if (!stroke.Painting && !stroke.Waiting_For_Delay_Start_Painting && step.Get_Cursor_State()) {
        const float nudge = (static_cast<int>(now * 60.0) % 2 == 0 ? 1.0f : -1.0f);
        hands.Move_Towards(hands.Get_Finger_At() + glm::vec2(0.0f, nudge));
    }
}

} // namespace Frosting
