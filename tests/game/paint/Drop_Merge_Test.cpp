// The fast grouping of drops against the direct form, on random sets of many sizes and layouts and on
// hand-made edge cases, and the bounding square of a group.
#include "Direct_Drop_Merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace Frosting_Test {
namespace {

using Frosting::Drop_Merge::Drop;
using Frosting::Drop_Merge::Group_Drops;
using Frosting::Drop_Merge::Groups;

constexpr float Brush = 0.24f; // a drop's diameter at scale 1

float Radius_Of_Scale(float scale) {
    return scale * Brush * 0.5f;
}

enum class e_Layout { Scattered, Strokes, Clusters, Lattice_Ties };

// Drops laid in one of the ways a merge meets them. Lattice_Ties puts drops of one radius on a lattice
// whose spacing is the radius or 1.5 times it, so many pairs sit exactly at the range limits, and on
// multiples of the largest reach, where grid cells meet.
std::vector<Drop> Make_Drops(e_Layout layout, std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Drop> drops;
    drops.reserve(count);
    switch (layout) {
    case e_Layout::Scattered:
        for (std::size_t i = 0; i < count; ++i)
            drops.push_back(
                {{uniform(-2.0f, 2.0f), uniform(-2.0f, 2.0f)}, Radius_Of_Scale(uniform(0.5f, 1.33f))});
        break;
    case e_Layout::Strokes: {
        glm::vec2 at(0.0f);
        glm::vec2 heading(1.0f, 0.0f);
        for (std::size_t i = 0; i < count; ++i) {
            if (i % 60 == 0) at = {uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)}; // a new stroke
            const float turn = uniform(-0.4f, 0.4f);
            heading = {heading.x * std::cos(turn) - heading.y * std::sin(turn),
                       heading.x * std::sin(turn) + heading.y * std::cos(turn)};
            at += heading * uniform(0.01f, 0.08f);
            drops.push_back({at, Radius_Of_Scale(uniform(0.5f, 1.4f))});
        }
        break;
    }
    case e_Layout::Clusters: {
        std::vector<glm::vec2> centres;
        for (int c = 0; c < 5; ++c)
            centres.push_back({uniform(-1.8f, 1.8f), uniform(-1.8f, 1.8f)});
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec2 centre = centres[random() % centres.size()];
            const float spread = (i % 3 == 0) ? 0.002f : 0.3f;
            drops.push_back({centre + glm::vec2(uniform(-spread, spread), uniform(-spread, spread)),
                             Radius_Of_Scale(uniform(0.3f, 2.0f))});
        }
        break;
    }
    case e_Layout::Lattice_Ties: {
        const float r = 0.125f; // exact in binary, so lattice distances are exact
        const float spacing[] = {r, 1.5f * r, 1.5f * 1.5f * r};
        for (std::size_t i = 0; i < count; ++i) {
            const float s = spacing[random() % 3];
            const int x = static_cast<int>(random() % 24) - 12, y = static_cast<int>(random() % 24) - 12;
            drops.push_back(
                {{static_cast<float>(x) * s, static_cast<float>(y) * s}, i % 4 == 0 ? 1.5f * r : r});
        }
        break;
    }
    }
    return drops;
}

std::string Describe(const Groups& groups) {
    std::string text;
    for (const auto& group : groups) {
        text += "[";
        for (std::size_t i : group)
            text += std::to_string(i) + " ";
        text += "]";
    }
    return text;
}

TEST(Drop_Merge, The_Direct_Forms_Agree) {
    for (unsigned seed = 1; seed <= 20; ++seed)
        for (e_Layout layout :
             {e_Layout::Scattered, e_Layout::Strokes, e_Layout::Clusters, e_Layout::Lattice_Ties}) {
            const std::vector<Drop> drops = Make_Drops(layout, 150, seed);
            ASSERT_EQ(Direct_Group_Drops<true>(drops), Direct_Group_Drops<false>(drops)) << seed;
        }
}

TEST(Drop_Merge, The_Fast_Form_Equals_The_Direct_Form) {
    const std::size_t sizes[] = {0, 1, 2, 3, 7, 40, 200, 1000, 3000};
    for (e_Layout layout :
         {e_Layout::Scattered, e_Layout::Strokes, e_Layout::Clusters, e_Layout::Lattice_Ties})
        for (std::size_t size : sizes) {
            const unsigned seeds = size <= 200 ? 25u : (size <= 1000 ? 4u : 2u);
            for (unsigned seed = 1; seed <= seeds; ++seed) {
                const std::vector<Drop> drops =
                    Make_Drops(layout, size, seed * 7919u + static_cast<unsigned>(size));
                const Groups expected = Direct_Group_Drops<false>(drops);
                const Groups actual = Group_Drops(drops);
                ASSERT_EQ(actual, expected)
                    << "layout " << static_cast<int>(layout) << " size " << size << " seed " << seed << "\n"
                    << (size <= 40 ? Describe(actual) + "\n" + Describe(expected) : "");
            }
        }
}

