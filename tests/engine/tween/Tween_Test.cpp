/*
 * Runs single tweens on the fixture's 0.1 s frames and compares the node, or a plain float, with
 * values worked out by hand. Each tween is made, may get a delay, an ease or a completion
 * callback, and changes its target only as frames run. Start values are read when a tween begins,
 * not when it is made, and several tests depend on that. Values in mid-flight are compared with a
 * tolerance; position, scale and float targets at the end are mostly compared exactly.
 */
#include "Tween_Fixture.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace Engine;

TEST_F(Tween_Fixture, A_Tween_Ends_Exactly_On_Its_Target_In_The_Frame_Its_Duration_Is_Reached) {
    Node& node = Make_Node();
    node.Set_Local_Position({1, 2, 3});
    Tween tween = Tweens.Move_Local(node, {-1.25f, 7, 0.1f}, 0.5f).On_Complete(Note("done"));
    // 0.4 s of 0.5 s: still short of the target.
    Runtime.Run_Frames(4);
    EXPECT_TRUE(tween.Is_Playing());
    EXPECT_NE(node.Get_Local_Position(), glm::vec3(-1.25f, 7, 0.1f));
    Runtime.Run_Frame();
    // Exact on purpose: a value such as 0.1 must arrive as given, not as the rounded result of an
    // interpolation.
    EXPECT_EQ(node.Get_Local_Position(), glm::vec3(-1.25f, 7, 0.1f));
    EXPECT_FALSE(tween.Is_Active());
    // Extra frames show that the completion callback does not run again.
    Runtime.Run_Frames(3);
    EXPECT_EQ(Journal, (std::vector<std::string>{"done@5"}));
}

TEST_F(Tween_Fixture, A_Delay_Holds_The_Start_And_Reads_Start_Values_When_It_Is_Over) {
    Node& node = Make_Node();
    Tween tween =
        Tweens.Move_Local_Axis(node, e_Axis::X, 10.0f, 0.2f).Set_Delay(0.3f).Set_Ease(e_Ease::Linear);
    Runtime.Run_Frames(2);
    EXPECT_TRUE(tween.Is_Active());
    EXPECT_FALSE(tween.Is_Playing());
    node.Set_Local_Position({2, 0, 0}); // moved during the delay: the tween starts from here
    Runtime.Run_Frame();                // t = 0.3: begins
    EXPECT_TRUE(tween.Is_Playing());
    EXPECT_NEAR(node.Get_Local_Position().x, 2.0f, 1e-5f);
    // Half of the 0.2 s run, linear: 2 + 8 * 0.5 = 6. A start read before the delay would give 5.
    Runtime.Run_Frame();
    EXPECT_NEAR(node.Get_Local_Position().x, 6.0f, 1e-4f);
    Runtime.Run_Frame();
    EXPECT_EQ(node.Get_Local_Position().x, 10.0f);
    EXPECT_FALSE(tween.Is_Active());
}

TEST_F(Tween_Fixture, One_Axis_Tweens_Leave_The_Other_Axes_To_Whoever_Moves_Them) {
    Node& node = Make_Node();
    node.Set_Local_Position({1, 5, 3});
    // Both tweens run on one node at once. If either wrote the whole position, it would undo the
    // other's axis.
    Tweens.Move_Local_Axis(node, e_Axis::Y, 0.0f, 0.5f);
    Tweens.Move_Local_Axis(node, e_Axis::X, 4.0f, 0.5f).Set_Ease(e_Ease::Linear);
    Runtime.Run_Frame();
    // A fifth of the way from 1 to 4, linear: 1 + 3 * 0.2 = 1.6.
    EXPECT_NEAR(node.Get_Local_Position().x, 1.6f, 1e-4f);
    EXPECT_NEAR(node.Get_Local_Position().y, 5.0f * (1.0f - 0.36f), 1e-4f); // out-quad at 0.2
    EXPECT_EQ(node.Get_Local_Position().z, 3.0f);
    Runtime.Run_Frames(4);
    EXPECT_EQ(node.Get_Local_Position(), glm::vec3(4, 0, 3));

    node.Set_Local_Scale({2, 2, 0.5f});
    Tweens.Scale_Local_Axis(node, e_Axis::Z, 1.0f, 0.3f);
    Runtime.Run_Frames(3);
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(2, 2, 1));
    Tweens.Scale_Local(node, glm::vec3(0.5f), 0.2f);
    Runtime.Run_Frames(2);
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(0.5f));
}

