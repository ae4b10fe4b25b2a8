/*
 * Checks how long the runtime says it can sleep before its next frame. A Waiter starts routines
 * that suspend on different waits, and Get_Next_Wake then gives the wall seconds until the soonest
 * one needs a frame: zero for at once, infinity for no need. Wake sources and a pending scene
 * unload feed the same answer.
 */
#include "Core_Fixture.h"

#include <limits>

using namespace Engine;

namespace {

class Waiter : public Component {
public:
    Routine Seconds(double seconds) { co_await Wait_Seconds{seconds}; }
    Routine Frame() { co_await Wait_Frame{}; }
    Routine Physics() { co_await Wait_Physics_Step{}; }
    // The routine keeps only the pointer, so the bool must outlive it.
    Routine Until(bool* done) {
        co_await Wait_Until{[done] { return *done; }};
    }
};

struct Next_Wake_Test : Core_Fixture {
    Waiter* Owner = Scene.Create_Object("Owner")->Add_Component<Waiter>();
    static constexpr double Never = std::numeric_limits<double>::infinity();
};

TEST_F(Next_Wake_Test, Nothing_Waiting_Means_No_Wake) {
    Runtime.Run_Frame();
    EXPECT_EQ(Runtime.Get_Next_Wake(), Never);
}

TEST_F(Next_Wake_Test, Each_Kind_Of_Wait_Gives_Its_Time) {
    bool done = false;
    struct Case {
        const char* Name;
        std::function<Routine(Waiter&)> Make;
        double Wake;
    };
    const Case cases[] = {
        {"timed", [](Waiter& w) { return w.Seconds(0.5); }, 0.5},
        {"one frame", [](Waiter& w) { return w.Frame(); }, 0.0},
        {"a condition", [&done](Waiter& w) { return w.Until(&done); }, 0.0},
        // No frame has run, so the whole physics step is ahead.
        {"a physics step", [](Waiter& w) { return w.Physics(); }, 0.02},
    };
    for (const Case& c : cases) {
        // A runtime for each case keeps the waits of earlier cases out of the minimum.
        Engine::Runtime run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
        auto* owner = run.Get_Scenes().Create_Scene("S").Create_Object("O")->Add_Component<Waiter>();
        // The body runs to its first co_await inside this call, so the wait counts before any
        // frame.
        owner->Start_Routine(c.Make(*owner));
        EXPECT_NEAR(run.Get_Next_Wake(), c.Wake, 1e-6) << c.Name;
    }
}

TEST_F(Next_Wake_Test, A_Timed_Wait_Counts_Down_In_Unscaled_Seconds_And_The_Earliest_Wins) {
    Owner->Start_Routine(Owner->Seconds(1.0));
    Owner->Start_Routine(Owner->Seconds(0.25));
    Runtime.Run_Frames(6); // 0.1 s
    // The waits have 0.9 s and 0.15 s left, and the smaller is reported.
    EXPECT_NEAR(Runtime.Get_Next_Wake(), 0.15, 1e-6);
    Runtime.Get_Time().Time_Scale = 0.5f; // game time runs at half speed: twice the wall time
    // 0.15 s of game time at half speed takes 0.15 / 0.5 = 0.3 s.
    EXPECT_NEAR(Runtime.Get_Next_Wake(), 0.3, 1e-6);
    Runtime.Get_Time().Time_Scale = 0.0f;
    EXPECT_EQ(Runtime.Get_Next_Wake(), Never) << "a stopped clock wakes no timed routine";
}

TEST_F(Next_Wake_Test, A_Scene_Request_And_A_Wake_Source_Need_A_Frame) {
    Runtime.Run_Frame();
    double source = 0.4;
    // Captured by reference, so changing the local changes the next answer without registering
    // again.
    const auto id = Runtime.Add_Wake_Source([&source] { return source; });
    EXPECT_NEAR(Runtime.Get_Next_Wake(), 0.4, 1e-9);
    source = 0.0;
    EXPECT_EQ(Runtime.Get_Next_Wake(), 0.0);
    Runtime.Remove_Wake_Source(id);
    EXPECT_EQ(Runtime.Get_Next_Wake(), Never);
    Runtime.Get_Scenes().Unload_Scene(&Scene);
    EXPECT_EQ(Runtime.Get_Next_Wake(), 0.0) << "the unload completes next frame";
}

} // namespace
