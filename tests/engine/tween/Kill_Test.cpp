/*
 * Checks how tweens and sequences end early: by handle, by target, all at once, or from inside
 * their own callbacks. A plain kill freezes values and skips callbacks, while Kill(true) jumps to
 * the end and runs what is pending. Callbacks made by Note write their name and the frame into the
 * Journal, such as "mid@1", so one comparison checks which ran, in what order and when. The
 * remaining tests use handles whose tween, slot or service is gone, which must do nothing.
 */
#include "Tween_Fixture.h"

using namespace Engine;

TEST_F(Tween_Fixture, Kill_Leaves_Values_Where_They_Stand_And_Skips_Completion) {
    // The brush's pour-in killed before its callback: the sound never starts.
    Node& node = Make_Node();
    Tween move = Tweens.Move_Local(node, {1, 0, 0}, 0.5f).On_Complete(Note("move-done"));
    Tween_Sequence sequence = Tweens.Create_Sequence();
    sequence.Insert(0.0f, Tweens.Move_Local_Axis(node, e_Axis::Y, 1.0f, 0.5f))
        .Append_Callback(Note("sound"))
        .On_Complete(Note("sequence-done"));
    Runtime.Run_Frames(2);
    move.Kill();
    sequence.Kill();
    const glm::vec3 stood = node.Get_Local_Position();
    EXPECT_GT(stood.x, 0.0f);
    EXPECT_LT(stood.x, 1.0f);
    EXPECT_FALSE(move.Is_Active());
    EXPECT_FALSE(sequence.Is_Active());
    // Eight frames in all pass the 0.5 second end of both, so a completion that was still pending
    // would have shown up in the Journal.
    Runtime.Run_Frames(6);
    EXPECT_EQ(node.Get_Local_Position(), stood);
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(Tweens.Get_Active_Count(), 0u);
}

TEST_F(Tween_Fixture, Kill_With_Complete_Jumps_To_The_End_And_Runs_What_Is_Pending) {
    Node& node = Make_Node();
    Tween_Sequence sequence = Tweens.Create_Sequence();
    sequence.Append(Tweens.Move_Local_Axis(node, e_Axis::X, 2.0f, 0.5f).On_Complete(Note("x")))
        .Append_Callback(Note("mid"))
        .Append(Tweens.Move_Local_Axis(node, e_Axis::Y, 3.0f, 0.5f))
        .On_Complete(Note("done"));
    Tween scale = Tweens.Scale_Local(node, glm::vec3(4.0f), 2.0f).Set_Delay(1.0f).On_Complete(Note("scale"));
    Runtime.Run_Frame();
    // Only one frame has run, so the second move has not started. The jump still plays the whole
    // timeline in order: x, mid, the move along y, then done, all within frame 1.
    sequence.Kill(true);
    scale.Kill(true); // still in its delay
    EXPECT_EQ(node.Get_Local_Position(), glm::vec3(2, 3, 0));
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(4.0f));
    EXPECT_EQ(Journal, (std::vector<std::string>{"x@1", "mid@1", "done@1", "scale@1"}));
}

TEST_F(Tween_Fixture, Kill_Target_Ends_Every_Tween_On_It_Nested_Ones_Included) {
    Node& tool = Make_Node("Tool");
    Node& other = Make_Node("Other");
    Tween shake = Tweens.Shake_Local_Position(tool, 30.0f, {0, 0.2f, 0}, 20, 0.0f, false, false);
    Tween spin = Tweens.Spin_Local(tool, {0, 1, 0}, 90.0f, 1.0f);
    Tween bystander = Tweens.Move_Local_Axis(other, e_Axis::X, 1.0f, 1.0f);
    Tween_Sequence sequence = Tweens.Create_Sequence();
    Tween nested = Tweens.Scale_Local(tool, glm::vec3(2.0f), 0.5f);
    sequence.Insert(0.0f, nested)
        .Insert(0.0f, Tweens.Move_Local_Axis(other, e_Axis::Z, 1.0f, 0.5f))
        .Append_Callback(Note("end"));
    Runtime.Run_Frame();
    // Counts the shake, the spin and the scale nested in the sequence. The sequence itself is not
    // counted, as it also moves the other node.
    EXPECT_EQ(Tweens.Kill_Target(tool), 3);
    const glm::vec3 scale = tool.Get_Local_Scale();
    EXPECT_FALSE(shake.Is_Active());
    EXPECT_FALSE(spin.Is_Active());
    EXPECT_FALSE(nested.Is_Active());
    EXPECT_TRUE(bystander.Is_Active());
    EXPECT_TRUE(sequence.Is_Active()); // goes on with the rest
    Runtime.Run_Frames(5);
    EXPECT_EQ(tool.Get_Local_Scale(), scale);
    EXPECT_EQ(other.Get_Local_Position().z, 1.0f);
    // Losing a nested tween does not shift the timeline: the callback still comes at 0.5 seconds,
    // in frame 5.
    EXPECT_EQ(Journal, (std::vector<std::string>{"end@5"}));
    EXPECT_EQ(Tweens.Kill_Target(tool), 0);
}

