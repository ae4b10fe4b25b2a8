/*
 * Plays the game by pushing pointer events, one decision a frame, and asks the runtime to quit
 * once enough levels are completed or a step takes too long. Act checks which screen is shown: it
 * taps through the completed and home screens and hands a running level to Act_In_Level, which
 * taps a shown HUD button or works on the current step. Painting steps follow a planned route;
 * others get a fixed drag. Finger_Down and Finger_At track the one simulated finger, which is
 * lifted before anything is tapped.
 */
#include "game/app/Autoplay_Bot.h"

#include "engine/core/Log.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Platform_Window.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "game/app/Game_Control.h"
#include "game/base/Tazu.h"
#include "game/paint/Paint_Effect.h"
#include "game/paint/Regular_Paint.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/services/Tazu_Utils.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tap_Button.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

namespace Frosting {
namespace {

bool Is_Shown(const Engine::Component* screen) {
    return screen && screen->Get_Object().Is_Active_In_Hierarchy();
}

// The first shown button under a screen.
const Engine::Scene_Object* Shown_Button(const Engine::Component& screen) {
    for (const Tap_Button* button : screen.Get_Object().Get_Components_In_Children<Tap_Button>(false))
        if (button->Is_Active_And_Enabled()) return &button->Get_Object();
    return nullptr;
}

const Screen_Touch* Touch_Surface() {
    const UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Screen_Touch.Get() : nullptr;
}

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

} // namespace

Autoplay_Bot::Autoplay_Bot(Engine::Runtime& runtime) : Owner(runtime) {
    // Before the platform pumps its events, so that what is pushed now arrives in this frame's input.
    Hook = runtime.Add_Hook(
        Engine::e_Frame_Stage::Input, [this] { Act(); }, Engine::Platform::Input_Hook_Order - 1);
}

Autoplay_Bot::~Autoplay_Bot() {
    // The hook's lambda captures this, so it must not outlive the bot.
    Owner.Remove_Hook(Hook);
}

void Autoplay_Bot::Act() {
    if (Quitting) return;
    // Nothing is decided while waiting, so the game can react to the last tap or release before
    // its screens are read again.
    if (Wait_Frames > 0) {
        --Wait_Frames;
        return;
    }
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_Control* game = Tazu::Game_Control.Get();
    if (!ui || !game) return;

    if (Is_Shown(ui->Level_Completed_Screen.Get())) {
        if (Finger_Down) return Release();
        // The screen can stay up for several frames; the flag counts it once and is cleared when
        // Act next finds it gone.
        if (!Completed_Screen_Seen) {
            Completed_Screen_Seen = true;
            ++Levels_Completed;
            Engine::Log_Info("Autoplay: level " + game->Current_Scene_Name + " completed (" +
                             std::to_string(Levels_Completed) + " of " + std::to_string(game->Levels.size()) +
                             ")");
        }
        if (const Engine::Scene_Object* next = Shown_Button(*ui->Level_Completed_Screen)) Tap_Object(*next);
        return;
    }
    Completed_Screen_Seen = false;

    if (Is_Shown(ui->Home_Screen.Get())) {
        if (Finger_Down) return Release();
        // This counts completions, not distinct levels: with 12 entries in Levels, the run ends on
        // the home screen after 12 completions.
        if (Levels_Completed >= static_cast<int>(game->Levels.size())) {
            Engine::Log_Info("Autoplay: every level completed");
            Quit();
            return;
        }
        if (const Engine::Scene_Object* play = Shown_Button(*ui->Home_Screen)) Tap_Object(*play);
        return;
    }

    if (Is_Shown(ui->Game_Screen.Get()) && game->Playing) return Act_In_Level();
    if (Finger_Down) Release();
}

void Autoplay_Bot::Act_In_Level() {
    const Game_Screen& hud = *Tazu::UI_Control->Game_Screen;
    // The first shown button in this order wins, and while one is shown the step code and its time
    // limit below are not reached.
    for (const auto* button : {&hud.Rotate_Button, &hud.Flow_Button, &hud.Next_Button, &hud.Sprinkle_Button,
                               &hud.Dip_Button, &hud.Pop_Button})
        if (const Engine::Scene_Object* shown = button->Get(); shown && shown->Is_Active_In_Hierarchy()) {
            if (Finger_Down) return Release();
            return Tap_Object(*shown);
        }

    const Player_Control* player = Tazu::Player_Control.Get();
    Level_Section* step = player ? player->Current_Level_Section.Get() : nullptr;
    if (!step) return;
    // A different step resets the per-step state; the emptied Route makes Paint plan a new one.
    if (Is_New_Step(step)) {
        Step_Seen = step;
        Step_Started_At = Owner.Get_Time().Game_Time;
        Routes_Done = 0;
        Route = Paint_Route();
        Gesture_Frame = 0;
    }
    if (Owner.Get_Time().Game_Time - Step_Started_At > Step_Time_Limit) {
        Engine::Log_Error("Autoplay: step " + step->Get_Section_Name() + " did not complete; giving up");
        Quit();
        return;
    }
    if (auto* painting = dynamic_cast<Paint_Effect*>(step))
        Paint(*painting);
    else
        Play_Other_Step();
}

bool Autoplay_Bot::Is_New_Step(const Level_Section* step) {
    return Step_Seen.Get() != step;
}

// Painting: follow the route in plate coordinates, turning it into canvas moves at the plate's angle of
// the moment, at a finger's speed; lift the finger once the bar is full.
void Autoplay_Bot::Paint(Paint_Effect& step) {
    const Screen_Touch* surface = Touch_Surface();
    if (!surface || surface->Get_Height() <= 0.0f) return;
    // The surface's height is taken as 10 canvas units: a height of 1920 gives 192 pixels per
    // unit.
    const float pixels_per_unit = surface->Get_Height() / 10.0f;

    if (Route.Is_Empty() || Route.Is_Finished()) {
        // Even passes are planned without an offset and odd ones with half a spacing, so a
        // repeated pass does not ask for the same rows.
        Start_Route(step, Routes_Done % 2 == 0 ? 0.0f : 0.5f);
        ++Routes_Done;
        if (Route.Is_Empty()) return;
    }
    if (!Finger_Down) {
        // Press where the cursor is, as if the finger lay on it: the finger then stays on the screen
        // however far the cursor goes within its disc.
        const Engine::Rect_Layout* layout = surface->Get_Object().Get_Component<Engine::Rect_Layout>();
        const glm::vec2 centre = layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
        return Press(centre + step.Get_Pointer_Position() * pixels_per_unit);
    }
    // If the step is still running after the wait, the next call presses again and painting goes
    // on.
    if (Progress_Bar_Full()) {
        Release();
        Wait_Frames = Settle_Frames;
        return;
    }
    // A frame with no time step counts as 1/60 s, so the finger still moves.
    const float frame_time = Owner.Get_Time().Delta_Time > 0.0f ? Owner.Get_Time().Delta_Time : 1.0f / 60.0f;
    const float reach = Finger_Speed * frame_time;
    glm::vec2 move(0.0f);
    // Waypoints within Waypoint_Reach are skipped in the same frame; the first one farther off
    // sets the move and ends the loop. With a reach of 0.2, a target 0.5 away is approached by 0.4
    // of the way. If the route runs out here, the move stays zero and the next call plans a new
    // route.
    while (!Route.Is_Finished()) {
        const glm::vec2 target = Tazu_Utils::Rotate(Route.Target(), -Plate_Angle()); // plate to canvas
        const glm::vec2 to_target = target - step.Get_Pointer_Position();
        const float distance = glm::length(to_target);
        if (distance <= Waypoint_Reach) {
            Route.Advance();
            continue;
        }
        if (distance <= reach) { // reached within this frame's move (the plate moves it on by the next)
            move = to_target;
            Route.Advance();
        } else {
            move = to_target * (reach / distance);
        }
        break;
    }
    Move_By(move * pixels_per_unit);
}

void Autoplay_Bot::Start_Route(const Paint_Effect& step, float offset_share) {
    float spacing = 0.2f;
    // Rows are spaced by the width of a drop: a start scale of 0.5 and a brush size of 1 would
    // give 0.45. Other painting steps keep 0.2.
    if (const auto* regular = dynamic_cast<const Regular_Paint*>(&step))
        spacing = regular->Get_Stroke().Start_Drop_Scale * Drop_Stroke::Default_Brush_Size *
                  0.9f; // rows overlap a little
    const Engine::Cpu_Image& guide = step.Get_Guide_Image();
    // Holds the guide by reference, so it must not be used after the guide is gone. Points off the
    // image count as outside the area, which also keeps Get_Color within bounds.
    const Paint_Route::Area area = [&guide](glm::vec2 at) {
        if (guide.Is_Empty()) return true; // no guide: the whole top
        const glm::ivec2 texel = Paint_Effect::Texel_Of(at, guide.Get_Width(), guide.Get_Height());
        if (texel.x < 0 || texel.y < 0 || texel.x >= guide.Get_Width() || texel.y >= guide.Get_Height())
            return false;
        return Paint_Effect::Is_Guide_Red(guide.Get_Color(texel.x, texel.y).r);
    };
    Route = Paint_Route::Plan(area, 1.75f, spacing, spacing * offset_share);
}

void Autoplay_Bot::Play_Other_Step() {
    // Steps without a painting strategy get a press, a short drag toward the cake and a release.
    const Screen_Touch* surface = Touch_Surface();
    if (!surface) return;
    const Engine::Rect_Layout* layout = surface->Get_Object().Get_Component<Engine::Rect_Layout>();
    const glm::vec2 centre = layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
    // On a new step with the finger up, call 1 presses below the centre, calls 2 to 29 each move
    // up by a thirtieth of 0.2 of the height, and call 30 releases.
    ++Gesture_Frame;
    if (!Finger_Down) return Press(centre + glm::vec2(0.0f, -surface->Get_Height() * 0.2f));
    if (Gesture_Frame % 40 < 30) return Move_By({0.0f, surface->Get_Height() * 0.2f / 30.0f});
    Release();
    Wait_Frames = Settle_Frames;
}

void Autoplay_Bot::Quit() {
    // Set first, so that Act returns at once in any frame that still runs before the runtime
    // stops.
    Quitting = true;
    if (Finger_Down) Release();
    Owner.Request_Quit();
}

// Pointer events

void Autoplay_Bot::Tap_Object(const Engine::Scene_Object& object) {
    if (const auto* layout = object.Get_Component<Engine::Rect_Layout>())
        Tap(layout->Get_Screen_Rect().Center());
}

// Down and Up go out in the same frame and leave Finger_Down untouched, so the finger must be up
// beforehand; the callers see to that.
void Autoplay_Bot::Tap(glm::vec2 at) {
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Down, Finger, at);
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Up, Finger, at);
    Wait_Frames = Settle_Frames;
}

void Autoplay_Bot::Press(glm::vec2 at) {
    Finger_At = at;
    // When the push reports failure, Finger_Down stays false and a later call presses again.
    Finger_Down = Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Down, Finger, at);
}

void Autoplay_Bot::Move_By(glm::vec2 pixels) {
    // Events carry absolute positions, so the moves are summed here and Release lifts the finger
    // at the same spot.
    Finger_At += pixels;
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Move, Finger, Finger_At);
}

void Autoplay_Bot::Release() {
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Up, Finger, Finger_At);
    Finger_Down = false;
}

Autoplay_Bot& Install_Autoplay(Engine::Runtime& runtime) {
    // A repeated call returns the running bot; a second one would push events for the same finger.
    if (Autoplay_Bot* bot = runtime.Find_Service<Autoplay_Bot>()) return *bot;
    Engine::Log_Info("Autoplay: a bot plays the levels");
    return runtime.Add_Service<Autoplay_Bot>(runtime);
}

} // namespace Frosting
