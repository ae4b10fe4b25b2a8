/*
 * Tests what happens to bodies and colliders when objects are activated, deactivated, destroyed,
 * re-parented or reshaped between frames, and which collision events are raised. Changes are made
 * on nodes and components, then frames run so that the physics world can take them up. Resting
 * heights, the world's object count and the attached body show whether it did. In one test the
 * changes come from inside a collision listener instead.
 */
#include "Physics_Fixture.h"

#include <glm/geometric.hpp>

using namespace Engine;

TEST_F(Physics_Fixture, A_Body_Enters_When_Activated_And_Leaves_When_Deactivated) {
    Make_Ground(0.0f);
    Scene_Object* ball = Make_Ball({0.0f, 3.0f, 0.0f});
    ball->Set_Active(false);
    Runtime.Run_Frames(30);
    // An exact comparison: an inactive ball's node must not be written at all.
    EXPECT_EQ(Height(ball), 3.0f);
    EXPECT_FALSE(Body(ball).Is_Simulated());
    EXPECT_EQ(World.Get_Object_Count(), 1u); // the ground only

    ball->Set_Active(true);
    Runtime.Run_Frames(15);
    EXPECT_TRUE(Body(ball).Is_Simulated());
    EXPECT_EQ(World.Get_Object_Count(), 2u);
    const float falling = Height(ball);
    EXPECT_LT(falling, 3.0f);

    // Deactivated mid-fall: it stays where it was and forgets its speed.
    ball->Set_Active(false);
    Runtime.Run_Frames(30);
    EXPECT_EQ(Height(ball), falling);
    EXPECT_EQ(World.Get_Object_Count(), 1u);
    ball->Set_Active(true);
    Runtime.Run_Frame();
    // One step of gravity from rest gives about -0.16. Had the ball kept its speed from the 15
    // frames of falling, this would be near -2.6.
    EXPECT_NEAR(Body(ball).Get_Velocity().y, -9.81f * Step, 1e-4f);
    Runtime.Run_For(3.0);
    EXPECT_NEAR(Height(ball), 0.5f, 0.01f);
}

TEST_F(Physics_Fixture, Items_Activated_Together_All_Fall) {
    Make_Ground(0.0f);
    Scene_Object* group = Scene.Create_Object("Items");
    std::vector<Scene_Object*> items;
    for (int i = 0; i < 5; ++i) {
        Scene_Object* item = Scene.Create_Object("Item", group);
        // Items stand 1 apart with a radius of 0.2, so they cannot touch and each settles on its
        // own.
        item->Get_Node().Set_Local_Position({static_cast<float>(i), 2.0f, 0.0f});
        item->Add_Component<Sphere_Collider>()->Radius = 0.2f;
        item->Add_Component<Rigid_Body>();
        item->Set_Active(false);
        items.push_back(item);
    }
    Runtime.Run_Frames(10);
    // All five are activated between the same two frames, so they enter the simulation together.
    for (Scene_Object* item : items)
        item->Set_Active(true);
    Runtime.Run_For(2.0);
    for (Scene_Object* item : items)
        EXPECT_NEAR(Height(item), 0.2f, 0.01f) << item->Get_Path();
}

TEST_F(Physics_Fixture, Removing_Or_Moving_The_Support_Wakes_What_Rests_On_It) {
    Scene_Object* ground = Make_Ground(0.0f);
    Scene_Object* shelf = Make_Ground(-2.0f, "Shelf");
    shelf->Get_Node().Set_Local_Position({0.0f, -5.0f, 0.0f}); // out of the way for now
    Scene_Object* ball = Make_Ball({0.0f, 1.0f, 0.0f});
    Runtime.Run_For(5.0);
    // The ball has to be asleep before the support changes. An awake ball would fall anyway and
    // show nothing about waking.
    ASSERT_TRUE(Body(ball).Is_Sleeping());

    // A moved static collider takes its node's pose: the ball wakes and follows it down.
    ground->Get_Node().Set_Local_Position({0.0f, -1.5f, 0.0f});
    Runtime.Run_For(2.0);
    EXPECT_NEAR(Height(ball), -0.5f, 0.01f);

    Runtime.Run_For(3.0);
    ASSERT_TRUE(Body(ball).Is_Sleeping());
    // The ground now spans -2 to -1 and the shelf slides in directly beneath it. Once the ground
    // is inactive, the ball drops from one top to the other and rests at -2 + 0.5 = -1.5.
    shelf->Get_Node().Set_Local_Position({0.0f, -2.5f, 0.0f}); // top at -2
    ground->Set_Active(false);
    Runtime.Run_For(2.0);
    EXPECT_NEAR(Height(ball), -1.5f, 0.01f);
}

