/*
 * Plays tween sequences on the fixture's fixed 0.1 s frames and checks them by node values and by
 * a journal of callbacks. A sequence is built first, and its entries then act as frames advance
 * its timeline, so a check after n normal frames sees the state at n * 0.1 s. Journal entries
 * carry the frame number, which lets one comparison cover both the order of callbacks and their
 * time. Two tests leave the plain pattern: one passes longer frames by hand, the other counts
 * logged errors.
 */
#include "Tween_Fixture.h"

#include "engine/core/Log.h"

#include <algorithm>

using namespace Engine;

TEST_F(Tween_Fixture, Append_Places_At_The_End_Insert_At_An_Absolute_Time) {
    Node& node = Make_Node();
    Tween_Sequence sequence = Tweens.Create_Sequence();
    // The balloon's dip: down over 0-0.5, a callback at 0.5, a pause, back up over 0.7-1.2, a callback.
    sequence.Append(Tweens.Move_Local_Axis(node, e_Axis::Y, -1.0f, 0.5f).Set_Ease(e_Ease::Linear))
        .Append_Callback(Note("switch"))
        .Append_Interval(0.2f)
        .Append(Tweens.Move_Local_Axis(node, e_Axis::Y, 2.0f, 0.5f).Set_Ease(e_Ease::Linear))
        .Append_Callback(Note("next"))
        .Insert_Callback(0.3f, Note("at-0.3"))
        .Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::X, 1.0f, 0.2f))
        .On_Complete(Note("complete"));
    // 0.5 down + 0.2 pause + 0.5 up. The two entries inserted at 0.3 and 0.0 end before that, so
    // they do not lengthen the sequence.
    EXPECT_FLOAT_EQ(sequence.Get_Duration(), 1.2f);

    std::vector<float> y;
    for (int frame = 0; frame < 14; ++frame) {
        Runtime.Run_Frame();
        y.push_back(node.Get_Local_Position().y);
    }
    // The last callback sits at 1.2, the very end, and still runs before the sequence's own
    // completion callback in the same frame.
    EXPECT_EQ(Journal, (std::vector<std::string>{"at-0.3@3", "switch@5", "next@12", "complete@12"}));
    // The way back starts from -1 at 0.7 and covers 3 units in 5 frames, 0.6 a frame: -0.4 at
    // frame 8, 2.0 at frame 12. The last two values show that the node holds after the end.
    const float expected[] = {-0.2f, -0.4f, -0.6f, -0.8f, -1.0f, -1.0f, -1.0f,
                              -0.4f, 0.2f,  0.8f,  1.4f,  2.0f,  2.0f,  2.0f};
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_NEAR(y[i], expected[i], 1e-4f) << "frame " << i + 1;
    EXPECT_EQ(node.Get_Local_Position().x, 1.0f);
    EXPECT_FALSE(sequence.Is_Active());
}

TEST_F(Tween_Fixture, Nested_Tweens_Keep_Their_Own_Ease_On_A_Linear_Timeline) {
    Node& node = Make_Node();
    Tweens.Create_Sequence()
        .Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::X, 1.0f, 1.0f)) // default: out-quad
        .Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::Y, 1.0f, 1.0f).Set_Ease(e_Ease::In_Quad))
        .Insert(0.5f, Tweens.Move_Local_Axis(node, e_Axis::Z, 1.0f, 0.5f).Set_Ease(e_Ease::Linear));
    // At 0.5 s out-quad gives 1 - 0.5 * 0.5 = 0.75 and in-quad 0.5 * 0.5 = 0.25, while the z tween
    // is only at its start.
    Runtime.Run_Frames(5);
    Expect_Vec3_Near(node.Get_Local_Position(), {0.75f, 0.25f, 0.0f});
    // At 0.7 s: 1 - 0.3 * 0.3 = 0.91, 0.7 * 0.7 = 0.49, and z is 0.2 s into its 0.5 s, so 0.4.
    Runtime.Run_Frames(2);
    Expect_Vec3_Near(node.Get_Local_Position(), {0.91f, 0.49f, 0.4f});
}

TEST_F(Tween_Fixture, A_Later_Tween_Starts_From_Where_The_Earlier_One_Left_The_Target) {
    // The plate's lift and tilt: up and tilted by 0.5, held, back to rest over 1.0-1.5.
    Node& node = Make_Node();
    const glm::vec3 tilt{26.6f, 0, 0};
    Tweens.Create_Sequence()
        .Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::Y, 1.2f, 0.5f))
        .Insert(0.0f, Tweens.Rotate_Local(node, tilt, 0.5f))
        .Insert(1.0f, Tweens.Move_Local_Axis(node, e_Axis::Y, 0.0f, 0.5f).Set_Ease(e_Ease::Linear))
        .Insert(1.0f, Tweens.Rotate_Local(node, {0, 0, 0}, 0.5f));
    // 0.8 s lies in the gap between the two pairs, where the node must keep what the first pair
    // left.
    Runtime.Run_Frames(8);
    EXPECT_NEAR(node.Get_Local_Position().y, 1.2f, 1e-5f);
    Expect_Vec3_Near(node.Get_Local_Euler(), tilt, 1e-3f);
    Runtime.Run_Frames(3); // 0.1 s into the way back, linear from 1.2
    EXPECT_NEAR(node.Get_Local_Position().y, 1.2f * 0.8f, 1e-4f);
    Runtime.Run_Frames(4);
    EXPECT_EQ(node.Get_Local_Position().y, 0.0f);
    Expect_Vec3_Near(node.Get_Local_Euler(), {0, 0, 0}, 1e-4f);
}

