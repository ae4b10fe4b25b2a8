// Pause, resume, restart and home from a level, and the back key, on the shipped main scene with
// test levels, pressed through the touch pipeline at the buttons' places (fixed 0.05 s frames).
#include "tests/game/support/Frame_Fixture.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect_Layout.h"
#include "game/app/Main_Game_Control.h"
#include "game/play/Input_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Pause_Screen.h"

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

// Sleeps on the engine's wait, then writes the game clock through the caller's pointer. The
// pointed-to double must outlive the routine; the test starts it at -1.0, so any value from 0 up
// means the routine has woken.
Engine::Routine Note_Game_Time_After(Engine::Runtime* runtime, double seconds, double* fired_at) {
    co_await Engine::Wait_Seconds{seconds};
    *fired_at = runtime->Get_Time().Game_Time;
}

// Drives a one-level game with two steps, A1 and A2, on the main scene. SetUp only fills in the
// choices that Launch works from, so a test must call Launch or Start_Playing before it uses
// Runtime, Tazu or the helpers below.
struct Pause_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Level_A"};
        Add_Level("Level_A", {"A1", "A2"});
    }
    // A missing scene, object or layout fails the test with the path but does not stop it: the
    // function then returns (0, 0) instead of going through a null pointer, and the tap lands
    // there.
    glm::vec2 Centre_Of(const std::string& path) const {
        Engine::Scene* main = Runtime->Get_Scenes().Find_Scene("Main");
        Engine::Scene_Object* object = main ? main->Find_Path(path) : nullptr;
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        return layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
    }
    // Runs one frame after queueing, so the press has been handled by the time this returns and
    // callers can check its effect at once.
    void Tap(const std::string& path) {
        Queue_Tap(Centre_Of(path));
        Frames(1);
    }
    // Waits for Home before pressing play. The null check matters because the condition is polled
    // from the launch on, when the UI control may not exist yet. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void Start_Playing() {
        Launch();
        ASSERT_GT(Run_Until([] {
                      return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
                  }),
                  0);
        Press_Play();
        ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    }
    Frosting::Pause_Screen& Panel() const { return *Tazu::UI_Control->Pause_Screen; }
    float Time_Scale() const { return Runtime->Get_Time().Time_Scale; }
    double Game_Time() const { return Runtime->Get_Time().Game_Time; }
    glm::vec3 Camera_Position() const {
        return Tazu::Camera_Control->Camera->Get_Node().Get_World_Position();
    }
};

// The routine and the camera move are both left unfinished when the pause comes, so each would
// show a change if it ran on. After resuming, both must finish from where they stood.
TEST_F(Pause_Test, Pause_Holds_Game_Time_Routines_And_Tweens_And_Resume_Goes_On_From_There) {
    Start_Playing();
    double fired_at = -1.0;
    const double started_at = Game_Time();
    // At 0.05 s a frame the wait takes about ten frames. Only two frames and the one inside Tap
    // run before the pause is checked, so the routine is still waiting then.
    Find_Step("A1")->Start_Routine(Note_Game_Time_After(Runtime.get(), 0.5, &fired_at));
    Frames(2); // the camera is still moving to the game view (0.5 s)
    Tap("Canvas/Game_Screen/Pause_Button");
    ASSERT_TRUE(Panel().Is_Shown());
    EXPECT_EQ(Time_Scale(), 0.0f);
    EXPECT_FALSE(Tazu::Input_Control->Input_Enabled);
    // The reference values are read after the frame that handled the pause press, so whatever that
    // frame still advanced is not counted as a change.
    const double paused_at = Game_Time();
    const glm::vec3 camera_at = Camera_Position();
    const std::uint64_t steps = Runtime->Get_Time().Physics_Step_Count;

    Queue_Tap({270.0f, 100.0f}); // a touch on the level (below the panel) while paused reaches nothing
    Frames(1);
    // 40 frames are 2 s of frame time, four times the 0.5 s wait and camera move, so anything
    // running on unscaled time would have finished by now.
    Frames(40);
    EXPECT_EQ(Game_Time(), paused_at);
    EXPECT_EQ(Runtime->Get_Time().Physics_Step_Count, steps);
    EXPECT_EQ(fired_at, -1.0) << "a routine waited on through the pause";
    EXPECT_EQ(Camera_Position(), camera_at) << "a tween moved through the pause";
    EXPECT_EQ(Find_Step("A1")->Downs, 0);
    EXPECT_TRUE(Playing());

    Tap("Canvas/Pause_Screen/Resume_Button");
    EXPECT_FALSE(Panel().Is_Shown());
    EXPECT_EQ(Time_Scale(), 1.0f);
    EXPECT_TRUE(Tazu::Input_Control->Input_Enabled);
    ASSERT_GT(Run_Until([&] { return fired_at >= 0.0; }, 40), 0);
    // The routine wakes at the game time it would have without the pause: the paused frames count for
    // nothing.
    EXPECT_NEAR(fired_at - started_at, 0.5, Frame / 2);
    // The positions are compared exactly, so the move must end on the game camera's own position,
    // not just near it. Only then is the level touched, through the view it is played in.
    ASSERT_GT(Run_Until(
                  [&] {
                      return Tazu::Camera_Control->Camera->Get_Node().Get_World_Position() ==
                             Tazu::Camera_Control->Game_Camera->Get_Node().Get_World_Position();
                  },
                  40),
              0);
    Queue_Tap({270.0f, 700.0f});
    Frames(1);
    EXPECT_EQ(Find_Step("A1")->Downs, 1) << "touch reaches the level again";
}

