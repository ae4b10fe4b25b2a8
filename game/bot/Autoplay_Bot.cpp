/*
 * Plays the game from a hook that runs just before the platform handles its input. Act looks at
 * which screen is shown and taps its button, or passes a running level to Act_In_Level, where the
 * strategy for the current step moves the finger through the Bot_Hands methods. Those push pointer
 * events into the platform's queue, and See_Event listens to what the platform reports to keep
 * Finger_Down in line with it. Wait_Frames holds decisions back, and Acted_At feeds the idle
 * limit.
 */
#include "game/bot/Autoplay_Bot.h"

#include "engine/core/Log.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Platform_Event.h"
#include "engine/platform/Platform_Window.h"
#include "engine/ui/Rect_Layout.h"
#include "game/base/Game_State.h"
#include "game/base/Tazu.h"
#include "game/bot/Bot_Strategies.h"
#include "game/bot/Button_Bot.h"
#include "game/play/Level_Section.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/services/Tazu_Utils.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Pause_Screen.h"
#include "game/ui/Tap_Button.h"
#include "game/ui/UI_Control.h"

#include <glm/geometric.hpp>
#include <string>

#include <algorithm>

namespace Frosting {
namespace {

// Accepts null, so callers can pass an empty reference's Get() directly. A screen under an
// inactive parent counts as not shown.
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

glm::vec2 Touch_Centre() {
    const Screen_Touch* surface = Touch_Surface();
    const Engine::Rect_Layout* layout =
        surface ? surface->Get_Object().Get_Component<Engine::Rect_Layout>() : nullptr;
    return layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
}

float Plate_Angle() {
    const Player_Control* player = Tazu::Player_Control.Get();
    const Plate_Control* plate = player ? player->Plate_Control.Get() : nullptr;
    return plate ? plate->Get_Plate_Angle() : 0.0f;
}

} // namespace

// A loop count below 1 becomes 1, so the number of completions to reach is never zero for a list
// that has levels.
Autoplay_Bot::Autoplay_Bot(Engine::Runtime& runtime, int loops) : Owner(runtime), Loops(std::max(loops, 1)) {
    // Before the platform pumps its events, so that what is pushed now arrives in this frame's input.
    Hook = runtime.Add_Hook(
        Engine::e_Frame_Stage::Input, [this] { Act(); }, Engine::Platform::Input_Hook_Order - 1);
    Events = runtime.Find_Service<Engine::Platform>();
    if (Events)
        Event_Listener =
            Events->On_Event.Subscribe([this](const Engine::Platform_Event& event) { See_Event(event); });
}

// The hook and the listener both capture this, so they must be removed before the bot is gone.
Autoplay_Bot::~Autoplay_Bot() {
    Owner.Remove_Hook(Hook);
    if (Events) Events->On_Event.Unsubscribe(Event_Listener);
}

// The finger is where the last event of its pointer left it, whoever pushed that event.
void Autoplay_Bot::See_Event(const Engine::Platform_Event& event) {
    using Kind = Engine::e_Platform_Event_Kind;
    if (event.Kind != Kind::Pointer_Down && event.Kind != Kind::Pointer_Move &&
        event.Kind != Kind::Pointer_Up)
        return;
    if (event.Pointer_Id == Finger) {
        if (event.Kind == Kind::Pointer_Down) Finger_At = event.Position; // a press by another source
        // A move leaves Finger_Down as it was; only a press or a release changes it.
        if (event.Kind != Kind::Pointer_Move) Finger_Down = event.Kind == Kind::Pointer_Down;
        return;
    }
    // Another pointer's release reaches the step as the end of a touch: the stroke the bot was making has
    // ended, so its finger lifts too (the next press of its pointer first ends the stale one).
    if (event.Kind == Kind::Pointer_Up && Finger_Down) {
        Engine::Log_Info("Autoplay: another pointer was released; the finger presses again");
        Finger_Down = false;
    }
}

void Autoplay_Bot::Act() {
    // The hook may still run after a quit was requested; without this the bot would go on tapping.
    if (Quitting) return;
    const double now = Owner.Get_Time().Real_Time;
    // Waiting counts as acting, so a long Wait() from a strategy does not use up the idle limit.
    if (Wait_Frames > 0) {
        --Wait_Frames;
        Acted_At = now;
        return;
    }
    const UI_Control* ui = Tazu::UI_Control.Get();
    const Game_State* game = Tazu::Game_State.Get();
    if (!ui || !game) {
        Acted_At = now; // the main scene is still opening
        return;
    }
    // A person paused the run: not a wedge, and a way home from there is theirs, not the game's refusal.
    if (Is_Shown(ui->Pause_Screen.Get())) {
        Acted_At = now;
        Level_Started = false;
    }
    // Branches that find a screen to act on set Acted_At again. If that last happened at 100.0,
    // the bot still waits at 160.0 and gives up on the first frame after it.
    if (now - Acted_At > Idle_Time_Limit)
        return Give_Up("level " + game->Get_Current_Scene_Name(),
                       "the game showed no home screen, level or completed screen for " +
                           std::to_string(static_cast<int>(Idle_Time_Limit)) + " s");

    if (Is_Shown(ui->Level_Completed_Screen.Get())) {
        Acted_At = now;
        // A finger still down from the level is lifted first and the tap left to a later frame, so
        // the button's press does not land on a pointer that is already down.
        if (Finger_Down) return Release();
        // The screen stays up for many frames; the flag makes one completion count once and is
        // cleared when the screen is gone.
        if (!Completed_Screen_Seen) {
            Completed_Screen_Seen = true;
            Level_Started = false;
            ++Levels_Completed;
            Engine::Log_Info("Autoplay: level " + game->Get_Current_Scene_Name() + " completed (" +
                             std::to_string(Levels_Completed) + " of " +
                             std::to_string(game->Get_Level_Count() * Loops) + ")");
            if (Loops > 1 && Levels_Completed % game->Get_Level_Count() == 0)
                Engine::Log_Info("Autoplay: loop " +
                                 std::to_string(Levels_Completed / game->Get_Level_Count()) + " of " +
                                 std::to_string(Loops) + " done");
        }
        if (const Engine::Scene_Object* next = Shown_Button(*ui->Level_Completed_Screen)) Tap_Object(*next);
        return;
    }
    Completed_Screen_Seen = false;

    if (Is_Shown(ui->Home_Screen.Get())) {
        Acted_At = now;
        if (Finger_Down) return Release();
        if (game->Get_Level_Count() <= 0)
            return Give_Up("the level list", "it is empty: there is nothing to play");
        // The game sends a level it cannot play back home (with a message) and keeps its counter: pressing
        // play again would load the same level for ever.
        if (Level_Started)
            return Give_Up("level " + game->Get_Current_Scene_Name(),
                           "the game went back to the home screen before the level was completed");
        // With 10 levels and 2 loops, the run ends at the first home screen after the 20th
        // completion.
        if (Levels_Completed >= game->Get_Level_Count() * Loops) {
            Engine::Log_Info("Autoplay: every level completed");
            Quit(0);
            return;
        }
        // The tap's wait gives the home screen 12 frames to go away. Home seen again after that,
        // with Level_Started still set, is taken as a refused level, so the flag is set only when
        // a button was found.
        if (const Engine::Scene_Object* play = Shown_Button(*ui->Home_Screen)) {
            Tap_Object(*play);
            Level_Started = true;
        }
        return;
    }

    if (Is_Shown(ui->Game_Screen.Get()) && game->Is_Playing()) {
        Acted_At = now;
        return Act_In_Level();
    }
    // No screen matched: a stroke must not carry over to whatever opens next. Acted_At is not set
    // here, which lets the idle limit run.
    if (Finger_Down) Release();
}

void Autoplay_Bot::Act_In_Level() {
    const Player_Control* player = Tazu::Player_Control.Get();
    Level_Section* step = player ? player->Current_Level_Section.Get() : nullptr;
    if (!step) return;
    // Compares the step object and not its kind, so two steps of the same kind in a row each get a
    // fresh strategy and a fresh clock.
    if (Step_Seen.Get() != step) Meet_Step(*player, *step);
    if (Owner.Get_Time().Game_Time - Step_Started_At > Step_Time_Limit)
        return Give_Up(Step_Label,
                       "it did not complete in " + std::to_string(static_cast<int>(Step_Time_Limit)) + " s");
    Strategy->Act(*step, *this);
    // Read right after Act, so a strategy can give up in the very frame it finds out; an empty
    // reason means carry on.
    if (!Strategy->Get_Give_Up_Reason().empty()) Give_Up(Step_Label, Strategy->Get_Give_Up_Reason());
}

void Autoplay_Bot::Meet_Step(const Player_Control& player, Level_Section& step) {
    Step_Seen = &step;
    Step_Started_At = Owner.Get_Time().Game_Time;
    const std::string kind = step.Get_Section_Name();
    Strategy = Bot_Strategy_Registry::Make(kind);
    // Noted before the fallback fills the pointer, because the log line below tells the two cases
    // apart.
    const bool known = Strategy != nullptr;
    if (!known) Strategy = std::make_unique<Button_Bot>();
    const Game_State* game = Tazu::Game_State.Get();
    // The index counts from 0 and the label from 1: index 1 in a level of four steps reads "step 2
    // of 4".
    Step_Label = "level " + (game ? game->Get_Current_Scene_Name() : std::string()) + " step " +
                 std::to_string(player.Current_Section_Index + 1) + " of " +
                 std::to_string(player.Get_Level_Sections().size()) + " " + kind;
    Engine::Log_Info("Autoplay: " + Step_Label + (known ? "" : " (no strategy: HUD buttons only)"));
}

// One error line: what could not be finished ("level Level_03 step 2 of 4 Regular_Paint") and why.
void Autoplay_Bot::Give_Up(const std::string& what, const std::string& why) {
    Engine::Log_Error("Autoplay: " + what + ": " + why + "; giving up");
    Gave_Up = true;
    Quit(Give_Up_Exit_Code);
}

void Autoplay_Bot::Quit(int exit_code) {
    // Set before the release and the request, so Act does nothing from here on.
    Quitting = true;
    if (Finger_Down) Release();
    Owner.Request_Quit(exit_code);
}

// Bot_Hands

double Autoplay_Bot::Get_Step_Time() const {
    return Owner.Get_Time().Game_Time - Step_Started_At;
}

// A surface 1920 high gives 192 pixels per unit. Zero means there is no surface, which
// Window_To_Plate tests before it divides.
float Autoplay_Bot::Get_Pixels_Per_Unit() const {
    const Screen_Touch* surface = Touch_Surface();
    return surface ? surface->Get_Height() / 10.0f : 0.0f;
}

// The painting steps' canvas has its origin at the touch surface's centre; plate coordinates are the
// canvas turned by the plate's angle.
glm::vec2 Autoplay_Bot::Plate_To_Window(glm::vec2 plate) const {
    // With the plate at angle 0, the centre at (540, 960) and 192 pixels per unit, plate point (2,
    // 0) lands at (924, 960). Window_To_Plate undoes these steps in reverse order, so a change to
    // one needs the same change in the other.
    return Touch_Centre() + Tazu_Utils::Rotate(plate, -Plate_Angle()) * Get_Pixels_Per_Unit();
}

glm::vec2 Autoplay_Bot::Window_To_Plate(glm::vec2 window) const {
    const float pixels_per_unit = Get_Pixels_Per_Unit();
    if (pixels_per_unit <= 0.0f) return glm::vec2(0.0f);
    return Tazu_Utils::Rotate((window - Touch_Centre()) / pixels_per_unit, Plate_Angle());
}

void Autoplay_Bot::Tap_Object(const Engine::Scene_Object& object) {
    const auto* layout = object.Get_Component<Engine::Rect_Layout>();
    if (!layout) return;
    const glm::vec2 at = layout->Get_Screen_Rect().Center();
    // Both events go out in one frame at the same point. Finger_Down is left to See_Event, which
    // follows them as the platform reports them.
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Down, Finger, at);
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Up, Finger, at);
    Wait_Frames = Settle_Frames;
}