TEST_F(Tween_Fixture, One_Long_Frame_Runs_Every_Passed_Entry_In_Time_Order) {
    Node& node = Make_Node();
    // Lies outside the 2 to 5 range of the second tween, so a callback that never ran fails the
    // check.
    float seen_at_callback = -1.0f;
    Tweens.Create_Sequence()
        .Insert_Callback(0.9f, Note("c"))
        .Insert(0.5f, Tweens.Move_Local_Axis(node, e_Axis::X, 5.0f, 0.2f))
        .Insert_Callback(0.1f, Note("a"))
        .Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::X, 2.0f, 0.2f))
        .Insert_Callback(0.6f, [&] { seen_at_callback = node.Get_Local_Position().x; })
        .Insert_Callback(0.9f, Note("d")) // same time as "c": in the order added
        .Append_Callback(Note("e"));
    // Entries are added out of time order on purpose. Frames of 0.3 s put the clock at 0.3, 0.6
    // and 0.9, so each one passes several entries.
    Runtime.Run_Frame(0.3f); // "a", and the first tween done
    EXPECT_EQ(node.Get_Local_Position().x, 2.0f);
    Runtime.Run_Frame(0.3f);
    // At 0.6 the second tween has begun from 2 and is half way (out-quad: 0.75).
    EXPECT_NEAR(seen_at_callback, 2.0f + 3.0f * 0.75f, 1e-3f);
    Runtime.Run_Frame(0.3f);
    EXPECT_EQ(node.Get_Local_Position().x, 5.0f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a@1", "c@3", "d@3", "e@3"}));
}

TEST_F(Tween_Fixture, Callbacks_At_Time_0_Run_At_The_First_Advance_And_An_Empty_Sequence_Completes) {
    Tweens.Create_Sequence().Insert_Callback(0.0f, Note("zero")).On_Complete(Note("complete"));
    Tweens.Create_Sequence().On_Complete(Note("empty"));
    // Building a sequence runs nothing, not even a callback at time 0 or the completion of an
    // empty sequence.
    EXPECT_TRUE(Journal.empty());
    Runtime.Run_Frame();
    EXPECT_EQ(Journal, (std::vector<std::string>{"zero@1", "complete@1", "empty@1"}));
}

TEST_F(Tween_Fixture, A_Delayed_Sequence_And_A_Nested_Sequence_Keep_Their_Times) {
    Node& node = Make_Node();
    Tween_Sequence inner = Tweens.Create_Sequence();
    inner.Append_Interval(0.2f).Append_Callback(Note("inner"));
    Tween_Sequence outer = Tweens.Create_Sequence();
    outer.Append(Tweens.Move_Local(node, {1, 0, 0}, 0.3f)).Append(inner).Append_Callback(Note("outer"));
    outer.Set_Delay(0.2f);
    // 0.3 for the move + 0.2 for the nested sequence; the delay is not part of the duration.
    EXPECT_FLOAT_EQ(outer.Get_Duration(), 0.5f);
    Runtime.Run_Frame();
    EXPECT_FALSE(outer.Is_Playing());
    Runtime.Run_Frame();
    EXPECT_TRUE(outer.Is_Playing());
    // The end comes at 0.2 delay + 0.5 = 0.7 s, frame 7. Both callbacks fall on that moment, and
    // the nested one runs first.
    Runtime.Run_Frames(5);
    EXPECT_EQ(Journal, (std::vector<std::string>{"inner@7", "outer@7"}));
    EXPECT_FALSE(inner.Is_Active());
}

TEST_F(Tween_Fixture, Misuse_Is_Logged_And_Ignored) {
    Log_Capture log;
    Node& node = Make_Node();
    Tween played = Tweens.Move_Local(node, {1, 0, 0}, 1.0f);
    Runtime.Run_Frame();
    Tween_Sequence sequence = Tweens.Create_Sequence();
    sequence.Append(played); // already playing on its own
    EXPECT_EQ(sequence.Get_Duration(), 0.0f);
    Tween fresh = Tweens.Move_Local(node, {2, 0, 0}, 0.5f);
    sequence.Append(fresh);
    Tweens.Create_Sequence().Append(fresh); // already in a sequence
    // Starts the sequence, which makes the two appends that follow too late.
    Runtime.Run_Frame();
    sequence.Append_Callback(Note("late")).Append_Interval(1.0f); // already playing
    EXPECT_FLOAT_EQ(sequence.Get_Duration(), 0.5f);
    fresh.Set_Delay(1.0f);
    // One error for each refused call: the playing tween, the second owner for fresh, the late
    // callback, the late interval and the late delay.
    const auto errors =
        std::count_if(log.Lines().begin(), log.Lines().end(), [](const Log_Capture::Line& line) {
            return line.Level == e_Log_Level::Error && line.Text.starts_with("Tween");
        });
    EXPECT_EQ(errors, 5);
    // Runs past the 0.5 s end, where the refused callback would have been due.
    Runtime.Run_Frames(5);
    EXPECT_TRUE(Journal.empty());
}