TEST_F(Tween_Fixture, Kill_All_Stops_Everything) {
    Node& node = Make_Node();
    Tweens.Move_Local(node, {1, 0, 0}, 1.0f).On_Complete(Note("a"));
    // No node is involved here, so this sequence could not be reached through Kill_Target;
    // Kill_All has to find it as well.
    Tweens.Create_Sequence().Append_Interval(0.5f).Append_Callback(Note("b"));
    Runtime.Run_Frame();
    Tweens.Kill_All();
    EXPECT_EQ(Tweens.Get_Active_Count(), 0u);
    Runtime.Run_Frames(10);
    EXPECT_TRUE(Journal.empty());
}

TEST_F(Tween_Fixture, Handles_Stay_Harmless_After_The_Tween_Ends_And_Its_Slot_Is_Reused) {
    Node& node = Make_Node();
    Tween old_handle = Tweens.Move_Local(node, {1, 0, 0}, 0.1f);
    Runtime.Run_Frames(2); // ended and swept
    EXPECT_FALSE(old_handle.Is_Active());
    Tween fresh = Tweens.Move_Local(node, {5, 0, 0}, 0.5f); // takes the freed slot
    old_handle.Kill();
    // If the old handle still reached the slot, the delay of 3 seconds would keep the new tween
    // from arriving within the five frames below.
    old_handle.Set_Ease(e_Ease::Linear).Set_Delay(3.0f).On_Complete(Note("old"));
    EXPECT_TRUE(fresh.Is_Active());
    Runtime.Run_Frames(5);
    EXPECT_EQ(node.Get_Local_Position().x, 5.0f);
    EXPECT_TRUE(Journal.empty());

    // Handles that never belonged to a tween or sequence accept the same calls, and chained calls
    // on them keep working.
    Tween empty;
    Tween_Sequence no_sequence;
    empty.Kill(true);
    no_sequence.Append(fresh).Append_Callback(Note("never"));
    EXPECT_FALSE(empty.Is_Active());
    EXPECT_EQ(no_sequence.Get_Duration(), 0.0f);
}

// Uses its own runtime instead of the fixture's, because the runtime must be destroyed while the
// handles live on.
TEST(Tween_Handle, Outlives_Its_Service_Harmlessly) {
    Tween handle;
    Tween_Sequence sequence;
    {
        Runtime runtime(Runtime_Options{.Fixed_Frame_Time = 0.1f});
        Tween_Service& tweens = Install_Tweens(runtime);
        // Installing twice on one runtime returns the service already there, so handles made
        // earlier stay valid.
        EXPECT_EQ(&Install_Tweens(runtime), &tweens);
        Node& node = runtime.Get_Scenes().Create_Scene("S").Create_Object("A")->Get_Node();
        handle = tweens.Move_Local(node, {1, 0, 0}, 1.0f);
        sequence = tweens.Create_Sequence();
        runtime.Run_Frame();
        EXPECT_TRUE(handle.Is_Playing());
    }
    EXPECT_FALSE(handle.Is_Active());
    // The node was destroyed with its runtime, so completing here must not try to write the end
    // position.
    handle.Kill(true);
    sequence.Append_Interval(1.0f);
    EXPECT_EQ(sequence.Get_Duration(), 0.0f);
}

