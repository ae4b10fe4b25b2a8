#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/bot/Bot_Strategy.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine {
class Platform;
class Scene_Object;
struct Platform_Event;
} // namespace Engine

namespace Frosting {

class Level_Section;
class Player_Control;

// A player that plays the levels by itself through the real touch pipeline: every press, drag and
// release is pushed into the platform's event queue (Engine::Push_Pointer_Event) before the frame's
// input is pumped, so it reaches the game through the UI event system like a finger. It looks at what
// the screen shows: it presses play on the home screen and next on the level-completed screen, and in a
// level hands the current step to the strategy registered for the step's kind (Bot_Strategy_Registry),
// made once per step it meets; a step kind no strategy knows gets the fallback (any shown HUD button).
// Once every level of the list has been completed it asks the runtime to quit. It decides from the
// game's state only, so with a fixed frame time a run repeats exactly.
//
// It gives up, with one error line naming the level, the step and why, and quits with exit code 1,
// when the run cannot be finished: an empty level list, a step still current after Step_Time_Limit, a
// strategy that finds its step cannot be played (Bot_Strategy::Get_Give_Up_Reason), a level that went
// back to the home screen without being completed, or no screen to act on (home, a level being played,
// the completed screen or the pause screen) for Idle_Time_Limit.
//
// Its finger's state follows the pointer events the platform reports, whoever sent them: a release
// of its pointer by another source (an input script, say) lifts its finger, and a release of another
// pointer while its finger is down (the step saw a touch end) makes it lift and press again.
class Autoplay_Bot final : public Engine::Service, public Bot_Hands {
public:
    static constexpr std::int64_t Finger = 1;
    static constexpr float Finger_Speed = 4.5f;      // scene units per second over the cake
    static constexpr int Settle_Frames = 12;         // after a tap, before the next decision
    static constexpr double Step_Time_Limit = 240.0; // game seconds on one step before giving up
    static constexpr double Idle_Time_Limit = 60.0;  // unscaled seconds with no screen to act on
    static constexpr int Give_Up_Exit_Code = 1;

    // Plays the level list loops times (at least once), then quits.
    explicit Autoplay_Bot(Engine::Runtime& runtime, int loops = 1);
    ~Autoplay_Bot() override;
    Autoplay_Bot(const Autoplay_Bot&) = delete;
    Autoplay_Bot& operator=(const Autoplay_Bot&) = delete;

    int Get_Levels_Completed() const { return Levels_Completed; }
    bool Has_Given_Up() const { return Gave_Up; }

    // Bot_Hands
    void Press(glm::vec2 at) override;
    bool Move_Towards(glm::vec2 target) override;
    void Release() override;
    void Tap_Object(const Engine::Scene_Object& object) override;
    void Wait(int frames) override;
    bool Is_Finger_Down() const override { return Finger_Down; }
    glm::vec2 Get_Finger_At() const override { return Finger_At; }
    double Get_Step_Time() const override;
    glm::vec2 Plate_To_Window(glm::vec2 plate) const override;
    glm::vec2 Window_To_Plate(glm::vec2 window) const override;
    float Get_Pixels_Per_Unit() const override;

private:
    void Act();
    void Act_In_Level();
    void Meet_Step(const Player_Control& player, Level_Section& step);
    void See_Event(const Engine::Platform_Event& event);
    void Give_Up(const std::string& what, const std::string& why);
    void Quit(int exit_code);

    Engine::Runtime& Owner;
    Engine::Runtime::Hook_Id Hook = 0;
    Engine::Platform* Events = nullptr; // whose pointer events the finger's state follows
    std::uint64_t Event_Listener = 0;
    int Wait_Frames = 0;
    bool Finger_Down = false;
    glm::vec2 Finger_At{0.0f};
    bool Completed_Screen_Seen = false;
    int Levels_Completed = 0;
    int Loops = 1;
    Engine::Ref<Level_Section> Step_Seen;
    std::unique_ptr<Bot_Strategy> Strategy; // for Step_Seen
    double Step_Started_At = 0.0;
    std::string Step_Label; // "level <name> step <i> of <n> <kind>", for the log
    bool Quitting = false;
    bool Gave_Up = false;
    bool Level_Started = false; // play was pressed and the level has not been completed since
    double Acted_At = 0.0;      // unscaled time the bot last had a screen to act on
};

// Adds the bot to the runtime (the runner does this for --autoplay), with the strategies of
// Register_Bot_Strategies.
Autoplay_Bot& Install_Autoplay(Engine::Runtime& runtime, int loops = 1);

} // namespace Frosting
