#include "Physics_Fixture.h"

#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Mesh_Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Procedural_Mesh.h"

#include <glm/geometric.hpp>
#include <memory>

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

// Colliders of one mesh asset (items made from one template) have one geometry, so they share one hull;
// a change of the mesh gives them a new one, and another mesh of the same shape is still its own.
TEST_F(Physics_Fixture, Colliders_Of_One_Mesh_Share_Its_Hull_Until_It_Changes) {
    std::shared_ptr<Engine::Mesh> mesh = Engine::Procedural_Mesh::Capsule(0.028f, 0.21f, 10, 4);
    auto make = [&](const std::shared_ptr<Engine::Mesh>& source) {
        auto* collider = Scene.Create_Object("Rod")->Add_Component<Engine::Mesh_Collider>();
        collider->Set_Mesh(source);
        return collider;
    };
    Engine::Mesh_Collider* a = make(mesh);
    Engine::Mesh_Collider* b = make(mesh);
    const glm::vec3 scale(1.0f);
    EXPECT_EQ(a->Get_Geometry(scale), b->Get_Geometry(scale));
    ASSERT_NE(a->Get_Geometry(scale).Points, nullptr);
    EXPECT_EQ(a->Get_Geometry(scale).Points->size(), mesh->Get_Vertices().size());

    Engine::Mesh_Collider* other = make(Engine::Procedural_Mesh::Capsule(0.028f, 0.21f, 10, 4));
    EXPECT_FALSE(a->Get_Geometry(scale) == other->Get_Geometry(scale));

    const Engine::Collider_Geometry before = a->Get_Geometry(scale);
    const std::shared_ptr<Engine::Mesh> box = Engine::Procedural_Mesh::Box(glm::vec3(0.1f));
    mesh->Set(box->Get_Vertices(), box->Get_Indices());
    EXPECT_FALSE(a->Get_Geometry(scale) == before);
    EXPECT_EQ(a->Get_Geometry(scale), b->Get_Geometry(scale));
    EXPECT_EQ(a->Get_Geometry(scale).Points->size(), box->Get_Vertices().size());
}
