/*
 * Drives the platform service with pushed input and checks the events that one frame hands back.
 * The pushes are free functions that queue input; the next Run_Frame turns it into
 * Platform_Events, sent to On_Event subscribers and kept as that frame's list, so a test must push
 * before the frame in which it expects to see the result. The fixture opens a fresh headless
 * window for each test, while the last test does without the fixture because it needs no window to
 * exist.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace Engine;

namespace {

// One headless runtime with the platform service for each test.
struct Platform_Fixture : ::testing::Test {
    // Service points into what is installed on this runtime, so the fixture holds it as a plain
    // pointer and does not delete it.
    Runtime Run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Platform* Service = nullptr;
    void SetUp() override {
        Service = Install_Platform(Run, Window_Options{.Headless = true});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // Service without checking it again.
        ASSERT_NE(Service, nullptr);
    }
    // Runs exactly one frame and returns a copy of its list, so a later frame that replaces the
    // list leaves the caller's events as they were.
    std::vector<Platform_Event> Frame() {
        Run.Run_Frame();
        return Service->Get_Frame_Events();
    }
};

TEST_F(Platform_Fixture, Opens_A_Portrait_Headless_Window_With_A_GLES3_Context) {
    EXPECT_TRUE(Service->Get_Window().Is_Headless());
    // No size is asked for in SetUp, so this is the default of Window_Options.
    EXPECT_EQ(Service->Get_Window().Get_Drawable_Size(), glm::ivec2(540, 960));
    EXPECT_NE(Service->Get_Window().Get_GL_Description().find("OpenGL ES 3"), std::string::npos)
        << Service->Get_Window().Get_GL_Description();
}

TEST_F(Platform_Fixture, Mouse_And_Fingers_Arrive_As_Pointers_In_Drawable_Pixels_From_The_Bottom_Left) {
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Down, 0, {100.0f, 900.0f}));
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Move, 0, {110.0f, 880.0f}));
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Down, 3, {270.0f, 240.0f}));
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Move, 3, {297.0f, 192.0f}));
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Up, 0, {110.0f, 880.0f}));
    ASSERT_TRUE(Push_Pointer_Event(e_Pointer_Action::Up, 3, {297.0f, 192.0f}));
    const auto events = Frame();
    // Must stop the test on failure: the loop below indexes the six expected entries by the number
    // of events received.
    ASSERT_EQ(events.size(), 6u);
    struct Expected {
        e_Platform_Event_Kind Kind;
        std::int64_t Id;
        glm::vec2 Position, Delta;
    };
    // A move's delta is measured from the same pointer's previous position: 110 - 100 = 10 and 880
    // - 900 = -20 for pointer 0. Presses and releases carry a zero delta, and the order across
    // both pointers is the order of pushing.
    const Expected expected[] = {
        {e_Platform_Event_Kind::Pointer_Down, 0, {100, 900}, {0, 0}},
        {e_Platform_Event_Kind::Pointer_Move, 0, {110, 880}, {10, -20}},
        {e_Platform_Event_Kind::Pointer_Down, 3, {270, 240}, {0, 0}},
        {e_Platform_Event_Kind::Pointer_Move, 3, {297, 192}, {27, -48}},
        {e_Platform_Event_Kind::Pointer_Up, 0, {110, 880}, {0, 0}},
        {e_Platform_Event_Kind::Pointer_Up, 3, {297, 192}, {0, 0}},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Kind, expected[i].Kind);
        EXPECT_EQ(events[i].Pointer_Id, expected[i].Id);
        EXPECT_NEAR(events[i].Position.x, expected[i].Position.x, 1e-3);
        EXPECT_NEAR(events[i].Position.y, expected[i].Position.y, 1e-3);
        EXPECT_NEAR(events[i].Delta.x, expected[i].Delta.x, 1e-3);
        EXPECT_NEAR(events[i].Delta.y, expected[i].Delta.y, 1e-3);
    }
}

TEST_F(Platform_Fixture, Moves_Of_A_Pointer_That_Is_Not_Down_Are_Not_Reported) {
    // Neither pointer was pressed, so both moves are dropped, and so is the release of pointer 2.
    Push_Pointer_Event(e_Pointer_Action::Move, 0, {10.0f, 10.0f});
    Push_Pointer_Event(e_Pointer_Action::Move, 2, {10.0f, 10.0f});
    Push_Pointer_Event(e_Pointer_Action::Up, 2, {10.0f, 10.0f});
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Platform_Fixture, Events_Are_Emitted_In_The_Input_Stage_Of_The_Frame_They_Arrive_In) {
    std::vector<e_Platform_Event_Kind> seen;
    bool input_hook_saw_events = false;
    Service->On_Event.Subscribe([&](const Platform_Event& event) { seen.push_back(event.Kind); });
    // The hook assigns the flag on each run instead of only raising it, so the flag has to be
    // checked before the second, empty frame.
    Run.Add_Hook(e_Frame_Stage::Input, [&] { input_hook_saw_events = !Service->Get_Frame_Events().empty(); });
    Push_Pointer_Event(e_Pointer_Action::Down, 1, {5.0f, 5.0f});
    Run.Run_Frame();
    EXPECT_EQ(seen, std::vector<e_Platform_Event_Kind>{e_Platform_Event_Kind::Pointer_Down});
    EXPECT_TRUE(input_hook_saw_events);
    Run.Run_Frame();
    EXPECT_TRUE(Service->Get_Frame_Events().empty()) << "the list holds one frame's events only";
}

TEST_F(Platform_Fixture, Keys_Are_Reported_By_Name_And_Escape_Is_Left_To_The_Game) {
    ASSERT_TRUE(Push_Key_Event("A", true));
    auto events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, e_Platform_Event_Kind::Key_Down);
    // A key without a value of its own in e_Key comes as Other and is told apart by Key_Name.
    EXPECT_EQ(events[0].Key, e_Key::Other);
    EXPECT_EQ(events[0].Key_Name, "A");
    EXPECT_FALSE(Run.Is_Quit_Requested());
    // An unknown name is refused and leaves nothing queued: the next frame holds the Escape press
    // alone.
    EXPECT_FALSE(Push_Key_Event("No_Such_Key", true));

    ASSERT_TRUE(Push_Key_Event("Escape", true));
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, e_Platform_Event_Kind::Key_Down);
    EXPECT_EQ(events[0].Key, e_Key::Escape);
    EXPECT_FALSE(Run.Is_Quit_Requested()) << "the game decides what Escape does";
    // A few more frames, in case a quit is requested later than in the frame of the key press.
    Run.Run_Frames(3);
    EXPECT_FALSE(Run.Is_Quit_Requested());
}

TEST_F(Platform_Fixture, A_Resize_Reports_The_New_Drawable_Size) {
    Service->Get_Window().Set_Window_Size({600, 800});
    const auto events = Frame();
    const Platform_Event* resized = nullptr;
    // Other events may come with a resize, so the list is searched, and the last resize wins. The
    // pointer refers into events, which must outlive it.
    for (const auto& event : events)
        if (event.Kind == e_Platform_Event_Kind::Window_Resized) resized = &event;
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->Drawable_Size, glm::ivec2(600, 800));
    EXPECT_EQ(Service->Get_Window().Get_Drawable_Size(), glm::ivec2(600, 800));
}

// More events than SDL's queue holds (65,535), pushed inside one frame: every press and release arrives,
// and a finger's moves arrive as one move to its last position.
TEST_F(Platform_Fixture,
       A_Storm_Of_Events_In_One_Frame_Loses_No_Press_Or_Release_And_Gives_One_Move_Per_Finger) {
    constexpr int Moves = 80000;
    // Each push returns a bool, so the sum counts the accepted ones.
    int pushed = 0;
    pushed += Push_Pointer_Event(e_Pointer_Action::Down, 1, {100.0f, 100.0f});
    pushed += Push_Pointer_Event(e_Pointer_Action::Down, 2, {400.0f, 400.0f});
    // Odd i moves finger 2 and even i finger 1. The last move, i = 80000, puts finger 1 at x = 100
    // + 80000 % 300 = 300, which is 200 from its press at 100.
    for (int i = 1; i <= Moves; ++i)
        pushed += Push_Pointer_Event(e_Pointer_Action::Move, 1 + i % 2,
                                     {100.0f + static_cast<float>(i % 300), 200.0f});
    pushed += Push_Pointer_Event(e_Pointer_Action::Up, 1, {250.0f, 300.0f});
    pushed += Push_Pointer_Event(e_Pointer_Action::Move, 2, {420.0f, 380.0f});
    pushed += Push_Pointer_Event(e_Pointer_Action::Up, 2, {420.0f, 380.0f});
    // The five besides the loop are two presses, two releases and the final move of finger 2, from
    // its press at x = 400 to 420, hence its expected movement of 20.
    EXPECT_EQ(pushed, Moves + 5);
    const auto events = Frame();
    // Each finger's own order holds: its press, one move to its last position with the whole movement,
    // its release.
    for (const auto& [finger, last_x, moved] :
         {std::tuple{1, 300.0f, 200.0f}, std::tuple{2, 420.0f, 20.0f}}) {
        SCOPED_TRACE(finger);
        std::vector<Platform_Event> own;
        for (const auto& event : events)
            if (event.Pointer_Id == finger) own.push_back(event);
        ASSERT_EQ(own.size(), 3u);
        EXPECT_EQ(own[0].Kind, e_Platform_Event_Kind::Pointer_Down);
        EXPECT_EQ(own[1].Kind, e_Platform_Event_Kind::Pointer_Move);
        EXPECT_NEAR(own[1].Position.x, last_x, 1e-2);
        EXPECT_NEAR(own[1].Delta.x, moved, 1e-2);
        EXPECT_EQ(own[2].Kind, e_Platform_Event_Kind::Pointer_Up);
    }
    EXPECT_EQ(events.size(), 6u);
    // The whole storm was delivered in one frame; nothing is left over for the next.
    EXPECT_TRUE(Frame().empty());

    // Presses and releases cannot merge: beyond the queue they wait in order and all arrive.
    constexpr int Taps = 40000;
    // 80,000 events that have to stay separate, again more than the queue holds.
    for (int i = 0; i < Taps; ++i) {
        Push_Pointer_Event(e_Pointer_Action::Down, 1, {10.0f, 10.0f});
        Push_Pointer_Event(e_Pointer_Action::Up, 1, {10.0f, 10.0f});
    }
    const auto taps = Frame();
    ASSERT_EQ(taps.size(), 2u * Taps);
    // The step is odd, so the samples alternate between presses at even places and releases at odd
    // ones. The last sample is 79,760, which is why the final event is checked separately.
    for (std::size_t i = 0; i < taps.size(); i += 997)
        EXPECT_EQ(taps[i].Kind,
                  i % 2 ? e_Platform_Event_Kind::Pointer_Up : e_Platform_Event_Kind::Pointer_Down)
            << i;
    EXPECT_EQ(taps.back().Kind, e_Platform_Event_Kind::Pointer_Up);
}

// Uses TEST and not the fixture, whose SetUp would open a window; the push then has to report
// failure by its return value.
TEST(Platform_Window_Test, Pushing_Without_A_Window_Fails_Cleanly) {
    EXPECT_FALSE(Push_Pointer_Event(e_Pointer_Action::Down, 0, {1.0f, 1.0f}));
}

} // namespace
