#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/app/Paint_Route.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

class Level_Section;
class Paint_Effect;

// A player that plays the levels by itself through the real touch pipeline: every press, drag and
// release is pushed into the platform's event queue (Engine::Push_Pointer_Event) before the frame's
// input is pumped, so it reaches the game through the UI event system like a finger. It looks at what
// the screen shows: it presses play on the home screen, paints in the painting steps (dragging the
// cursor along rows over the guide, or over the whole top, until the HUD's bar is full, then lifting the
// finger), presses whatever HUD button is shown, and presses next on the level-completed screen. Once
// every level of the list has been completed it asks the runtime to quit. It decides from the game's
// state only, so with a fixed frame time a run repeats exactly.
class Autoplay_Bot final : public Engine::Service {
public:
    static constexpr std::int64_t Finger = 1;
    static constexpr float Finger_Speed = 4.5f;      // scene units per second over the cake
    static constexpr float Waypoint_Reach = 0.03f;   // scene units
    static constexpr int Settle_Frames = 12;         // after a tap or a release, before the next decision
    static constexpr double Step_Time_Limit = 240.0; // game seconds on one step before giving up

    explicit Autoplay_Bot(Engine::Runtime& runtime);
    ~Autoplay_Bot() override;
    Autoplay_Bot(const Autoplay_Bot&) = delete;
    Autoplay_Bot& operator=(const Autoplay_Bot&) = delete;

    int Get_Levels_Completed() const { return Levels_Completed; }

private:
    void Act();
    void Act_In_Level();
    void Paint(Paint_Effect& step);
    void Play_Other_Step();
    void Tap(glm::vec2 at);
    void Tap_Object(const Engine::Scene_Object& object);
    void Press(glm::vec2 at);
    void Move_By(glm::vec2 pixels);
    void Release();
    void Start_Route(const Paint_Effect& step, float offset);
    bool Is_New_Step(const Level_Section* step);
    void Quit();

    Engine::Runtime& Owner;
    Engine::Runtime::Hook_Id Hook = 0;
    int Wait_Frames = 0;
    bool Finger_Down = false;
    glm::vec2 Finger_At{0.0f};
    bool Completed_Screen_Seen = false;
    int Levels_Completed = 0;
    Engine::Ref<Level_Section> Step_Seen;
    double Step_Started_At = 0.0;
    Paint_Route Route;
    int Routes_Done = 0;
    int Gesture_Frame = 0;
    bool Quitting = false;
};

// Adds the bot to the runtime (the runner does this for --autoplay).
Autoplay_Bot& Install_Autoplay(Engine::Runtime& runtime);

} // namespace Frosting
