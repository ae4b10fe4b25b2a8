/*
 * Checks the life of particles from emission to drawing. The fixture runs one emitter in fixed
 * frames of 0.05 s, so counts and positions can be worked out by hand. Some tests let the runtime
 * step the system, while others call Emit and Simulate directly to control the exact time. The
 * last test installs a headless platform and a renderer, and reads both the draw statistics and a
 * pixel of the picture.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_System.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Frames of exactly 1/20 s; particles that live long unless a test says otherwise.
struct Particle_Test : ::testing::Test {
    // Declared before World, whose initializer uses it; members are initialized in declaration
    // order.
    Runtime Run{Runtime_Options{.Fixed_Frame_Time = 0.05f}};
    Scene& World = Run.Get_Scenes().Create_Scene("Test");
    Particle_System* System = nullptr;
    void SetUp() override {
        Scene_Object* object = World.Create_Object("Emitter");
        System = object->Add_Component<Particle_System>();
        // 20 per second in frames of 0.05 s gives one new particle each frame.
        System->Emission_Rate = 20.0f;
        // A range from which each lifetime is taken; equal ends make it fixed.
        System->Lifetime = {100.0f, 100.0f};
        System->Gravity = glm::vec3(0.0f);
    }
};

TEST_F(Particle_Test, Continuous_Emission_Runs_While_Enabled_And_Living_Particles_Finish_When_It_Stops) {
    Run.Run_Frames(10);
    EXPECT_EQ(System->Get_Particle_Count(), 10u) << "20 per second for half a second";
    System->Set_Emission_Enabled(false);
    Run.Run_Frames(10);
    EXPECT_EQ(System->Get_Particle_Count(), 10u) << "no new ones, the old ones live on";
    System->Set_Emission_Enabled(true);
    Run.Run_Frames(4);
    // Four frames give four particles: the half second spent disabled is not made up for.
    EXPECT_EQ(System->Get_Particle_Count(), 14u);
}

TEST_F(Particle_Test, Particles_Die_At_The_End_Of_Their_Lifetime) {
    System->Lifetime = {0.5f, 0.5f};
    Run.Run_Frames(5);
    System->Set_Emission_Enabled(false);
    // The oldest particle is at most 0.25 s old, so none has died yet.
    EXPECT_EQ(System->Get_Particle_Count(), 5u);
    // Ten frames are 0.5 s, a full lifetime even for the particle emitted last.
    Run.Run_Frames(10);
    EXPECT_EQ(System->Get_Particle_Count(), 0u);
}

TEST_F(Particle_Test, Bursts_Come_At_Start_And_On_Demand_Up_To_The_Limit) {
    Scene_Object* object = World.Create_Object("Confetti");
    auto* confetti = object->Add_Component<Particle_System>();
    confetti->Emission_Enabled = false;
    confetti->Burst_Count = 30;
    confetti->Max_Particles = 40;
    confetti->Lifetime = {100.0f, 100.0f};
    // Adding the component emits nothing; the burst waits for the first frame.
    EXPECT_EQ(confetti->Get_Particle_Count(), 0u);
    Run.Run_Frame();
    EXPECT_EQ(confetti->Get_Particle_Count(), 30u) << "the burst of the first frame";
    confetti->Emit(25);
    // 30 + 25 would be 55, so only 10 of the requested 25 are added.
    EXPECT_EQ(confetti->Get_Particle_Count(), 40u) << "capped";
    confetti->Clear();
    EXPECT_EQ(confetti->Get_Particle_Count(), 0u);
}

TEST_F(Particle_Test, Particles_Fly_Along_The_Turned_Emission_Axis_And_Fall_With_Gravity) {
    System->Emission_Enabled = false;
    // No spread and a fixed speed leave nothing to chance, so the path can be checked exactly.
    System->Spread = 0.0f;
    System->Speed = {2.0f, 2.0f};
    System->Get_Node().Set_Local_Position({1.0f, 0.0f, 0.0f});
    System->Get_Node().Set_Local_Euler({0.0f, 0.0f, -90.0f}); // local +y points along world +x
    System->Emit(1);
    System->Simulate(0.5f);
    ASSERT_EQ(System->Get_Particle_Count(), 1u);
    glm::vec3 position = System->Get_Particles()[0].Position;
    // Starts at the node's x of 1 and flies 2 per second for 0.5 s.
    EXPECT_NEAR(position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    System->Gravity = {0.0f, -10.0f, 0.0f};
    System->Simulate(0.1f); // velocity first, then position: -1 per second after this step
    position = System->Get_Particles()[0].Position;
    // The velocity becomes -10 * 0.1 = -1 and the position then moves by -1 * 0.1 = -0.1. Moving
    // before updating the velocity would leave y at 0.
    EXPECT_NEAR(position.y, -0.1f, 1e-4f);
    // Gravity leaves the sideways speed alone: 2.0 + 2 * 0.1.
    EXPECT_NEAR(position.x, 2.2f, 1e-4f);
}

TEST_F(Particle_Test, Size_And_Colour_Follow_The_Life_Curves) {
    System->Emission_Enabled = false;
    // With a lifetime of 1 s, simulating 0.5 s puts the particle at the middle of both curves.
    System->Lifetime = {1.0f, 1.0f};
    System->Start_Size = {0.2f, 0.2f};
    System->Start_Color = Color(1.0f, 0.5f, 0.5f, 1.0f);
    System->Size_Over_Life = Float_Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // White at both ends, so only alpha changes over the life, from 1 to 0.
    System->Color_Over_Life = Gradient({{0.0f, {1, 1, 1}}, {1.0f, {1, 1, 1}}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    System->Emit(1);
    System->Simulate(0.5f);
    ASSERT_EQ(System->Get_Instances().size(), 1u);
    const Sprite_Source::Instance& instance = System->Get_Instances()[0];
    // The start size times the curve: 0.2 * 0.5.
    EXPECT_NEAR(instance.Size.x, 0.1f, 1e-5f);
    EXPECT_NEAR(instance.Tint.a, 0.5f, 1e-5f);
    // The start colour is multiplied by the gradient: green is 0.5 * 1, and alpha above is 1 *
    // 0.5.
    EXPECT_NEAR(instance.Tint.g, 0.5f, 1e-5f);
}

TEST_F(Particle_Test, A_Seeded_Runtime_Repeats_The_Same_Particles) {
    // A wide spread and a range of speeds make each path depend on random draws; with fixed values
    // the comparison would prove little.
    System->Spread = 60.0f;
    System->Speed = {0.5f, 3.0f};
    Run.Run_Frames(5);
    std::vector<glm::vec3> first;
    for (const auto& particle : System->Get_Particles())
        first.push_back(particle.Position);

    // Neither runtime names a seed, so a match relies on both starting from the same one.
    Runtime again{Runtime_Options{.Fixed_Frame_Time = 0.05f}};
    Scene& scene = again.Get_Scenes().Create_Scene("Again");
    auto* twin = scene.Create_Object("Emitter")->Add_Component<Particle_System>();
    // The twin does not pass through SetUp, so each setting made there and above is repeated by
    // hand. A new setting in SetUp that affects motion has to be copied here too.
    twin->Emission_Rate = 20.0f;
    twin->Lifetime = {100.0f, 100.0f};
    twin->Gravity = glm::vec3(0.0f);
    twin->Spread = 60.0f;
    twin->Speed = {0.5f, 3.0f};
    again.Run_Frames(5);
    // Stops the test on a mismatch, as the loop below indexes both lists by this size.
    ASSERT_EQ(twin->Get_Particle_Count(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(twin->Get_Particles()[i].Position, first[i]);
}

// Drawn by a camera: one instanced draw for all particles, facing the camera.
TEST(Particle_Render_Test, Particles_Are_Drawn_Facing_The_Camera_In_One_Instanced_Draw) {
    Runtime run{Runtime_Options{.Fixed_Frame_Time = 0.05f}};
    ASSERT_NE(Install_Platform(run, Window_Options{.Headless = true}), nullptr);
    Renderer* renderer = Install_Renderer(run);
    ASSERT_NE(renderer, nullptr);
    Scene& scene = run.Get_Scenes().Create_Scene("Test");
    Scene_Object* eye = scene.Create_Object("Camera");
    // Looking down -y from above: a quad in the x-y plane would be seen edge-on, a facing one is not.
    eye->Get_Node().Set_Local_Position({0.0f, 10.0f, 0.0f});
    eye->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
    auto* camera = eye->Add_Component<Camera>();
    camera->Projection = e_Projection::Orthographic;
    // The view is 4 units high on 16 pixels, so a particle of size 1 covers about 4 by 4 pixels
    // around the centre, and texel (8, 8) lies within it.
    camera->Orthographic_Half_Height = 2.0f;
    // The particles are 10 units below the camera, well inside this distance.
    camera->Far_Clip = 20.0f;
    auto target = std::make_shared<Render_Target>(16, 16);
    camera->Target = target;
    auto* system = scene.Create_Object("Powder")->Add_Component<Particle_System>();
    system->Particle_Sprite = std::make_shared<Sprite>();
    system->Particle_Sprite->Shape = e_Sprite_Shape::Square;
    system->Emission_Enabled = false;
    // Without speed or gravity, all 50 particles stay at the origin, in the middle of the view.
    system->Speed = {0.0f, 0.0f};
    system->Gravity = glm::vec3(0.0f);
    system->Lifetime = {0.2f, 0.2f};
    system->Start_Size = {1.0f, 1.0f};
    system->Start_Color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    system->Emit(50);
    run.Run_Frame();
    EXPECT_EQ(renderer->Get_Frame_Stats().Sprites, 50u);
    EXPECT_EQ(renderer->Get_Frame_Stats().Instanced_Draws, 1u);
    EXPECT_EQ(renderer->Read_Back(*target).Get_Texel(8, 8), glm::u8vec4(255, 0, 0, 255));
    // Five frames in total bring the age to 0.25 s, beyond the lifetime of 0.2 s.
    run.Run_Frames(4); // the particles die
    EXPECT_EQ(system->Get_Particle_Count(), 0u);
    // All zero, alpha included: the target is cleared again even with no particle to draw.
    EXPECT_EQ(renderer->Read_Back(*target).Get_Texel(8, 8), glm::u8vec4(0))
        << "and are gone from the picture";
    run.Run_Frame();
    EXPECT_EQ(renderer->Get_Frame_Stats().Draw_Calls, 0u) << "an idle system costs no draw";
}

} // namespace