TEST_F(Physics_Fixture, Destroyed_Objects_And_Components_Leave_The_Simulation) {
    Scene_Object* ground = Make_Ground(0.0f);
    Scene_Object* doomed = Make_Ball({3.0f, 3.0f, 0.0f}, 0.5f, "Doomed");
    Scene_Object* frozen = Make_Ball({-3.0f, 3.0f, 0.0f}, 0.5f, "Frozen");
    Scene_Object* resting = Make_Ball({0.0f, 1.0f, 0.0f}, 0.5f, "Resting");
    // In 20 frames the balls dropped from 3.0 fall by about 0.6, so Doomed and Frozen are still in
    // the air when they are changed.
    Runtime.Run_Frames(20);
    EXPECT_EQ(World.Get_Object_Count(), 4u);

    doomed->Destroy();
    // Without its body the collider stays behind as a static one, where the body was.
    frozen->Get_Component<Rigid_Body>()->Destroy();
    Runtime.Run_Frame();
    // Read one frame after the destruction, so the check does not depend on the change taking hold
    // at once.
    const float frozen_height = Height(frozen);
    Runtime.Run_Frames(30);
    // The ground, the resting ball and the collider left behind by Frozen.
    EXPECT_EQ(World.Get_Object_Count(), 3u);
    EXPECT_EQ(Height(frozen), frozen_height);
    EXPECT_EQ(frozen->Get_Component<Sphere_Collider>()->Get_Attached_Body(), nullptr);

    ground->Destroy();
    Runtime.Run_For(1.0);
    EXPECT_LT(Height(resting), -1.0f);
    EXPECT_EQ(World.Get_Object_Count(), 2u);
}

TEST_F(Physics_Fixture, Re_Parenting_Keeps_The_World_Pose_And_Joins_The_Nearest_Body) {
    Make_Ground(0.0f);
    Scene_Object* ball = Make_Ball({0.0f, 0.5f, 0.0f});
    Scene_Object* holder = Scene.Create_Object("Holder");
    holder->Get_Node().Set_Local_Position({1.0f, 2.0f, 3.0f});
    holder->Get_Node().Set_Local_Euler({0.0f, 90.0f, 0.0f});
    Runtime.Run_For(1.0);

    // The holder is offset and turned, so keeping the world pose means computing a new local one.
    // The turn is about y and leaves heights alone: local y becomes 0.5 - 2 = -1.5.
    ball->Set_Parent(holder, true);
    Runtime.Run_For(1.0);
    EXPECT_NEAR(Height(ball), 0.5f, 0.01f);
    // Multiplying by (1, 0, 1) drops y, which leaves the horizontal distance from the origin.
    EXPECT_NEAR(glm::length(ball->Get_Node().Get_World_Position() * glm::vec3(1, 0, 1)), 0.0f, 1e-3f);
    EXPECT_NEAR(ball->Get_Node().Get_Local_Position().y, -1.5f, 0.01f);

    // A static box moved under a kinematic body becomes part of it and moves with it.
    Scene_Object* lift = Scene.Create_Object("Lift");
    lift->Get_Node().Set_Local_Position({5.0f, 1.0f, 0.0f});
    lift->Add_Component<Rigid_Body>()->Is_Kinematic = true;
    Scene_Object* floor = Scene.Create_Object("Floor");
    floor->Get_Node().Set_Local_Position({5.0f, 1.0f, 0.0f});
    Box_Collider* floor_box = floor->Add_Component<Box_Collider>();
    floor_box->Size = {2.0f, 0.2f, 2.0f};
    Scene_Object* rider = Make_Ball({5.0f, 2.0f, 0.0f}, 0.25f, "Rider");
    Runtime.Run_For(1.0);
    // Floor has no body on itself or above it yet, so its collider is static.
    EXPECT_EQ(floor_box->Get_Attached_Body(), nullptr);
    floor->Set_Parent(lift, true);
    Runtime.Run_Frame();
    EXPECT_EQ(floor_box->Get_Attached_Body(), &Body(lift));
    for (int i = 1; i <= 30; ++i) {
        // Raised by 1/60 per frame, which is 1 unit per second, from 1.0 to 1.5. The floor keeps
        // its place relative to the lift, so the rider ends at 1.5, plus half the floor's
        // thickness, plus its own radius.
        lift->Get_Node().Set_Local_Position({5.0f, 1.0f + static_cast<float>(i) / 60.0f, 0.0f});
        Runtime.Run_Frame();
    }
    Runtime.Run_For(0.5);
    EXPECT_NEAR(Height(rider), 1.5f + 0.1f + 0.25f, 0.01f);
}

