#include "Drop_Items_Fixture.h"

#include "engine/physics/Rigid_Body.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

using namespace Frosting_Test;

namespace {

// Every shipped sprinkle kind and colour.
const std::vector<std::string> All_Sprinkles = {
    "Sprinkle_Rod_Pink",    "Sprinkle_Rod_Blue",   "Sprinkle_Rod_Yellow", "Sprinkle_Rod_Mint",
    "Sprinkle_Rod_Lilac",   "Sprinkle_Rod_Peach",  "Sprinkle_Disc_Pink",  "Sprinkle_Disc_Yellow",
    "Sprinkle_Disc_Mint",   "Sprinkle_Ball_Pearl", "Sprinkle_Ball_Pink",  "Sprinkle_Ball_Blue",
    "Sprinkle_Star_Yellow", "Sprinkle_Star_Lilac", "Sprinkle_Heart_Pink", "Sprinkle_Heart_Peach"};

} // namespace

struct Rest_Case {
    int Count;
    float Radius;
    std::uint64_t Seed = 1;
};

class Drop_Items_Rest : public Drop_Items_Fixture, public ::testing::WithParamInterface<Rest_Case> {};

// A real fall: after the tap and some seconds of fixed physics steps every item lies on the cake top, or
// on the plate (or below it, off the edge) where it slid off, none inside the cake, and all have stopped.
TEST_P(Drop_Items_Rest, The_Sprinkles_Come_To_Rest_On_The_Cake_And_Plate) {
    const Rest_Case c = GetParam();
    Use_Templates(All_Sprinkles);
    Step->Drop_Count = c.Count;
    Step->Drop_Radius = c.Radius;
    Run.Get_Random().Set_Seed(c.Seed);
    Start_Level();
    Frames(2);
    Hud->Sprinkle_Button_Clicked();
    Engine::Physics_World& world = *Run.Find_Service<Engine::Physics_World>();
    const std::uint64_t steps_before = world.Get_Step_Count();
    Frames(12 * 60);
    EXPECT_GE(world.Get_Step_Count() - steps_before, 590u);

    int on_cake = 0;
    for (const auto& item : Step->Objects) {
        ASSERT_TRUE(item);
        const glm::vec3 p = item->Get_Node().Get_World_Position();
        const float r = std::hypot(p.x, p.z);
        auto* body = item->Get_Component<Engine::Rigid_Body>();
        ASSERT_NE(body, nullptr) << item->Name;
        const std::string where = item->Name + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                  ", " + std::to_string(p.z);
        if (r < Cake_Radius - 0.05f) {
            EXPECT_GT(p.y, Cake_Top) << where << ": inside the cake";
            EXPECT_LT(p.y, Cake_Top + 0.4f) << where << ": floating over the cake";
            ++on_cake;
        } else if (r < Plate_Radius) {
            EXPECT_GT(p.y, Plate_Top) << where << ": through the plate";
        }
        EXPECT_GT(p.y, -2.0f) << where << ": fell through everything";
        // No point of a sprinkle (at most 0.12 from its centre) moves faster than 0.03 units a second.
        const bool still =
            glm::length(body->Get_Velocity()) + 0.12f * glm::length(body->Get_Angular_Velocity()) < 0.03f;
        EXPECT_TRUE(body->Is_Sleeping() || still)
            << where << " still moving: v " << glm::length(body->Get_Velocity()) << ", w "
            << glm::length(body->Get_Angular_Velocity());
    }
    EXPECT_GE(on_cake, static_cast<int>(0.9f * static_cast<float>(c.Count))) << "most land on the cake top";
}

INSTANTIATE_TEST_SUITE_P(Falls, Drop_Items_Rest,
                         ::testing::Values(Rest_Case{20, 1.6f}, Rest_Case{60, 1.6f}, Rest_Case{120, 1.6f},
                                           Rest_Case{40, 0.8f}, Rest_Case{60, 1.6f, 7},
                                           Rest_Case{60, 1.6f, 11}, Rest_Case{60, 1.6f, 12345}));

// Items made inside one another (a heap in a small disc) push apart and fall onto the cake: none is held
// in the air by another it was made in.
TEST_F(Drop_Items_Fixture, A_Heap_Made_Inside_Itself_Still_Falls_Onto_The_Cake) {
    Use_Templates(All_Sprinkles);
    Step->Drop_Count = 40;
    Step->Drop_Radius = 0.3f;
    Start_Level();
    Hud->Sprinkle_Button_Clicked();
    Frames(6 * 60);
    for (const auto& item : Step->Objects) {
        const glm::vec3 p = item->Get_Node().Get_World_Position();
        EXPECT_GT(p.y, Cake_Top) << item->Name;
        EXPECT_LT(p.y, Cake_Top + 0.5f) << item->Name << " held in the air";
        EXPECT_LT(glm::length(item->Get_Component<Engine::Rigid_Body>()->Get_Velocity()), 1.0f) << item->Name;
    }
}