void Autoplay_Bot::Wait(int frames) {
    // Replaces what is left of an earlier wait and does not add to it.
    Wait_Frames = frames;
}

void Autoplay_Bot::Press(glm::vec2 at) {
    Finger_At = at;
    // Takes the result of the push: when that is false the finger stays up, and Move_Towards sends
    // nothing and returns false.
    Finger_Down = Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Down, Finger, at);
}

bool Autoplay_Bot::Move_Towards(glm::vec2 target) {
    if (!Finger_Down) return false;
    // A frame time of zero falls back to 1/60 s, so the finger still advances.
    const float frame_time = Owner.Get_Time().Delta_Time > 0.0f ? Owner.Get_Time().Delta_Time : 1.0f / 60.0f;
    // At 192 pixels per unit and 1/60 s this is 4.5 / 60 * 192 = 14.4 pixels, so a target 100
    // pixels away is reached on the 7th move.
    const float reach = Finger_Speed * frame_time * Get_Pixels_Per_Unit();
    const glm::vec2 to_target = target - Finger_At;
    const float distance = glm::length(to_target);
    // A target right under the finger arrives even when reach is 0, so the division below never
    // has a zero distance.
    const bool arrives = distance <= reach;
    Finger_At = arrives ? target : Finger_At + to_target * (reach / distance);
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Move, Finger, Finger_At);
    return arrives;
}

// Pushes the release without a check of its own; the callers in this class test Finger_Down first.
void Autoplay_Bot::Release() {
    Engine::Push_Pointer_Event(Engine::e_Pointer_Action::Up, Finger, Finger_At);
    Finger_Down = false;
}

Autoplay_Bot& Install_Autoplay(Engine::Runtime& runtime, int loops) {
    // A second call returns the bot already installed, and its loops argument has no effect.
    if (Autoplay_Bot* bot = runtime.Find_Service<Autoplay_Bot>()) return *bot;
    Register_Bot_Strategies();
    Engine::Log_Info("Autoplay: a bot plays the levels");
    return runtime.Add_Service<Autoplay_Bot>(runtime, loops);
}

} // namespace Frosting