TEST_F(Tween_Fixture, A_Sequence_Callback_May_Kill_Its_Own_Sequence) {
    Node& node = Make_Node();
    Tween_Sequence sequence = Tweens.Create_Sequence();
    // The lambda holds the handle by reference, so the variable must outlive the frames that may
    // run it.
    sequence.Insert_Callback(0.2f, [&] {
        Journal.push_back("stop");
        sequence.Kill();
    });
    // Due at the same 0.2 seconds but inserted second. The kill must stop it too, although it
    // falls in the same frame as "stop".
    sequence.Insert_Callback(0.2f, Note("same-time"))
        .Insert(0.0f, Tweens.Move_Local(node, {1, 0, 0}, 1.0f))
        .Insert_Callback(0.5f, Note("later"))
        .On_Complete(Note("done"));
    Runtime.Run_Frames(2);
    const float x = node.Get_Local_Position().x;
    Runtime.Run_Frames(10);
    EXPECT_EQ(Journal, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(node.Get_Local_Position().x, x);
}

TEST_F(Tween_Fixture, A_Sequence_Callback_May_Complete_Its_Own_Sequence) {
    Node& node = Make_Node();
    Tween_Sequence sequence = Tweens.Create_Sequence();
    // Completing from inside a callback re-enters the sequence while it is being advanced. The
    // rest must run exactly once, in this frame, and the interrupted advance must not run it
    // again.
    sequence.Insert_Callback(0.1f, [&] { sequence.Kill(true); })
        .Insert(0.0f, Tweens.Move_Local(node, {1, 0, 0}, 1.0f))
        .Insert_Callback(0.5f, Note("later"))
        .On_Complete(Note("done"));
    Runtime.Run_Frame();
    EXPECT_EQ(node.Get_Local_Position().x, 1.0f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"later@1", "done@1"}));
    // Further frames add nothing, so neither "later" nor "done" is repeated.
    Runtime.Run_Frames(3);
    EXPECT_EQ(Journal.size(), 2u);
}

TEST_F(Tween_Fixture, Callbacks_May_Kill_Other_Tweens_And_Make_New_Ones_During_The_Advance) {
    Node& a = Make_Node("A");
    Node& b = Make_Node("B");
    // Both handles are declared before the callback that captures them. The variable "later" gets
    // its tween only further down, but before the first frame runs the callback.
    Tween later;
    Tween made;
    // Made first, so it completes before "later" is advanced in the same frame.
    Tweens.Move_Local(a, {1, 0, 0}, 0.1f).On_Complete([&] {
        later.Kill();
        Tweens.Kill_Target(a); // its own target: it has already completed, nothing else runs
        made = Tweens.Move_Local(b, {0, 0, 1}, 0.1f).On_Complete(Note("made-done"));
    });
    later = Tweens.Move_Local(b, {9, 0, 0}, 0.5f);
    Runtime.Run_Frame();
    EXPECT_EQ(a.Get_Local_Position().x, 1.0f);
    EXPECT_EQ(b.Get_Local_Position(), glm::vec3(0.0f)); // "later" was killed before it moved
    EXPECT_TRUE(made.Is_Active());
    EXPECT_FALSE(made.Is_Playing()); // made during the advance: first moves in the next one
    Runtime.Run_Frame();
    EXPECT_EQ(b.Get_Local_Position(), glm::vec3(0, 0, 1));
    // Made in frame 1 with a length of one frame, so it completes in frame 2.
    EXPECT_EQ(Journal, (std::vector<std::string>{"made-done@2"}));
}

TEST_F(Tween_Fixture, A_Float_Setter_May_Kill_Its_Own_Tween) {
    float value = 0.0f;
    Tween tween;
    // The variable has to exist before the setter captures it, so the tween is assigned in a
    // second step.
    tween = Tweens.Tween_Float(
        nullptr, [&] { return value; },
        [&](float v) {
            value = v;
            if (v > 0.3f) tween.Kill(true);
        },
        1.0f, 1.0f);
    tween.On_Complete(Note("done"));
    Runtime.Run_Frames(5);
    EXPECT_FALSE(tween.Is_Active());
    // The default ease gives 0.19 after one frame and 0.2 * 1.8 = 0.36 after two, the first value
    // above 0.3. Kill(true) made inside the setter neither jumps to 1 nor runs the completion; a
    // jump would call the setter again from within itself.
    EXPECT_NEAR(value, 0.36f, 1e-4f); // stopped where it stood, in the second frame
    EXPECT_TRUE(Journal.empty());
}
