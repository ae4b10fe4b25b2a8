/*
 * Checks shakes on two levels: the list of offsets made from settings and a random generator, and
 * the tween that moves a node by such a shake. The offset tests use fixed seeds, so a failure
 * repeats. An offset is relative to the start position and the list closes with zero, which is why
 * a finished shake leaves its node where it began. The tween tests run on the fixture's 0.1 s
 * frames.
 */
#include "Tween_Fixture.h"

#include "engine/core/Random.h"
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace Engine;

TEST(Shake_Offsets, Segment_Count_Is_Vibrato_Times_Duration_At_Least_2_And_Ends_At_Zero) {
    struct Case {
        float Duration;
        int Vibrato;
        std::size_t Segments;
    };
    // 30 s * 20 gives 600 segments. 0.1 s * 10 gives only 1 and a vibrato of 0 gives none, so both
    // are raised to 2.
    const Case cases[] = {{1.0f, 10, 10}, {30.0f, 20, 600}, {0.5f, 10, 5}, {0.1f, 10, 2}, {1.0f, 0, 2}};
    Random random(7);
    for (const Case& c : cases) {
        const auto offsets =
            Make_Shake_Offsets({c.Duration, glm::vec3(1.0f), c.Vibrato, 90.0f, false, true}, random);
        ASSERT_EQ(offsets.size(), c.Segments) << c.Duration << " s x " << c.Vibrato;
        EXPECT_EQ(offsets.back(), glm::vec3(0.0f));
    }
}

TEST(Shake_Offsets, One_Axis_Strength_Swings_Back_And_Forth_On_That_Axis_At_Full_Strength) {
    Random random(3);
    const auto offsets = Make_Shake_Offsets({30.0f, {0, 0.2f, 0}, 20, 0.0f, false, false}, random);
    // Leaves out the last offset, which is zero and so has neither full strength nor a sign to
    // alternate.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        EXPECT_EQ(offsets[i].x, 0.0f);
        EXPECT_EQ(offsets[i].z, 0.0f);
        EXPECT_NEAR(std::abs(offsets[i].y), 0.2f, 1e-6f);
        if (i > 0) {
            EXPECT_LT(offsets[i].y * offsets[i - 1].y, 0.0f) << i; // alternates
        }
    }
}

TEST(Shake_Offsets, Directions_Reverse_Within_The_Randomness_And_Fade_Step_By_Step) {
    struct Case {
        glm::vec3 Strength;
        float Randomness;
    };
    const Case cases[] = {{{1, 1, 0}, 0.0f}, {{1, 1, 0}, 30.0f}, {{1, 1, 1}, 45.0f}, {{2, 0, 2}, 90.0f}};
    for (const Case& c : cases) {
        Random random(11);
        const auto offsets = Make_Shake_Offsets({1.0f, c.Strength, 20, c.Randomness, false, true}, random);
        ASSERT_EQ(offsets.size(), 20u);
        // Larger than any offset here, so that the first comparison of lengths passes.
        float previous_length = 1e9f;
        // The closing zero offset is skipped: it has no direction, and normalizing it would divide
        // by zero.
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
            // Strengths here are equal on their axes: an offset is a unit direction times strength and fade.
            const float length = glm::length(offsets[i]);
            const float strength = std::max({c.Strength.x, c.Strength.y, c.Strength.z});
            // The fade is linear over the 20 offsets: full strength at i = 0, 18/19 of it at i =
            // 1, and zero at i = 19, the closing offset.
            const float expected = strength * (1.0f - static_cast<float>(i) / 19.0f);
            EXPECT_NEAR(length, expected, 1e-4f) << i;
            EXPECT_LT(length, previous_length);
            previous_length = length;
            for (int axis = 0; axis < 3; ++axis) {
                if (c.Strength[axis] == 0.0f) {
                    EXPECT_EQ(offsets[i][axis], 0.0f);
                }
            }
            if (i == 0) continue;
            // Measured against the reverse of the previous direction, so 0 degrees means an exact
            // swing back and the randomness is the widest allowed deviation from it.
            const float cosine = glm::dot(glm::normalize(offsets[i]), -glm::normalize(offsets[i - 1]));
            // Rounding can push the cosine slightly past 1, where acos returns NaN; hence the
            // clamp.
            const float turned = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
            EXPECT_LE(turned, c.Randomness + 0.05f) << i;
        }
    }
}

TEST(Shake_Offsets, The_Same_Seed_Replays_The_Same_Shake) {
    Random first(42), second(42), other(43);
    const Shake_Settings settings{2.0f, glm::vec3(0.5f), 10, 90.0f, false, true};
    EXPECT_EQ(Make_Shake_Offsets(settings, first), Make_Shake_Offsets(settings, second));
    // A fresh generator on the first seed, so that the comparison differs in the seed alone and
    // not in what was drawn before.
    Random again(42);
    EXPECT_NE(Make_Shake_Offsets(settings, again), Make_Shake_Offsets(settings, other));
}

TEST_F(Tween_Fixture, A_Shake_Ends_On_Its_Start_And_Stays_Within_Its_Strength) {
    Node& node = Make_Node();
    node.Set_Local_Position({1, 2, 3});
    Tween shake = Tweens.Shake_Local_Position(node, 1.0f, glm::vec3(0.5f, 0.25f, 0.0f), 10, 90.0f);
    // The limits below would also hold for a node that never moves, so motion is checked
    // separately.
    bool moved = false;
    for (int frame = 0; frame < 9; ++frame) {
        Runtime.Run_Frame();
        const glm::vec3 offset = node.Get_Local_Position() - glm::vec3(1, 2, 3);
        moved = moved || glm::length(offset) > 0.01f;
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
    }
    EXPECT_TRUE(moved);
    // The tenth frame reaches 1.0 s. The comparison is exact: the start must come back without
    // rounding error.
    Runtime.Run_Frame();
    EXPECT_EQ(node.Get_Local_Position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(shake.Is_Active());
}

TEST_F(Tween_Fixture, A_Killed_Shake_Stops_Where_It_Stands_And_A_Restored_Position_Holds) {
    // The powder shaker: shake for 30 s, then kill every tween on the tool and restore its position.
    Node& tool = Make_Node("Tool");
    tool.Set_Local_Position({0, 1, 0});
    // Read before the shake starts, since later the position includes an offset.
    const glm::vec3 default_position = tool.Get_Local_Position();
    Tweens.Shake_Local_Position(tool, 30.0f, {0, 0.2f, 0}, 20, 0.0f, false, false);
    // 0.7 s into a 30 s shake, so the tween is still running when it is killed.
    Runtime.Run_Frames(7);
    EXPECT_NE(tool.Get_Local_Position(), default_position);
    EXPECT_EQ(Tweens.Kill_Target(tool), 1);
    tool.Set_Local_Position(default_position);
    // A shake that survived the kill would overwrite the restored position in these frames.
    Runtime.Run_Frames(5);
    EXPECT_EQ(tool.Get_Local_Position(), default_position);
}

TEST_F(Tween_Fixture, A_Snapping_Shake_Visits_Whole_Units_Only) {
    Node& node = Make_Node();
    Tweens.Shake_Local_Position(node, 1.0f, 3.0f, 10, 90.0f, true, false).Set_Ease(e_Ease::Linear);
    for (int frame = 0; frame < 10; ++frame) {
        Runtime.Run_Frame();
        const glm::vec3 p = node.Get_Local_Position();
        // The node starts at the origin, so whole offsets mean whole positions.
        EXPECT_EQ(p, glm::round(p));
    }
    EXPECT_EQ(node.Get_Local_Position(), glm::vec3(0.0f));
}