TEST_F(Tween_Fixture, World_Tweens_Reach_World_Targets_Under_A_Moved_Parent) {
    Scene_Object* parent = Scene.Create_Object("Parent");
    parent->Get_Node().Set_Local_Position({10, 0, 0});
    parent->Get_Node().Set_Local_Euler({0, 90, 0});
    Node& child = parent->Create_Child("Child")->Get_Node();
    Tweens.Move_World(child, {1, 2, 3}, 0.5f);
    Tweens.Rotate_World(child, {0, 30, 0}, 0.5f);
    Runtime.Run_Frames(5);
    Expect_Vec3_Near(child.Get_World_Position(), {1, 2, 3});
    Expect_Vec3_Near(child.Get_World_Euler(), {0, 30, 0}, 1e-3f);
    // The parent is turned by 90 about y, so a world angle of 30 is 30 - 90 = -60 locally, read
    // back as 300.
    Expect_Vec3_Near(child.Get_Local_Euler(), {0, 300, 0}, 1e-3f);

    Tweens.Move_World_Axis(child, e_Axis::Y, 0.0f, 0.1f);
    Runtime.Run_Frame();
    // Only world y changes; x and z keep the values the earlier move reached.
    Expect_Vec3_Near(child.Get_World_Position(), {1, 0, 3});
}

TEST_F(Tween_Fixture, Rotations_To_Euler_Targets_Take_The_Shortest_Way) {
    struct Case {
        glm::vec3 From, To;
        glm::vec3 Change; // what each angle turns by
    };
    // In the first case 350 to 10 turns by +20, not by -340. In the fifth, x goes from 20 to 340
    // by -40 and z from 300 to 40 by +100, each the shorter way round.
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, {0, 20, 0}},         {{0, 10, 0}, {0, 350, 0}, {0, -20, 0}},
        {{0, 0, 0}, {0, 370, 0}, {0, 10, 0}},          // a target above 360 is taken modulo 360
        {{0, 30, 0}, {0, -30, 0}, {0, -60, 0}},        // a negative target
        {{20, 0, 300}, {340, 90, 40}, {-40, 90, 100}}, // each angle on its own
        {{0, 0, 0}, {0, 720, 0}, {0, 0, 0}},           // a whole number of turns: no motion
    };
    for (const Case& c : cases) {
        Node& node = Make_Node();
        node.Set_Local_Euler(c.From);
        Tweens.Rotate_Local(node, c.To, 1.0f).Set_Ease(e_Ease::Linear);
        Runtime.Run_Frames(5); // half way
        // The linear ease makes half the time half the turn. The first case gives 350 + 10 = 360,
        // which wrapping turns into the form the node reports.
        glm::vec3 expected = c.From + c.Change * 0.5f;
        for (int i = 0; i < 3; ++i)
            expected[i] = Node::Wrap_Degrees(expected[i]);
        Expect_Vec3_Near(node.Get_Local_Euler(), expected, 1e-3f);
        Runtime.Run_Frames(5);
        glm::vec3 end = c.From + c.Change;
        for (int i = 0; i < 3; ++i)
            end[i] = Node::Wrap_Degrees(end[i]);
        Expect_Vec3_Near(node.Get_Local_Euler(), end, 1e-3f);
    }
}

TEST_F(Tween_Fixture, A_Relative_Spin_Of_720_Turns_Twice_And_Ends_Where_It_Started) {
    Node& node = Make_Node();
    node.Set_Local_Euler({20, 45, 0}); // tilted: the spin is about the node's own y axis
    // The end orientation equals the start, so comparing ends alone could not tell two full turns
    // from no motion; the turn is summed instead.
    const glm::quat start = node.Get_Local_Rotation();
    const glm::vec3 own_up = start * glm::vec3(0, 1, 0);
    Tweens.Spin_Local(node, {0, 1, 0}, 720.0f, 1.0f);
    // Sum the turn frame by frame; each frame turns less than half a turn, so the short way is the way.
    glm::quat previous = start;
    float turned = 0.0f;
    // With the default out-quad ease the first frame turns most: 720 * (1 - 0.9 * 0.9) = 136.8
    // degrees, still below 180. A shorter spin time or a larger angle could break this and make
    // the sum wrong.
    for (int frame = 0; frame < 10; ++frame) {
        Runtime.Run_Frame();
        const glm::quat now = node.Get_Local_Rotation();
        const glm::quat step = glm::inverse(previous) * now; // in the node's own frame
        float angle = glm::degrees(glm::angle(step));
        // A quaternion and its negative are the same rotation, so the angle may be read the long
        // way round: 223.2 stands for 136.8.
        if (angle > 180.0f) angle = 360.0f - angle;
        EXPECT_LT(angle, 180.0f);
        // For the same reason the axis may come out pointing either way; only its line matters.
        EXPECT_NEAR(std::abs(glm::dot(glm::axis(step), glm::vec3(0, 1, 0))), 1.0f, 1e-3f);
        turned += angle;
        previous = now;
        Expect_Vec3_Near(now * glm::vec3(0, 1, 0), own_up, 1e-4f); // its own axis never moves
    }
    EXPECT_NEAR(turned, 720.0f, 0.05f);
    // A dot product of 1 or -1 means the same orientation.
    EXPECT_NEAR(std::abs(glm::dot(node.Get_Local_Rotation(), start)), 1.0f, 1e-5f);
}

