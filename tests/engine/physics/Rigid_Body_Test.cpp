/*
 * Tests how rigid bodies move: free fall, rest on the ground for a range of collider shapes,
 * forces and drag, kinematic motion, moves made by code, and bounces. Expected values are worked
 * out by hand from gravity, the step length and the shapes' sizes, and compared within small
 * tolerances. Where a body must not move at all, positions are compared exactly. The shape cases
 * share one parameterised test, which places, scales and drops an object and lets the case add the
 * collider.
 */
#include "Physics_Fixture.h"

#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Cylinder_Collider.h"
#include "engine/physics/Mesh_Collider.h"

#include <functional>
#include <glm/geometric.hpp>

using namespace Engine;

namespace {
// Allowed difference between a settled height and the one computed from the shape.
constexpr float Rest_Tolerance = 0.01f;
}

TEST_F(Physics_Fixture, Falling_Sphere_Follows_Gravity_Then_Rests_On_A_Static_Box) {
    Make_Ground(0.0f);
    Scene_Object* ball = Make_Ball({0.0f, 3.0f, 0.0f}, 0.5f);

    Runtime.Run_Frames(30); // 0.5 s of free fall: y = 3 - g t^2 / 2 = 1.774 (the integrator trails slightly)
    EXPECT_NEAR(Height(ball), 3.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    // Speed grows linearly, so 30 equal steps add up to g t and the tolerance can be tight. The
    // height is a sum of small steps that only approximates the parabola.
    EXPECT_NEAR(Body(ball).Get_Velocity().y, -9.81f * 0.5f, 0.01f);

    Runtime.Run_For(3.0);
    EXPECT_NEAR(Height(ball), 0.5f, Rest_Tolerance);
    EXPECT_NEAR(ball->Get_Node().Get_World_Position().x, 0.0f, 1e-4f);
    // Being at the right height is not enough: the ball must also have stopped rolling and
    // bouncing.
    EXPECT_LT(glm::length(Body(ball).Get_Velocity()), 0.01f);
}

// One row of the resting test. Add_Collider receives an object that is already placed and scaled,
// and Rest_Height has to take Scale into account.
struct Shape_Case {
    const char* Name;
    std::function<void(Scene_Object&)> Add_Collider;
    glm::vec3 Scale;
    float Rest_Height;         // of the node's origin above the ground
    bool Stays_Upright = true; // false for shapes that may roll
};

// Adds a parameter to the shared fixture, so each case runs in a fresh runtime and scene.
class Resting_Shape_Test : public Physics_Fixture, public ::testing::WithParamInterface<Shape_Case> {};

TEST_P(Resting_Shape_Test, Rests_With_Its_Lowest_Point_On_The_Ground) {
    const Shape_Case& c = GetParam();
    Make_Ground(0.0f);
    Scene_Object* item = Scene.Create_Object("Item");
    item->Get_Node().Set_Local_Position({0.0f, 2.0f, 0.0f});
    item->Get_Node().Set_Local_Scale(c.Scale);
    c.Add_Collider(*item);
    item->Add_Component<Rigid_Body>();
    Runtime.Run_For(3.0);
    EXPECT_NEAR(Height(item), c.Rest_Height, Rest_Tolerance) << c.Name;
    if (c.Stays_Upright) {
        // The y of the turned up vector is the cosine of the tilt, so a tolerance of 1e-3 allows
        // about 2.6 degrees. Shapes that can roll may turn this vector while resting correctly, so
        // their cases skip the check.
        const glm::vec3 up = item->Get_Node().Get_World_Rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1.0f, 1e-3f) << c.Name << " tipped over";
    }
}

// Corners of a cube with edge 0.5 around the origin. The plain hull therefore rests at 0.25, and
// at a y scale of 0.5 it rests at 0.125.
const std::vector<glm::vec3> Cube_Points = {
    {-0.25f, -0.25f, -0.25f}, {0.25f, -0.25f, -0.25f}, {-0.25f, 0.25f, -0.25f}, {0.25f, 0.25f, -0.25f},
    {-0.25f, -0.25f, 0.25f},  {0.25f, -0.25f, 0.25f},  {-0.25f, 0.25f, 0.25f},  {0.25f, 0.25f, 0.25f}};

