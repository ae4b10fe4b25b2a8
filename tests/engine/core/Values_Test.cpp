/*
 * Checks the small value types on their own, without a runtime: curves and gradients at and
 * between their keys, random draws from equal and different seeds, and a signal whose subscribers
 * change while it is calling them.
 */
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Float_Curve, Hermite_Between_Keys_Clamped_Outside) {
    const Float_Curve linear = Float_Curve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 4.0f);
    const Float_Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}}); // flat tangents: smoothstep
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(Float_Curve().Evaluate(0.3f), 0.0f);
}

TEST(Gradient, Colour_And_Alpha_Keys_Interpolate_Separately) {
    const Gradient gradient({{0, {1, 0, 0}}, {1, {0, 0, 1}}}, {{0, 1}, {0.5f, 0}});
    const Color mid = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.0f);
    // Alpha has its own keys at 0 and 0.5, so 0.25 is halfway between them, although it is only a
    // quarter of the way along the colour keys.
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).a, 0.5f);
}

TEST(Random, A_Seed_Replays_The_Same_Draws_And_Ranges_Hold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
        // Gathered over the whole loop, since two seeds may agree on a single draw.
        differs |= x != c.Range(-2.0f, 3.0f);
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
        const int n = a.Range_Int(5, 8);
        // b and c make the same calls as a, results unused, to keep the three sequences in step
        // for the next comparison.
        b.Range_Int(5, 8);
        c.Range_Int(5, 8);
        EXPECT_GE(n, 5);
        // Integers exclude the upper end, so 5, 6 and 7 can come; the float range above admits its
        // end.
        EXPECT_LT(n, 8);
        const glm::vec2 p = a.Inside_Unit_Circle();
        b.Inside_Unit_Circle();
        c.Inside_Unit_Circle();
        EXPECT_LE(glm::dot(p, p), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(glm::length(a.Rotation_Uniform()), 1.0f, 1e-5f);
}

TEST(Signal, Calls_In_Order_And_Tolerates_Changes_During_A_Call) {
    Signal<int> signal;
    std::vector<int> calls;
    // Captured by reference and filled in after the second Subscribe; the first handler reads it
    // only during Emit.
    Signal<int>::Id second = 0;
    signal.Subscribe([&](int v) {
        calls.push_back(v);
        signal.Unsubscribe(second);              // removed during the call: skipped from now on
        signal.Subscribe([&](int) { calls.push_back(99); }); // added during the call: not called by it
    });
    second = signal.Subscribe([&](int v) { calls.push_back(v * 10); });
    signal.Emit(1);
    // Neither 10 from the removed handler nor 99 from the added one.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // The first handler and the one it added.
    EXPECT_EQ(signal.Size(), 2u);
}
