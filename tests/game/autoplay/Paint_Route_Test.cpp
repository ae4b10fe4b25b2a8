// The bot's route over an area: rows a spacing apart, only where the area holds, back and forth.
#include "game/bot/Paint_Route.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

using Frosting::Paint_Route;

// A brush of scale 0 gives a spacing of 0: such a route would never end (and grow until memory ran out).
TEST(Paint_Route, A_Spacing_Or_Step_That_Is_Not_A_Positive_Number_Gives_No_Route) {
    const auto all = [](glm::vec2) { return true; };
    for (const float spacing : {0.0f, -0.3f, NAN, INFINITY})
        EXPECT_TRUE(Paint_Route::Plan(all, 1.5f, spacing, 0.0f).Is_Empty()) << spacing;
    for (const float step : {0.0f, -0.25f, NAN})
        EXPECT_TRUE(Paint_Route::Plan(all, 1.5f, 0.3f, 0.0f, step).Is_Empty()) << step;
    EXPECT_TRUE(Paint_Route::Plan(all, NAN, 0.3f, 0.0f).Is_Empty());
    EXPECT_FALSE(Paint_Route::Plan(all, 1.5f, 0.3f, 0.0f).Is_Empty());
}

TEST(Paint_Route, Rows_Cover_The_Disc_Back_And_Forth) {
    const Paint_Route route = Paint_Route::Plan([](glm::vec2) { return true; }, 1.5f, 0.3f, 0.0f);
    ASSERT_FALSE(route.Is_Empty());
    std::set<float> rows;
    for (const glm::vec2 point : route.Get_Points()) {
        rows.insert(point.y);
        EXPECT_LE(glm::length(point), 1.5f + 1e-4f);
    }
    ASSERT_EQ(rows.size(), 10u); // from -1.35 to 1.35
    EXPECT_NEAR(*rows.begin(), -1.35f, 1e-4f);
    // Consecutive points of a row are at most max_step apart; the first row runs right, the second left.
    const auto& points = route.Get_Points();
    EXPECT_LT(points[0].x, points[1].x);
    std::size_t second = 0;
    while (points[second].y == points[0].y)
        ++second;
    EXPECT_GT(points[second].x, points[second + 1].x);
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].y == points[i - 1].y) {
            EXPECT_LE(std::abs(points[i].x - points[i - 1].x), 0.25f + 1e-4f);
        }
}

TEST(Paint_Route, Only_Where_The_Area_Holds) {
    // A ring: the row through the centre splits in two runs and never enters the hole.
    auto ring = [](glm::vec2 at) { return glm::length(at) >= 1.0f && glm::length(at) <= 1.6f; };
    const Paint_Route route = Paint_Route::Plan(ring, 1.75f, 0.2f, 0.0f);
    ASSERT_FALSE(route.Is_Empty());
    for (const glm::vec2 point : route.Get_Points()) {
        EXPECT_GE(glm::length(point), 1.0f - 0.04f) << point.x << ", " << point.y;
        EXPECT_LE(glm::length(point), 1.6f + 0.04f) << point.x << ", " << point.y;
    }
    EXPECT_TRUE(Paint_Route::Plan([](glm::vec2) { return false; }, 1.75f, 0.2f, 0.0f).Is_Empty());
}

TEST(Paint_Route, Follows_And_Finishes) {
    Paint_Route route = Paint_Route::Plan([](glm::vec2 at) { return at.x > 0.0f; }, 1.0f, 0.5f, 0.1f);
    ASSERT_FALSE(route.Is_Empty());
    EXPECT_NEAR(route.Target().y, -1.0f + 0.25f + 0.1f, 1e-5f);
    EXPECT_GT(route.Target().x, 0.0f);
    const std::size_t count = route.Get_Points().size();
    for (std::size_t i = 0; i < count; ++i)
        route.Advance();
    EXPECT_TRUE(route.Is_Finished());
}

} // namespace