// Hand-made: the order and chain cases, ties at the limits, drops at the reach apart (where grid cells
// meet), off the canvas, far beyond it, on one spot, and not finite.
TEST(Drop_Merge, Edge_Cases) {
    const float r1 = Radius_Of_Scale(1.0f);
    const float reach = 1.5f * Radius_Of_Scale(1.33f);
    struct Case {
        const char* name;
        std::vector<Drop> drops;
        Groups groups;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{{0.3f, -0.2f}, r1}}, {{0}}},
        {"0.144 apart", {{{0.0f, 0.0f}, r1}, {{0.144f, 0.0f}, r1}}, {{0, 1}}},
        {"0.2 apart", {{{0.0f, 0.0f}, r1}, {{0.2f, 0.0f}, r1}}, {{0}, {1}}},
        {"small first",
         {{{0.0f, 0.0f}, Radius_Of_Scale(0.5f)}, {{0.2f, 0.0f}, Radius_Of_Scale(1.33f)}},
         {{0, 1}}},
        {"large first",
         {{{0.0f, 0.0f}, Radius_Of_Scale(1.33f)}, {{0.2f, 0.0f}, Radius_Of_Scale(0.5f)}},
         {{0}, {1}}},
        // A and C, B and C within 1.5 radii, A and B apart: C goes to A, B stays alone.
        {"chain", {{{0.0f, 0.0f}, r1}, {{0.3f, 0.0f}, r1}, {{0.15f, 0.05f}, r1}}, {{0, 2}, {1}}},
        // Pulled forward: B joins A, then C (in range of B only) joins through B's turn.
        {"forward", {{{0.0f, 0.0f}, r1}, {{0.15f, 0.0f}, r1}, {{0.3f, 0.0f}, r1}}, {{0, 1, 2}}},
        // C lies as far from A as from B, in range of both: it goes to the first base, and the groups
        // of A and B never join although C is in range of B.
        {"equal distances", {{{-0.15f, 0.0f}, r1}, {{0.15f, 0.0f}, r1}, {{0.0f, 0.0f}, r1}}, {{0, 2}, {1}}},
        {"exactly at the radius", {{{0.0f, 0.0f}, 0.125f}, {{0.125f, 0.0f}, 0.0625f}}, {{0}, {1}}},
        {"exactly at 1.5 radii", {{{0.0f, 0.0f}, 0.0625f}, {{0.1875f, 0.0f}, 0.125f}}, {{0}, {1}}},
        {"just inside 1.5 radii", {{{0.0f, 0.0f}, 0.0625f}, {{0.1874f, 0.0f}, 0.125f}}, {{0, 1}}},
        {"at the reach", {{{0.0f, 0.0f}, 0.01f}, {{reach, 0.0f}, Radius_Of_Scale(1.33f)}}, {{0}, {1}}},
        {"just inside the reach",
         {{{0.0f, 0.0f}, 0.01f}, {{reach * 0.9999f, 0.0f}, Radius_Of_Scale(1.33f)}},
         {{0, 1}}},
        {"across a cell corner",
         {{{reach * 2.0f - 0.001f, reach * 2.0f - 0.001f}, 0.01f},
          {{reach * 2.0f + 0.05f, reach * 2.0f + 0.05f}, Radius_Of_Scale(1.33f)}},
         {{0, 1}}},
        {"one spot", {{{1.0f, 1.0f}, r1}, {{1.0f, 1.0f}, r1}, {{1.0f, 1.0f}, r1}}, {{0, 1, 2}}},
        {"far off",
         {{{500.0f, -900.0f}, r1}, {{500.1f, -900.0f}, r1}, {{-3.0e30f, 0.0f}, r1}},
         {{0, 1}, {2}}},
        {"not finite",
         {{{NAN, 0.0f}, r1}, {{0.0f, 0.0f}, r1}, {{INFINITY, 0.0f}, r1}, {{0.05f, 0.0f}, r1}},
         {{0}, {1, 3}, {2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Direct_Group_Drops<true>(c.drops), c.groups) << c.name;
        EXPECT_EQ(Group_Drops(c.drops), c.groups) << c.name << ": " << Describe(Group_Drops(c.drops));
    }
}

TEST(Drop_Merge, The_Bounding_Square) {
    using Frosting::Drop_Merge::Find_Group_Rect;
    using Frosting::Drop_Merge::Merged_Scale;
    const float r1 = Radius_Of_Scale(1.0f);
    const std::vector<Drop> drops = {{{0.0f, 0.0f}, r1}, {{0.144f, 0.0f}, r1}, {{150.0f, 150.0f}, r1}};
    const std::size_t pair[] = {0, 1};
    const auto rect = Find_Group_Rect(pair, drops);
    EXPECT_NEAR(rect.X, 0.072f, 1e-6f);
    EXPECT_NEAR(rect.Y, 0.0f, 1e-6f);
    EXPECT_NEAR(rect.Width, 0.384f, 1e-6f);
    EXPECT_EQ(rect.Width, rect.Height);
    EXPECT_NEAR(Merged_Scale(rect, Brush), 1.44f, 1e-5f);
    const std::size_t lone[] = {0};
    EXPECT_NEAR(Merged_Scale(Find_Group_Rect(lone, drops), Brush), 0.9f, 1e-6f);
    // Far beyond the canvas the square still covers its drop.
    const std::size_t far[] = {2};
    const auto far_rect = Find_Group_Rect(far, drops);
    EXPECT_NEAR(far_rect.X, 150.0f, 1e-4f);
    EXPECT_NEAR(far_rect.Width, 0.24f, 1e-4f);
}

} // namespace
} // namespace Frosting_Test
