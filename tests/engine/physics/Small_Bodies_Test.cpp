#include "Physics_Fixture.h"

#include "engine/physics/Capsule_Collider.h"

#include <glm/geometric.hpp>

namespace {

// A rod (a sprinkle-sized capsule) lying on the ground along z, set rolling about its axis.
Engine::Rigid_Body* Roll_Rod(Physics_Fixture& fixture, float x, float rolling_friction) {
    Engine::Scene_Object* rod = fixture.Scene.Create_Object("Rod");
    rod->Get_Node().Set_Local_Position({x, 0.028f, 0.0f});
    rod->Get_Node().Set_Local_Euler({90.0f, 0.0f, 0.0f});
    auto* shape = rod->Add_Component<Engine::Capsule_Collider>();
    shape->Radius = 0.028f;
    shape->Height = 0.21f;
    shape->Rolling_Friction = rolling_friction;
    auto* body = rod->Add_Component<Engine::Rigid_Body>();
    body->Mass = 0.01f;
    body->Set_Angular_Velocity({0.0f, 0.0f, 10.0f});
    body->Set_Velocity({-0.28f, 0.0f, 0.0f});
    return body;
}

} // namespace

// The rolling resistance of a body's collider stops it rolling and lets it sleep, on a ground that has
// none of its own; without it the same rod is still rolling seconds later.
TEST_F(Physics_Fixture, Rolling_Friction_Stops_A_Rolling_Rod) {
    Make_Ground(0.0f);
    Engine::Rigid_Body* free_rod = Roll_Rod(*this, -2.0f, 0.0f);
    Engine::Rigid_Body* held_rod = Roll_Rod(*this, 2.0f, 0.01f);
    Runtime.Run_Frames(4 * 60);
    EXPECT_GT(glm::length(free_rod->Get_Angular_Velocity()), 1.0f);
    EXPECT_LT(glm::length(held_rod->Get_Angular_Velocity()), 0.05f);
    EXPECT_LT(glm::length(held_rod->Get_Velocity()), 0.01f);
    EXPECT_TRUE(held_rod->Is_Sleeping());
    EXPECT_GT(held_rod->Get_Node().Get_World_Position().x, 1.5f); // it stopped near where it began
}