// Rest_Height is the distance from the node's origin down to the shape's lowest point. The scaled
// box, for example, has half of 0.5 times the y scale of 3, which is 0.75.
INSTANTIATE_TEST_SUITE_P(
    Colliders, Resting_Shape_Test,
    ::testing::Values(
        Shape_Case{"sphere", [](Scene_Object& o) { o.Add_Component<Sphere_Collider>()->Radius = 0.3f; },
                   glm::vec3(1.0f), 0.3f},
        Shape_Case{"box",
                   [](Scene_Object& o) {
                       // Three different roles for the sizes would hide a mixed-up axis; only y
                       // matters for the height, and half of 0.6 is 0.3.
                       o.Add_Component<Box_Collider>()->Size = {0.4f, 0.6f, 0.4f};
                   },
                   glm::vec3(1.0f), 0.3f},
        Shape_Case{"cylinder",
                   [](Scene_Object& o) {
                       auto* cylinder = o.Add_Component<Cylinder_Collider>();
                       cylinder->Radius = 0.3f;
                       // Standing on its flat end, it rests at half its height.
                       cylinder->Height = 0.8f;
                   },
                   glm::vec3(1.0f), 0.4f},
        Shape_Case{"convex hull",
                   [](Scene_Object& o) { o.Add_Component<Mesh_Collider>()->Set_Points(Cube_Points); },
                   glm::vec3(1.0f), 0.25f},
        Shape_Case{"scaled box",
                   [](Scene_Object& o) { o.Add_Component<Box_Collider>()->Size = glm::vec3(0.5f); },
                   glm::vec3(2.0f, 3.0f, 2.0f), 0.75f},
        Shape_Case{"scaled hull",
                   [](Scene_Object& o) { o.Add_Component<Mesh_Collider>()->Set_Points(Cube_Points); },
                   glm::vec3(1.0f, 0.5f, 1.0f), 0.125f},
        Shape_Case{"offset centre",
                   [](Scene_Object& o) {
                       auto* box = o.Add_Component<Box_Collider>();
                       box->Size = glm::vec3(0.4f);
                       // The box's underside is at 0.5 - 0.2 = 0.3 above the origin, so at rest
                       // the origin is 0.3 below the ground's top.
                       box->Center = {0.0f, 0.5f, 0.0f};
                   },
                   glm::vec3(1.0f), -0.3f},
        Shape_Case{"lying capsule",
                   [](Scene_Object& o) {
                       auto* capsule = o.Add_Component<Capsule_Collider>();
                       capsule->Radius = 0.2f;
                       capsule->Height = 1.0f;
                       // Along X the capsule lies down and rests on its side, so its radius and
                       // not its length sets the height.
                       capsule->Axis = e_Axis::X;
                   },
                   glm::vec3(1.0f), 0.2f, false},
        Shape_Case{"tall cylinder",
                   [](Scene_Object& o) {
                       auto* cylinder = o.Add_Component<Cylinder_Collider>();
                       cylinder->Radius = 0.2f;
                       // Three times as tall as it is wide, so the upright check matters more here
                       // than for the squat shapes.
                       cylinder->Height = 1.2f;
                   },
                   glm::vec3(1.0f), 0.6f},
        Shape_Case{"cylinder on its side",
                   [](Scene_Object& o) {
                       auto* cylinder = o.Add_Component<Cylinder_Collider>();
                       cylinder->Radius = 0.25f;
                       cylinder->Height = 0.5f;
                       // Along Z it lies on its curved side with its axis 0.25 up, and it may
                       // roll.
                       cylinder->Axis = e_Axis::Z;
                   },
                   glm::vec3(1.0f), 0.25f, false}),
    [](const auto& test_info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "scaled
        // box" becomes "scaled_box". The names must also stay unique within the suite.
        std::string name = test_info.param.Name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(Physics_Fixture, A_Collider_On_A_Child_Object_Shapes_The_Parent_Body) {
    Make_Ground(0.0f);
    Scene_Object* body = Scene.Create_Object("Body");
    body->Get_Node().Set_Local_Position({0.0f, 2.0f, 0.0f});
    body->Add_Component<Rigid_Body>();
    Scene_Object* foot = body->Create_Child("Foot");
    foot->Get_Node().Set_Local_Position({0.0f, -0.5f, 0.0f});
    // The body's own object has no collider. Its shape comes from this child, and the child's
    // offset has to count in the resting height.
    foot->Add_Component<Box_Collider>()->Size = {1.0f, 0.5f, 1.0f};
    Runtime.Run_For(3.0);
    // The foot's bottom (0.25 below its origin, 0.75 below the body's) rests on the ground.
    EXPECT_NEAR(Height(body), 0.75f, Rest_Tolerance);
    EXPECT_NEAR(Height(foot), 0.25f, Rest_Tolerance);
    EXPECT_EQ(foot->Get_Component<Box_Collider>()->Get_Attached_Body(), &Body(body));
}

TEST_F(Physics_Fixture, Gravity_Is_Settable_And_A_Body_May_Ignore_It) {
    EXPECT_EQ(World.Get_Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Scene_Object* sideways = Make_Ball({0.0f, 0.0f, 0.0f}, 0.1f, "Sideways");
    Scene_Object* floating = Make_Ball({5.0f, 0.0f, 0.0f}, 0.1f, "Floating");
    Body(floating).Use_Gravity = false;
    World.Set_Gravity({2.0f, 0.0f, 0.0f});
    Runtime.Run_Frames(60);
    // 60 steps of 2 / 60 each add up to a speed of 2.
    EXPECT_NEAR(Body(sideways).Get_Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(sideways->Get_Node().Get_World_Position().y, 0.0f, 1e-6f);
    // Exact on purpose: without gravity or a push, the floating ball must not drift at all.
    EXPECT_EQ(floating->Get_Node().Get_World_Position(), glm::vec3(5.0f, 0.0f, 0.0f));

    Body(floating).Use_Gravity = true; // picked up at the next step
    Runtime.Run_Frames(60);
    EXPECT_NEAR(Body(floating).Get_Velocity().x, 2.0f, 1e-4f);
}

TEST_F(Physics_Fixture, Forces_Impulses_Velocity_And_Drag) {
    // With gravity off, the speeds below come only from the force, the impulse, the set velocity
    // and the drag.
    World.Set_Gravity(glm::vec3(0.0f));
    Scene_Object* pushed = Make_Ball({0.0f, 0.0f, 0.0f}, 0.1f, "Pushed");
    Scene_Object* kicked = Make_Ball({0.0f, 5.0f, 0.0f}, 0.1f, "Kicked");
    Scene_Object* slowed = Make_Ball({0.0f, -5.0f, 0.0f}, 0.1f, "Slowed");
    Body(pushed).Mass = Body(kicked).Mass = 2.0f;
    Body(slowed).Drag = 1.0f;
    // Before the first step: kept and applied when the bodies enter the simulation.
    Body(pushed).Add_Force({6.0f, 0.0f, 0.0f});
    Body(kicked).Add_Impulse({0.0f, 0.0f, 4.0f});
    Body(slowed).Set_Velocity({3.0f, 0.0f, 0.0f});
    // A velocity set before the first step can already be read back.
    EXPECT_EQ(Body(slowed).Get_Velocity(), glm::vec3(3.0f, 0.0f, 0.0f));
    Runtime.Run_Frame();
    // Force over mass times one step: 6 / 2 / 60 = 0.05. An impulse is not multiplied by the step,
    // so the kicked ball gets 4 / 2 = 2 at once.
    EXPECT_NEAR(Body(pushed).Get_Velocity().x, 6.0f / 2.0f * Step, 1e-5f);
    EXPECT_NEAR(Body(kicked).Get_Velocity().z, 2.0f, 1e-5f);
    Runtime.Run_Frame(); // a force lasts one step
    EXPECT_NEAR(Body(pushed).Get_Velocity().x, 6.0f / 2.0f * Step, 1e-5f);

    Body(kicked).Add_Impulse({0.0f, 0.0f, -4.0f}); // in the simulation: at once
    EXPECT_NEAR(Body(kicked).Get_Velocity().z, 0.0f, 1e-5f);
    Runtime.Run_Frames(59);
    // 1 + 1 + 59 frames have run. Drag 1 shrinks the speed by e^(-t), so 3 falls to about 1.09.
    EXPECT_NEAR(Body(slowed).Get_Velocity().x, 3.0f * std::exp(-61.0f * Step), 1e-4f); // after 61 steps
    // Speed 2 for two steps of 1/60 s is about 0.067. The opposite impulse then stopped the ball,
    // and it must stay there for the other 59 frames.
    EXPECT_NEAR(kicked->Get_Node().Get_World_Position().z, 2.0f * 2.0f * Step, 1e-5f); // moved for two steps
}

TEST_F(Physics_Fixture, Kinematic_Body_Follows_Its_Node_And_Ignores_Gravity) {
    Scene_Object* platform = Scene.Create_Object("Platform");
    platform->Get_Node().Set_Local_Position({0.0f, 2.0f, 0.0f});
    platform->Add_Component<Box_Collider>()->Size = {2.0f, 0.2f, 2.0f};
    platform->Add_Component<Rigid_Body>()->Is_Kinematic = true;
    Scene_Object* ball = Make_Ball({0.0f, 4.0f, 0.0f}, 0.25f);
    Runtime.Run_For(2.0);
    EXPECT_EQ(platform->Get_Node().Get_World_Position(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(Body(platform).Get_Velocity(), glm::vec3(0.0f));
    // The platform is 0.2 thick and centred at 2.0, so its top is at 2.1.
    EXPECT_NEAR(Height(ball), 2.1f + 0.25f, Rest_Tolerance);

    // Raised slowly, it carries the ball up; moved away, the ball falls.
    for (int i = 1; i <= 60; ++i) {
        // Rises 1/60 per frame, or 1 unit per second, up to 3.0. That puts the top at 3.1.
        platform->Get_Node().Set_Local_Position({0.0f, 2.0f + static_cast<float>(i) / 60.0f, 0.0f});
        Runtime.Run_Frame();
    }
    Runtime.Run_For(0.5);
    EXPECT_NEAR(Height(ball), 3.1f + 0.25f, Rest_Tolerance);
    // The platform reaches only 1 to either side of its centre, so at x = 10 nothing is left under
    // the ball.
    platform->Get_Node().Set_Local_Position({10.0f, 3.0f, 0.0f});
    Runtime.Run_For(0.5);
    EXPECT_LT(Height(ball), 3.0f);
}

TEST_F(Physics_Fixture, Switched_To_Dynamic_It_Falls_From_Where_It_Stands_At_Rest) {
    Make_Ground(0.0f);
    Scene_Object* carried = Scene.Create_Object("Carried");
    carried->Add_Component<Box_Collider>()->Size = glm::vec3(0.4f);
    Rigid_Body& body = *carried->Add_Component<Rigid_Body>();
    body.Is_Kinematic = true;
    // Carried sideways at 6 units per second at a height of 3.
    for (int i = 0; i < 30; ++i) {
        // 0.1 per frame of 1/60 s is 6 units per second. The last position, for i = 29, is x =
        // 2.9.
        carried->Get_Node().Set_Local_Position({0.1f * static_cast<float>(i), 3.0f, 0.0f});
        Runtime.Run_Frame();
    }
    EXPECT_NEAR(carried->Get_Node().Get_World_Position().x, 2.9f, 1e-5f);
    EXPECT_EQ(Height(carried), 3.0f);

    body.Is_Kinematic = false;
    Runtime.Run_Frame();
    EXPECT_NEAR(body.Get_Velocity().y, -9.81f * Step, 1e-4f);
    // If the switch handed over the motion of the node, this would be near 6.
    EXPECT_NEAR(body.Get_Velocity().x, 0.0f, 1e-6f); // the carrying motion is not thrown in
    Runtime.Run_For(3.0);
    EXPECT_NEAR(carried->Get_Node().Get_World_Position().x, 2.9f, 1e-3f);
    EXPECT_NEAR(Height(carried), 0.2f, Rest_Tolerance);

    // And back: a kinematic body holds still wherever it was.
    body.Set_Velocity({0.0f, 5.0f, 0.0f});
    Runtime.Run_Frames(6);
    body.Is_Kinematic = true;
    Runtime.Run_Frame();
    // Read after one frame with the new setting, so that the switch has been taken up before the
    // position is held against later ones.
    const glm::vec3 held = carried->Get_Node().Get_World_Position();
    Runtime.Run_For(1.0);
    EXPECT_EQ(carried->Get_Node().Get_World_Position(), held);
    EXPECT_GT(held.y, 0.5f);
}

TEST_F(Physics_Fixture, A_Dynamic_Body_Moved_By_Code_Continues_From_There) {
    World.Set_Gravity(glm::vec3(0.0f));
    Scene_Object* ball = Make_Ball({0.0f, 0.0f, 0.0f}, 0.1f);
    Body(ball).Set_Velocity({1.0f, 0.0f, 0.0f});
    Runtime.Run_Frames(10);
    // The ball had drifted to about x = 0.17. Starting again from x = 0 at speed 1, it reaches 1.0
    // in 60 frames, which shows that the new position is used and the velocity survives the move.
    ball->Get_Node().Set_Local_Position({0.0f, 5.0f, 0.0f});
    Runtime.Run_Frames(60);
    EXPECT_NEAR(ball->Get_Node().Get_World_Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball->Get_Node().Get_World_Position().y, 5.0f, 1e-6f);
}

TEST_F(Physics_Fixture, Bounciness_Averages_With_The_Ground) {
    Make_Ground(0.0f);
    Scene_Object* bouncy = Make_Ball({0.0f, 2.0f, 0.0f}, 0.5f, "Bouncy");
    Scene_Object* dull = Make_Ball({3.0f, 2.0f, 0.0f}, 0.5f, "Dull");
    // The rebound speed is 0.4 of the impact speed, and height goes with its square. The ball's
    // centre drops 1.5, from 2.0 to 0.5, so the peak is 0.5 + 0.16 x 1.5 = 0.74.
    bouncy->Get_Component<Sphere_Collider>()->Bounciness =
        0.8f; // against 0: 0.4, a rebound of 0.16 x the drop
    float bouncy_low = 2.0f, bouncy_peak = 0.0f, dull_peak = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Runtime.Run_Frame();
        bouncy_low = std::min(bouncy_low, Height(bouncy));
        // The peak counts only once the ball has come close to its contact height of 0.5.
        // Otherwise the starting height of 2 would be taken for the rebound.
        if (bouncy_low < 0.6f) bouncy_peak = std::max(bouncy_peak, Height(bouncy));
        // A fall of 1.5 takes about 0.55 s, or 33 frames, so from frame 61 on the dull ball has
        // landed and a bounce would show.
        if (i > 60) dull_peak = std::max(dull_peak, Height(dull));
    }
    // About 0.74 (the discrete impact adds a little); a product of bounciness would give 0.5, the larger
    // one 1.46.
    EXPECT_GT(bouncy_peak, 0.7f);
    EXPECT_LT(bouncy_peak, 0.9f);
    EXPECT_NEAR(dull_peak, 0.5f, 0.01f);
}
