/*
 * Checks when routines start, resume and end. Routine_Owner's routines write a name and the
 * current frame number to the fixture's journal, and the tests compare those lines with the
 * expected frames. SetUp runs one frame first, so a routine started at the top of a test begins in
 * frame 1. The other tests end routines early, through a handle or through the state of the owner.
 */
#include "Core_Fixture.h"

using namespace Engine;
using Journal_Lines = std::vector<std::string>;

namespace {
// Journals only what its routines do, with the frame number.
class Routine_Owner : public Component {
public:
    // Init must set this before a routine reaches Mark, which follows it without a check.
    std::vector<std::string>* Journal = nullptr;
    void Init(std::vector<std::string>& journal, const char*) { Journal = &journal; }
    // Records the frame in which each step runs.
    Routine Timed(std::string name, double seconds) {
        Mark(name + "@begin");
        co_await Wait_Seconds{seconds};
        Mark(name + "@end");
    }
    // The name is taken by value: a coroutine copies its parameters into its own frame, while a
    // reference could dangle after the first suspension.
    Routine Frames(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            co_await Wait_Frame{};
            Mark(name);
        }
    }
    // Holding the shared pointer by value keeps the operation alive while the routine waits.
    Routine Until_Done(std::shared_ptr<Async_Operation> operation) {
        co_await operation;
        Mark("done");
    }
    Routine Stops_Itself(Routine_Handle* self) {
        // The caller's handle is assigned only after Start_Routine returns, and the code before
        // the first wait runs inside that call. Without this wait, self would still be the empty
        // handle.
        co_await Wait_Frame{};
        Mark("before-stop");
        self->Stop();
        co_await Wait_Frame{};
        // Not reached, as a stopped routine is not resumed from the wait above.
        Mark("after-stop");
    }
    void Mark(const std::string& what) {
        Journal->push_back(what + ":" + std::to_string(Get_Runtime().Get_Time().Frame_Count));
    }
};
} // namespace

struct Routine_Test : Core_Fixture {
    Routine_Owner* Owner = nullptr;
    void SetUp() override {
        Owner = Scene.Create_Object("Owner")->Add_Component<Routine_Owner>();
        Owner->Init(Journal, "o");
        Runtime.Run_Frame(); // frame 1
    }
};

TEST_F(Routine_Test, Code_Before_The_First_Wait_Runs_Inside_The_Start_Call) {
    Owner->Start_Routine(Owner->Timed("t", 1.0));
    EXPECT_EQ(Journal, (Journal_Lines{"t@begin:1"}));
}

TEST_F(Routine_Test, Waits_Resume_In_The_First_Frame_Past_Their_Time) {
    struct Case {
        double Seconds;
        std::string Expected_End;
    };
    // Frames are 1/60 s; a wait begun in frame 1 ends in frame 1 + ceil(seconds * 60), at least frame 2.
    for (const Case& c : {Case{0.0, "t@end:2"}, Case{0.1, "t@end:7"}, Case{0.25, "t@end:16"}, Case{1.0, "t@end:61"}}) {
        // Each case gets its own scene and owner, so the fixture's Owner takes no part in this
        // test.
        Runtime.Get_Scenes().Unload_All();
        Journal.clear();
        Engine::Scene& scene = Runtime.Get_Scenes().Create_Scene("Case");
        auto* owner = scene.Create_Object("O")->Add_Component<Routine_Owner>();
        owner->Init(Journal, "o");
        const auto start_frame = Runtime.Get_Time().Frame_Count;
        owner->Start_Routine(owner->Timed("t", c.Seconds));
        while (Journal.size() < 2 && Runtime.Get_Time().Frame_Count < start_frame + 200) Runtime.Run_Frame();
        // Takes the frame number after the colon and makes it relative to the start, because later
        // cases do not begin in frame 1. A wait of 0.25 s takes 15 frames and is compared as
        // t@end:16. If the wait never ended, t@begin would still be last and give t@end:1, which
        // matches no case.
        const std::uint64_t frames_after = std::stoull(Journal.back().substr(Journal.back().find(':') + 1)) - start_frame;
        EXPECT_EQ("t@end:" + std::to_string(1 + frames_after), c.Expected_End) << "wait " << c.Seconds;
    }
}