TEST_F(Tween_Fixture, Two_Spins_In_A_Row_And_A_Spin_Beside_Another_Tween_Both_Act) {
    Node& node = Make_Node();
    node.Set_Local_Euler({0, 30, 0});
    Tweens.Spin_Local(node, {0, 1, 0}, 720.0f, 1.0f);
    Tweens.Spin_Local(node, {0, 1, 0}, 90.0f, 0.5f); // adds to the first
    // 30 + 720 + 90 = 840, which is two full turns and 120. The shorter spin ends at 0.5 s, and
    // its 90 degrees must survive the rest of the longer one.
    Runtime.Run_Frames(10);
    Expect_Vec3_Near(node.Get_Local_Euler(), {0, 120, 0}, 1e-2f);
}

TEST_F(Tween_Fixture, Float_Tweens_Go_Through_The_Getter_And_Setter) {
    float field_of_view = 60.0f;
    // Counts setter calls, to show that they stop when the tween ends.
    int sets = 0;
    Tween tween = Tweens.Tween_Float(
        nullptr, [&] { return field_of_view; },
        [&](float value) {
            field_of_view = value;
            ++sets;
        },
        40.0f, 0.2f);
    field_of_view = 50.0f; // the start is read when the tween begins, not when it is made
    // Half the time is 0.75 of the way by out-quad: 50 - 7.5 = 42.5. A start of 60 would give 45.
    Runtime.Run_Frame();
    EXPECT_NEAR(field_of_view, 50.0f - 10.0f * 0.75f, 1e-4f);
    Runtime.Run_Frames(3);
    EXPECT_EQ(field_of_view, 40.0f);
    // One call for each of the two frames the tween lasts, none in the two frames after.
    EXPECT_EQ(sets, 2);
    EXPECT_FALSE(tween.Is_Active());
    // Without a getter there is no start value to read, and the returned handle is inactive from
    // the beginning.
    EXPECT_FALSE(Tweens
                     .Tween_Float(
                         nullptr, nullptr, [](float) {}, 1.0f, 1.0f)
                     .Is_Active());
}

TEST_F(Tween_Fixture, A_Zero_Duration_Tween_Lands_On_Its_Target_At_Its_First_Advance) {
    Node& node = Make_Node();
    Tweens.Move_Local(node, {3, 0, 0}, 0.0f).On_Complete(Note("done"));
    // Even with no duration, the target is not touched when the tween is made.
    EXPECT_EQ(node.Get_Local_Position().x, 0.0f);
    Runtime.Run_Frame();
    EXPECT_EQ(node.Get_Local_Position().x, 3.0f);
    EXPECT_EQ(Journal, (std::vector<std::string>{"done@1"}));
}

TEST_F(Tween_Fixture, Tweens_Follow_Game_Time) {
    Node& node = Make_Node();
    // Each 0.1 s frame now adds 0.05 s of game time, so a 0.5 s tween needs 10 frames: 0.45 s
    // after nine, 0.5 s after the tenth.
    Runtime.Get_Time().Time_Scale = 0.5f;
    Tweens.Move_Local(node, {1, 0, 0}, 0.5f);
    Runtime.Run_Frames(9);
    EXPECT_LT(node.Get_Local_Position().x, 1.0f);
    Runtime.Run_Frame();
    EXPECT_EQ(node.Get_Local_Position().x, 1.0f);
}