TEST_F(Pause_Test, Restart_Plays_The_Level_From_Its_Start_And_Home_Leaves_It_With_The_Counter_Kept) {
    Start_Playing();
    Queue_Tap({270.0f, 700.0f});
    Frames(1); // A1 done, A2 current
    // Drops the entries of the first play, so the comparison after the restart sees only what the
    // restart caused.
    Journal.clear();
    Tazu::Main_Game_Control->Back_Pressed(); // Escape pauses
    ASSERT_TRUE(Panel().Is_Shown());
    Tap("Canvas/Pause_Screen/Restart_Button");
    EXPECT_FALSE(Panel().Is_Shown());
    EXPECT_EQ(Time_Scale(), 1.0f);
    EXPECT_FALSE(Playing());
    // The restart has left the playing state after the tap's single frame, so the test has to wait
    // for the level to come up again.
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    // The whole journal is compared: both steps are created anew and only A1 starts, although A2
    // was the current step when the game was paused.
    EXPECT_EQ(Journal, (std::vector<std::string>{"A1.create(hidden)", "A2.create(hidden)", "A1.start"}));
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);

    Tazu::Main_Game_Control->Back_Pressed();
    Tap("Canvas/Pause_Screen/Home_Button");
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Time_Scale(), 1.0f);
    EXPECT_TRUE(Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self());
    EXPECT_FALSE(Tazu::UI_Control->Game_Screen->Get_Object().Is_Active_Self());
    EXPECT_TRUE(Tazu::Input_Control->Input_Enabled);
    // Home is shown at once, but the level scene is given two more frames to go away before it is
    // looked up.
    Frames(2);
    EXPECT_EQ(Runtime->Get_Scenes().Find_Scene("Level_A"), nullptr) << "the left level is unloaded";
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);
    // Neither the restart nor going home may write a save.
    EXPECT_EQ(Log.Count("Game Data Saved!"), 0);
}

// No frame runs between a press and its checks, so Back_Pressed has to switch the panel, the time
// scale and the input within the call itself.
TEST_F(Pause_Test, Escape_Pauses_And_Resumes_A_Level) {
    Start_Playing();
    Tazu::Main_Game_Control->Back_Pressed();
    EXPECT_TRUE(Panel().Is_Shown());
    EXPECT_EQ(Time_Scale(), 0.0f);
    Tazu::Main_Game_Control->Back_Pressed();
    EXPECT_FALSE(Panel().Is_Shown());
    EXPECT_EQ(Time_Scale(), 1.0f);
    EXPECT_TRUE(Tazu::Input_Control->Input_Enabled);
}

TEST_F(Pause_Test, Escape_On_Home_Asks_First_And_Quits_Only_On_The_Second_Press_Or_The_Quit_Button) {
    Launch();
    ASSERT_GT(Run_Until([] {
                  return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
              }),
              0);
    Frosting::Home_Screen& home = *Tazu::UI_Control->Home_Screen;
    Tazu::Main_Game_Control->Back_Pressed();
    EXPECT_TRUE(home.Is_Asking_Quit());
    // One second of frames with the question open shows that asking alone does not lead to
    // quitting.
    Frames(20);
    EXPECT_FALSE(Runtime->Is_Quit_Requested());
    Tap("Canvas/Home_Screen/Quit_Panel/Stay_Button");
    EXPECT_FALSE(home.Is_Asking_Quit());
    EXPECT_FALSE(Runtime->Is_Quit_Requested());

    // Stay closed the question, so the first of these presses has to ask again and only the second
    // quits. A leftover count from the earlier press would go unnoticed here; the check after the
    // next launch covers a single press.
    Tazu::Main_Game_Control->Back_Pressed();
    Tazu::Main_Game_Control->Back_Pressed();
    EXPECT_TRUE(Runtime->Is_Quit_Requested());

    // A fresh launch clears the quit request, so the Quit button can be tested by itself. The
    // reference `home` belongs to the earlier run and must not be used from here on.
    Launch();
    ASSERT_GT(Run_Until([] {
                  return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
              }),
              0);
    Tazu::Main_Game_Control->Back_Pressed();
    EXPECT_FALSE(Runtime->Is_Quit_Requested());
    Tap("Canvas/Home_Screen/Quit_Panel/Quit_Button");
    EXPECT_TRUE(Runtime->Is_Quit_Requested());
}

} // namespace
} // namespace Frosting_Test
