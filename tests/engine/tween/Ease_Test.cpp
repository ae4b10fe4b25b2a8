/*
 * Checks the easing curves twice: first as plain functions of a time between 0 and 1, then through
 * running tweens. The tween tests step the fixture's runtime one frame at a time, a tenth of a
 * second each, and compare the node's value with the curve worked out by hand. They pin down that
 * a tween without a set ease follows the quadratic out curve.
 */
#include "Tween_Fixture.h"

#include "engine/tween/Ease.h"

#include <functional>

using namespace Engine;

TEST(Ease, Known_Points) {
    struct Case {
        e_Ease Ease;
        float T, Expected;
    };
    // The points can be worked out by hand: Out_Quad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // In_Out_Cubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {e_Ease::Linear, 0.3f, 0.3f},           {e_Ease::In_Quad, 0.5f, 0.25f},
        {e_Ease::Out_Quad, 0.5f, 0.75f},        {e_Ease::Out_Quad, 0.25f, 0.4375f},
        {e_Ease::In_Out_Quad, 0.25f, 0.125f},   {e_Ease::In_Out_Quad, 0.75f, 0.875f},
        {e_Ease::In_Cubic, 0.5f, 0.125f},       {e_Ease::Out_Cubic, 0.5f, 0.875f},
        {e_Ease::In_Out_Cubic, 0.25f, 0.0625f}, {e_Ease::In_Sine, 0.5f, 1.0f - 0.70710678f},
        {e_Ease::Out_Sine, 0.5f, 0.70710678f},  {e_Ease::In_Out_Sine, 0.5f, 0.5f},
        {e_Ease::Out_Bounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate_Ease(c.Ease, c.T), c.Expected, 1e-5f)
            << static_cast<int>(c.Ease) << " at " << c.T;
}

TEST(Ease, Every_Ease_Starts_At_0_Ends_At_1_And_Clamps) {
    // Walks the enum by number, so an ease is covered only if its value lies between 0 and that of
    // Out_Bounce.
    for (int i = 0; i <= static_cast<int>(e_Ease::Out_Bounce); ++i) {
        const auto ease = static_cast<e_Ease>(i);
        // Both ends are compared exactly, without a tolerance, so that a finished tween lands on
        // its target and not just beside it.
        EXPECT_EQ(Evaluate_Ease(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate_Ease(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(Evaluate_Ease(ease, -2.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate_Ease(ease, 3.0f), 1.0f) << i;
        // Continuous at the ends: no jump in the last or first hundredth.
        EXPECT_NEAR(Evaluate_Ease(ease, 0.999f), 1.0f, 0.05f) << i;
        EXPECT_NEAR(Evaluate_Ease(ease, 0.001f), 0.0f, 0.05f) << i;
    }
}

TEST(Ease, Back_Overshoots_And_Elastic_Oscillates) {
    // Only the time is clamped, not the result: between the ends these curves may leave the range
    // from 0 to 1.
    EXPECT_GT(Evaluate_Ease(e_Ease::Out_Back, 0.7f), 1.0f);
    EXPECT_LT(Evaluate_Ease(e_Ease::In_Back, 0.2f), 0.0f);
    EXPECT_GT(Evaluate_Ease(e_Ease::Out_Elastic, 0.15f), 1.0f);
}

TEST_F(Tween_Fixture, Tweens_Without_An_Ease_Follow_Quadratic_Out_Whatever_They_Animate) {
    struct Case {
        const char* Name;
        std::function<void(Node&)> Start; // a 4-unit change along x over one second
        std::function<float(const Node&)> Value;
        float From;
    };
    const Case cases[] = {
        {"Move_Local",
         [&](Node& node) {
             Tweens.Move_Local(node, {4, 0, 0}, 1.0f);
         },
         [](const Node& node) { return node.Get_Local_Position().x; }, 0.0f},
        {"Move_Local_Axis", [&](Node& node) { Tweens.Move_Local_Axis(node, e_Axis::X, 4.0f, 1.0f); },
         [](const Node& node) { return node.Get_Local_Position().x; }, 0.0f},
        {"Scale_Local",
         [&](Node& node) {
             Tweens.Scale_Local(node, {5, 1, 1}, 1.0f);
         },
         [](const Node& node) { return node.Get_Local_Scale().x; }, 1.0f},
    };
    const float expected[] = {0.76f, 1.44f, 2.04f, 2.56f, 3.0f}; // 4 * t * (2 - t) at t = 0.1 .. 0.5
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new node for each case, since the tween of the case before is only half done and goes
        // on running.
        Node& node = Make_Node();
        c.Start(node);
        for (float change : expected) {
            Runtime.Run_Frame();
            // In the first frame 4 * 0.1 * 1.9 = 0.76, so a move stands at 0.76 and the scale,
            // which starts at 1, at 1.76.
            EXPECT_NEAR(c.Value(node), c.From + change, 1e-4f);
        }
    }
}

TEST_F(Tween_Fixture, A_Set_Ease_Replaces_The_Default) {
    Node& node = Make_Node();
    Tweens.Move_Local(node, {4, 0, 0}, 1.0f).Set_Ease(e_Ease::In_Quad);
    Runtime.Run_Frames(5);
    // Halfway, In_Quad gives 4 * 0.25 = 1, where the default would already stand at 3.
    EXPECT_NEAR(node.Get_Local_Position().x, 1.0f, 1e-4f);
}