TEST_F(Physics_Fixture, Collision_Enter_And_Exit_Are_Raised_Once_Per_Contact) {
    Scene_Object* ground = Make_Ground(0.0f);
    Scene_Object* ball = Make_Ball({0.0f, 2.0f, 0.0f});
    int enters = 0, exits = 0;
    Collision last;
    Body(ball).Collision_Enter.Subscribe([&](const Collision& hit) {
        ++enters;
        last = hit;
    });
    Body(ball).Collision_Exit.Subscribe([&](const Collision&) { ++exits; });
    // After 20 frames the ball has fallen from 2.0 to about 1.4, still clear of the ground.
    Runtime.Run_Frames(20);
    EXPECT_EQ(enters, 0);
    Runtime.Run_For(2.0);
    // The ball has been lying on the ground for over a second by now. A lasting contact must not
    // raise the event again.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(last.Other, ground);
    EXPECT_EQ(last.Other_Body, nullptr);
    EXPECT_EQ(last.Other_Collider, ground->Get_Component<Box_Collider>());
    // The normal points up, from the ground towards the body that was subscribed to.
    EXPECT_NEAR(last.Normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(last.Point.y, 0.0f, 0.1f); // the first contact may reach a little into the ground
    EXPECT_EQ(exits, 0);

    // The impulse breaks the contact, which gives one exit. The landing afterwards is a new
    // contact and gives the second enter.
    Body(ball).Add_Impulse({0.0f, 8.0f, 0.0f});
    Runtime.Run_Frames(20);
    EXPECT_EQ(exits, 1);
    Runtime.Run_For(3.0);
    EXPECT_EQ(enters, 2);
}

TEST_F(Physics_Fixture, A_Listener_May_Deactivate_Or_Destroy_During_A_Contact) {
    Scene_Object* ground = Make_Ground(0.0f);
    Scene_Object* first = Make_Ball({0.0f, 1.0f, 0.0f}, 0.5f, "First");
    Scene_Object* second = Make_Ball({0.1f, 2.5f, 0.0f}, 0.5f, "Second");
    int hits = 0;
    Body(first).Collision_Enter.Subscribe([&](const Collision& hit) {
        ++hits;
        // Both changes happen while the contact is being reported: one removes the other party,
        // the other removes the support under the first ball.
        if (hit.Other == second) {
            second->Set_Active(false);
            ground->Destroy();
        }
    });
    Runtime.Run_For(2.0);
    EXPECT_EQ(hits, 2); // the ground, then the second ball
    EXPECT_FALSE(second->Is_Active_In_Hierarchy());
    EXPECT_LT(Height(first), -1.0f); // its ground went
}

TEST_F(Physics_Fixture, Changed_Collider_Settings_And_Node_Scale_Reshape_The_Body) {
    Make_Ground(0.0f);
    Scene_Object* ball = Make_Ball({0.0f, 0.5f, 0.0f}, 0.5f);
    Runtime.Run_For(1.0);
    // The field is written directly with no further call, so the change has to be noticed while
    // frames run.
    ball->Get_Component<Sphere_Collider>()->Radius = 0.25f;
    Runtime.Run_For(1.0);
    EXPECT_NEAR(Height(ball), 0.25f, 0.01f);
    // The radius becomes 0.25 x 4 = 1. The ball's centre is still at 0.25, so the grown sphere
    // starts in the ground and has to be pushed out to a height of 1.
    ball->Get_Node().Set_Local_Scale(glm::vec3(4.0f));
    Runtime.Run_For(1.0);
    EXPECT_NEAR(Height(ball), 1.0f, 0.01f);
    // A second collider joins the body (lifted first, so the new shape does not start in the ground).
    ball->Get_Node().Set_Local_Position({0.0f, 4.0f, 0.0f});
    Box_Collider* base = ball->Add_Component<Box_Collider>();
    base->Size = {1.0f, 0.1f, 1.0f};
    base->Center = {0.0f, -0.4f, 0.0f}; // 1.6 below the origin at scale 4, 0.2 thick
    Runtime.Run_For(1.5);
    // The box's centre is 0.4 x 4 = 1.6 down and half its height is 0.05 x 4 = 0.2. The sphere
    // reaches only 1.0 down, so the box carries the body.
    EXPECT_NEAR(Height(ball), 1.6f + 0.2f, 0.02f);
}
