/*
 * Pins the order of stages within a frame and the rules for time, hooks and exit codes. Hooks and
 * a probe component write to the fixture's journal or count calls while Run_Frame advances the
 * runtime, either by a given time or by the fixed 1/60 s. The expected counts rest on a physics
 * step of 0.02 s.
 */
#include "Core_Fixture.h"

using namespace Engine;
using Journal_Lines = std::vector<std::string>;

namespace {
class Frame_Probe : public Recorder {
public:
    // The wait comes before the write, so starting the routine logs nothing; a line appears only
    // when a frame resumes it.
    Routine Wait_Forever_Each_Frame() {
        for (;;) {
            co_await Wait_Frame{};
            Write("routine");
        }
    }
    Routine Physics_Waiter() {
        for (;;) {
            co_await Wait_Physics_Step{};
            Write("physics-routine");
        }
    }
};
} // namespace

TEST_F(Core_Fixture, One_Frame_Runs_Its_Stages_In_Order) {
    auto* probe = Scene.Create_Object("Probe")->Add_Component<Frame_Probe>();
    probe->Init(Journal, "c");
    // Uses up the probe's start call and first update, so the measured frame holds only what
    // repeats.
    Runtime.Run_Frame(); // start
    probe->Start_Routine(probe->Wait_Forever_Each_Frame());
    probe->Start_Routine(probe->Physics_Waiter());
    for (auto [stage, name] : {std::pair{e_Frame_Stage::Physics_Step, "physics"},
                               {e_Frame_Stage::Input, "input"},
                               {e_Frame_Stage::After_Update, "after-update"},
                               {e_Frame_Stage::Tweens, "tweens"},
                               {e_Frame_Stage::Pre_Render, "pre-render"},
                               {e_Frame_Stage::Render, "render"},
                               {e_Frame_Stage::End_Of_Frame, "end"}})
        Runtime.Add_Hook(stage, [this, label = std::string(name)] { Journal.push_back(label); });
    Runtime.Get_Scenes().Load_Scene_Additive("Missing"); // reports between physics and input
    Journal.clear();
    // The first frame left 1/60 s, about 0.0167, for physics. Adding 0.02 gives 0.0367, enough for
    // one step and short of two, so the physics lines appear exactly once.
    Runtime.Run_Frame(0.02f);
    EXPECT_EQ(Journal, (Journal_Lines{"physics", "c.physics-routine", "input", "c.update", "after-update",
                                      "c.routine", "tweens", "pre-render", "render", "end"}));
}

TEST_F(Core_Fixture, Physics_Steps_Follow_The_Accumulated_Game_Time) {
    int steps = 0;
    Runtime.Add_Hook(e_Frame_Stage::Physics_Step, [&] { ++steps; });
    Runtime.Run_Frame(0.05f); // 2 steps, 0.01 carried
    EXPECT_EQ(steps, 2);
    Runtime.Run_Frame(0.01f); // carry reaches one step
    EXPECT_EQ(steps, 3);
    Runtime.Get_Time().Time_Scale = 0.0f;
    Runtime.Run_Frame(0.5f);
    EXPECT_EQ(steps, 3) << "paused game time runs no physics";
    // 0.05 + 0.01 = 0.06: the frame of 0.5 s adds nothing at a time scale of zero.
    EXPECT_NEAR(Runtime.Get_Time().Game_Time, 0.06, 1e-6);
}

TEST_F(Core_Fixture, Time_Scale_Scales_Game_Time_Not_Real_Time) {
    Runtime.Get_Time().Time_Scale = 0.5f;
    Runtime.Run_Frames(60);
    EXPECT_NEAR(Runtime.Get_Time().Game_Time, 0.5, 1e-5);
    EXPECT_NEAR(Runtime.Get_Time().Real_Time, 1.0, 1e-5);
    EXPECT_EQ(Runtime.Get_Time().Frame_Count, 60u);
}

TEST_F(Core_Fixture, A_Long_Stall_Is_Clamped_To_The_Maximum_Frame_Time) {
    int steps = 0;
    Runtime.Add_Hook(e_Frame_Stage::Physics_Step, [&] { ++steps; });
    Runtime.Run_Frame(10.0f);
    EXPECT_NEAR(Runtime.Get_Time().Delta_Time, Runtime.Get_Time().Max_Delta_Time, 1e-6);
    // Unclamped, 10 s would need 500 steps of 0.02 s. The clamp on frame time also bounds the
    // physics work done after a stall.
    EXPECT_EQ(steps, 16);
}

TEST_F(Core_Fixture, Hooks_Added_Or_Removed_During_A_Stage_Take_Effect_Safely) {
    // Declared ahead of the first hook, which captures it by reference, and filled in below before
    // any frame runs.
    Engine::Runtime::Hook_Id later = 0;
    Runtime.Add_Hook(e_Frame_Stage::Tweens, [&] {
        Journal.push_back("first");
        Runtime.Remove_Hook(later); // removed before its turn: not called
        // Lower numbers run earlier, so -5 puts this hook ahead of the one adding it. It still has
        // to wait for the next frame, because the stage is already under way.
        Runtime.Add_Hook(
            e_Frame_Stage::Tweens, [&] { Journal.push_back("added"); }, -5);
    });
    later = Runtime.Add_Hook(
        e_Frame_Stage::Tweens, [&] { Journal.push_back("later"); }, 10);
    Runtime.Run_Frame();
    EXPECT_EQ(Journal, (std::vector<std::string>{"first"}));
    Journal.clear();
    Runtime.Run_Frame();
    // "first" adds another hook in this frame too, but that one also waits, so "added" appears
    // once. Removing the same id a second time does no harm.
    EXPECT_EQ(Journal, (std::vector<std::string>{"added", "first"}));
}

// The runner returns the code a quit asked for; a later plain quit (a window closed, a second request)
// does not turn a failure into success.
TEST_F(Core_Fixture, A_Quit_Keeps_The_First_Failing_Exit_Code) {
    EXPECT_EQ(Runtime.Get_Exit_Code(), 0);
    Runtime.Request_Quit();
    EXPECT_TRUE(Runtime.Is_Quit_Requested());
    EXPECT_EQ(Runtime.Get_Exit_Code(), 0);
    // 3 replaces the plain 0 from before. After that neither the 0 nor the 5 changes it.
    Runtime.Request_Quit(3);
    Runtime.Request_Quit(0);
    Runtime.Request_Quit(5);
    EXPECT_EQ(Runtime.Get_Exit_Code(), 3);
}
