// The stroke's grid of drops picks the same drop as the scan of every child it replaced (ties to the
// earliest child included), on random drop sets, and stays so while drops are laid, grown, moved by
// someone else and destroyed.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "game/paint/Drop_Index.h"
#include "game/paint/Drop_Stroke.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using Frosting::Drop_Index;
using Frosting::Drop_Stroke;

// The scan the grid replaced: the oracle.
Engine::Scene_Object* Scan(const Engine::Scene_Object& group, glm::vec2 p, float a, float k) {
    for (const auto& child : group.Get_Children()) {
        const Engine::Node& node = child->Get_Node();
        const float d = glm::distance(glm::vec2(node.Get_Local_Position()), p);
        const float r = node.Get_Local_Scale().x * Drop_Stroke::Default_Brush_Size * 0.5f;
        const float t = r > a ? r - a : a * k;
        if (d < t) return child.get();
    }
    return nullptr;
}

struct Drop_Index_Fixture : ::testing::Test {
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Scene& Scene = Run.Get_Scenes().Create_Scene("Drops");
    Engine::Scene_Object* Group = Scene.Create_Object("Brush_Group");
    std::mt19937 Random{12345};

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Random); }
    glm::vec2 In_Disc(float radius) {
        const float angle = Uniform(0.0f, 6.2831853f), distance = radius * std::sqrt(Uniform(0.0f, 1.0f));
        return {distance * std::cos(angle), distance * std::sin(angle)};
    }
    Engine::Scene_Object* Lay(glm::vec2 at, float scale) {
        Engine::Scene_Object* drop = Group->Create_Child("Drop");
        drop->Get_Node().Set_Local_Position({at, 0.0f});
        drop->Get_Node().Set_Local_Scale(glm::vec3(scale));
        return drop;
    }
    // Strokes of overlapping drops (as a finger lays them) and scattered ones, sizes from fresh to full
    // at several brush scales; some drops share a centre, so ties are common.
    void Lay_Random(int count) {
        for (int i = 0; i < count;) {
            glm::vec2 at = In_Disc(1.8f);
            const float brush = std::array{0.5f, 1.0f, 2.5f}[static_cast<std::size_t>(i) % 3];
            for (int j = 0; j < 40 && i < count; ++j, ++i) {
                at += In_Disc(0.04f);
                const float scale = brush * Uniform(0.5f, 1.4f);
                Lay(at, scale);
                if (j % 7 == 0) Lay(at, scale * 0.5f), ++i; // the same centre again
            }
        }
    }
    // Probes: random points, drop centres and points just inside or outside a drop's tolerance.
    void Expect_Same_As_Scan(Drop_Index& index, float a, float k, int probes) {
        const auto& children = Group->Get_Children();
        for (int i = 0; i < probes; ++i) {
            glm::vec2 p = In_Disc(2.0f);
            if (!children.empty() && i % 2 == 1) {
                const Engine::Node& node = children[Random() % children.size()]->Get_Node();
                const float r = node.Get_Local_Scale().x * Drop_Stroke::Default_Brush_Size * 0.5f;
                const float t = r > a ? r - a : a * k;
                p = glm::vec2(node.Get_Local_Position()) +
                    (i % 4 == 1 ? glm::vec2(0.0f) : In_Disc(1.0f) * t * Uniform(0.98f, 1.02f));
            }
            ASSERT_EQ(index.Find(*Group, p, a, k), Scan(*Group, p, a, k))
                << "at " << p.x << ", " << p.y << " with a " << a << ", k " << k;
        }
    }
};

TEST_F(Drop_Index_Fixture, Picks_The_Scans_Drop_On_Random_Sets) {
    for (const int count : {0, 1, 40, 250, 2000}) {
        for (const auto& child : Group->Get_Children())
            child->Destroy();
        Run.Run_Frame();
        ASSERT_EQ(Group->Get_Child_Count(), 0u);
        Lay_Random(count);
        for (const float a : {0.12f, 0.3f})
            for (const float k : {0.25f, 0.5f}) {
                Drop_Index index;
                Expect_Same_As_Scan(index, a, k, 3000);
            }
    }
}

TEST_F(Drop_Index_Fixture, Stays_True_While_Drops_Are_Laid_Grown_Moved_And_Destroyed) {
    Lay_Random(800);
    Drop_Index index;
    const float a = 0.12f, k = 0.25f;
    Expect_Same_As_Scan(index, a, k, 200);
    for (int round = 0; round < 60; ++round) {
        // The owner lays a drop and grows one, reporting both.
        const bool current = index.Is_Current(*Group);
        Engine::Scene_Object* laid = Lay(In_Disc(1.8f), 0.5f);
        if (current) index.Note_Appended(*Group, *laid);
        Engine::Scene_Object* grown = Group->Get_Child(Random() % Group->Get_Child_Count());
        const bool still = index.Is_Current(*Group);
        grown->Get_Node().Set_Local_Scale(glm::vec3(grown->Get_Node().Get_Local_Scale().x + 0.3f));
        grown->Get_Node().Set_Local_Position(grown->Get_Node().Get_Local_Position() +
                                             glm::vec3(0.05f, -0.03f, 0.0f));
        if (still) index.Note_Moved(*Group, *grown);
        Expect_Same_As_Scan(index, a, k, 100);
        // Someone else moves a drop, or drops are destroyed (they leave at the end of the frame).
        Engine::Scene_Object* other = Group->Get_Child(Random() % Group->Get_Child_Count());
        if (round % 3 == 0) other->Get_Node().Set_Local_Position({In_Disc(1.8f), 0.0f});
        if (round % 3 == 1) {
            other->Destroy();
            Expect_Same_As_Scan(index, a, k, 50); // still a child until the frame ends
            Run.Run_Frame();
        }
        if (round % 3 == 2) Lay(In_Disc(1.8f), 2.0f); // not reported
        Expect_Same_As_Scan(index, a, k, 100);
    }
}

TEST_F(Drop_Index_Fixture, Odd_Drops_And_Positions_Answer_As_The_Scan) {
    Lay({0.0f, 0.0f}, 400.0f); // a reach of dozens of units
    Lay({NAN, 0.0f}, 1.0f);    // not a number
    Lay({1e9f, -1e9f}, 1.0f);  // far off the canvas
    Lay({0.3f, 0.3f}, -1.0f);  // a negative scale
    Lay({0.5f, 0.5f}, std::numeric_limits<float>::infinity());
    Drop_Index index;
    for (const glm::vec2 p :
         {glm::vec2(0.0f), glm::vec2(30.0f, -30.0f), glm::vec2(1e9f, -1e9f), glm::vec2(NAN, 0.0f),
          glm::vec2(0.3f, 0.3f), glm::vec2(0.5f, 0.5f), glm::vec2(1e30f, 0.0f)})
        EXPECT_EQ(index.Find(*Group, p, 0.12f, 0.25f), Scan(*Group, p, 0.12f, 0.25f)) << p.x << ", " << p.y;
}

} // namespace