TEST_F(Routine_Test, Routines_Resume_In_Start_Order_And_One_Frame_Waits_Resume_Each_Frame) {
    Owner->Start_Routine(Owner->Frames("a", 2));
    Owner->Start_Routine(Owner->Frames("b", 2));
    Runtime.Run_Frames(3);
    // Frames 2, 3 and 4 run. Both loops are finished after frame 3, so the last frame adds
    // nothing.
    EXPECT_EQ(Journal, (Journal_Lines{"a:2", "b:2", "a:3", "b:3"}));
}

TEST_F(Routine_Test, Wait_Seconds_Follows_Game_Time) {
    Runtime.Get_Time().Time_Scale = 0.5f;
    Owner->Start_Routine(Owner->Timed("t", 0.5)); // 60 frames of 1/120 s game time
    Runtime.Run_Frames(59);
    // Only the begin line: 59 / 120 s is just short of 0.5 s.
    EXPECT_EQ(Journal.size(), 1u);
    Runtime.Run_Frame();
    EXPECT_EQ(Journal.back(), "t@end:61");
}

TEST_F(Routine_Test, Handle_Stops_A_Routine_And_Stopping_Twice_Or_After_The_End_Is_Harmless) {
    Routine_Handle handle = Owner->Start_Routine(Owner->Frames("a", 5));
    Runtime.Run_Frame();
    EXPECT_TRUE(handle.Is_Running());
    handle.Stop();
    handle.Stop();
    Runtime.Run_Frames(3);
    EXPECT_EQ(Journal, (Journal_Lines{"a:2"}));
    EXPECT_FALSE(handle.Is_Running());
    // A stopped routine is also removed from the runtime's list, not just skipped.
    EXPECT_EQ(Runtime.Get_Routines().Get_Count(), 0u);
}

TEST_F(Routine_Test, A_Routine_Can_Stop_Itself) {
    Routine_Handle handle;
    handle = Owner->Start_Routine(Owner->Stops_Itself(&handle));
    Runtime.Run_Frames(3);
    EXPECT_EQ(Journal, (Journal_Lines{"before-stop:2"}));
    EXPECT_EQ(Runtime.Get_Routines().Get_Count(), 0u);
}

TEST_F(Routine_Test, Routines_End_When_The_Owner_Is_Deactivated_Or_Destroyed_But_Not_Disabled) {
    Owner->Start_Routine(Owner->Frames("a", 10));
    Owner->Set_Enabled(false);
    Runtime.Run_Frame();
    EXPECT_EQ(Journal, (Journal_Lines{"a:2"})) << "disabling keeps routines running";
    Owner->Get_Object().Set_Active(false);
    Runtime.Run_Frame();
    // Still only a:2, so deactivating ended the routine before frame 3.
    EXPECT_EQ(Journal.size(), 1u);
    // Allows new routines to start, but does not bring the ended one back.
    Owner->Get_Object().Set_Active(true);
    Routine_Handle handle = Owner->Start_Routine(Owner->Frames("b", 10));
    Owner->Get_Object().Destroy();
    Runtime.Run_Frames(2);
    EXPECT_FALSE(handle.Is_Running());
    EXPECT_EQ(Runtime.Get_Routines().Get_Count(), 0u);
}

TEST_F(Routine_Test, Inactive_Owner_Cannot_Start_Routines) {
    Owner->Get_Object().Set_Active(false);
    Routine_Handle handle = Owner->Start_Routine(Owner->Timed("t", 0.0));
    EXPECT_FALSE(handle.Is_Running());
    // Timed journals its begin line before its first wait, so an empty journal shows that the body
    // never ran.
    EXPECT_TRUE(Journal.empty());
}

TEST_F(Routine_Test, Awaited_Operation_Resumes_The_Frame_After_It_Is_Done) {
    auto operation = std::make_shared<Async_Operation>();
    Owner->Start_Routine(Owner->Until_Done(operation));
    Runtime.Run_Frames(2);
    EXPECT_TRUE(Journal.empty());
    operation->Done = true;
    // Frames 2 and 3 passed while the operation was pending, so this is frame 4.
    Runtime.Run_Frame();
    EXPECT_EQ(Journal, (Journal_Lines{"done:4"}));
}
