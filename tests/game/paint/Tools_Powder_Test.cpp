/*
 * Checks the powder shaker: it pours within the Start_Pour call, shakes along y only, and tints
 * both its jar and its grains. The scene wires a shaker, a jar renderer and a particle system by
 * hand on the shared core scene. Tests start and end pours, step frames of 1/64 s, and compare the
 * shaker's local position with where the pour began. End_Pour must put it back there, while
 * Destroy_Tool leaves it where it stands.
 */
#include "Tools_Fixture.h"

#include "engine/particles/Particle_System.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/paint/Powder_Tool.h"

using namespace Frosting;
using Frosting_Test::Paint_Core_Scene;

namespace {

constexpr glm::vec3 Shaker_Start{0.1f, 0.6f, -0.05f};

struct Powder_Scene : Paint_Core_Scene {
    // Declared before Tool because Make_Shaker, which runs as Tool's initialiser, gives this
    // material to the renderer.
    std::shared_ptr<Engine::Material> Jar = White_Material("Shaker_Body");
    Powder_Tool* Tool = Make_Shaker();

    Powder_Tool* Make_Shaker() {
        Engine::Scene_Object* root = Level.Create_Object("Powder_Tool");
        root->Set_Active(false); // as a template makes it: references set before the tool is created
        auto* tool = root->Add_Component<Powder_Tool>();
        Engine::Scene_Object* shaker = root->Create_Child("Shaker");
        shaker->Get_Node().Set_Local_Position(Shaker_Start);
        auto* renderer = shaker->Add_Component<Engine::Mesh_Renderer>();
        renderer->Set_Materials({Jar});
        auto* powder = root->Create_Child("Powder")->Add_Component<Engine::Particle_System>();
        powder->Emission_Enabled = false;
        // At this rate a 1/64 s frame yields about one grain, and the 10 s lifetime outlasts every
        // run here, so grains do not expire before they are counted.
        powder->Emission_Rate = 64.0f;
        powder->Lifetime = glm::vec2(10.0f);
        tool->Tool = shaker;
        tool->Tool_Renderer = renderer;
        tool->Powder_Particles = powder;
        root->Set_Active(true);
        return tool;
    }
    glm::vec3 Shaker() const { return Tool->Tool->Get_Node().Get_Local_Position(); }
    Engine::Particle_System& Powder() const { return *Tool->Powder_Particles; }
};

TEST_F(Powder_Scene, Takes_The_Emission_Switch_Of_Its_Particles_When_Created) {
    // The tool fills this in itself from Powder_Particles, which is why Make_Shaker sets the
    // references before it activates the root.
    EXPECT_EQ(Tool->Powder_Emission.System.Get(), Tool->Powder_Particles.Get());
}

TEST_F(Powder_Scene, Pours_At_Once_Whatever_The_Delay) {
    for (float delay : {0.25f, 5.0f}) {
        SCOPED_TRACE(delay);
        // The records add up over the whole test, so they are cleared for the second delay to be
        // counted from zero as well.
        Audio.Clear_Records();
        Haptics.Clear_Records();
        Tool->Start_Pour(delay);
        EXPECT_EQ(Plays("Powder_Loop"), 1) << "within the call";
        EXPECT_EQ(Medium_Pulses(), 1);
        EXPECT_TRUE(Powder().Is_Emission_Enabled());
        Run_Seconds(0.25);
        EXPECT_GT(Powder().Get_Particle_Count(), 0u);
        Tool->End_Pour();
        EXPECT_EQ(Stops("Powder_Loop"), 1);
        EXPECT_FALSE(Audio_Control->Haptic_Continuous_Active);
        EXPECT_FALSE(Powder().Is_Emission_Enabled());
        // Grains left from this round would otherwise satisfy the particle count check of the next
        // one.
        Powder().Clear();
    }
}

TEST_F(Powder_Scene, Shakes_Up_And_Down_Only_And_Returns_Exactly_To_Its_Start) {
    Tool->Start_Pour(0.25f);
    float lowest = Shaker_Start.y, highest = Shaker_Start.y;
    // The 45 frames cover about 0.7 s, and the extremes are tracked on each one because a single
    // sample could catch the shaker near its start height.
    for (int frame = 0; frame < 45; ++frame) {
        Run.Run_Frame();
        const glm::vec3 at = Shaker();
        EXPECT_FLOAT_EQ(at.x, Shaker_Start.x);
        EXPECT_FLOAT_EQ(at.z, Shaker_Start.z);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    EXPECT_GT(highest - lowest, 0.1f) << "it does shake";
    EXPECT_LE(highest - Shaker_Start.y, 0.2f + 1e-5f);
    EXPECT_GE(lowest - Shaker_Start.y, -0.2f - 1e-5f);

    Tool->End_Pour();
    // No frame has run since End_Pour, so the shaker must be put back within the call, and
    // exactly, without a tolerance.
    EXPECT_EQ(Shaker(), Shaker_Start);
    Run_Seconds(0.5);
    EXPECT_EQ(Shaker(), Shaker_Start) << "the shake is killed, not left running";
}

TEST_F(Powder_Scene, Each_Pour_Returns_To_Where_It_Began) {
    Tool->Start_Pour(0.25f);
    // 0.2 s rounds to 13 frames; the exact moment does not matter, since End_Pour returns the
    // shaker from wherever it is.
    Run_Seconds(0.2);
    Tool->End_Pour();
    const glm::vec3 moved{-0.4f, 0.3f, 0.2f};
    Tool->Tool->Get_Node().Set_Local_Position(moved); // the step moved the shaker between pours
    Tool->Start_Pour(0.25f);
    Run_Seconds(0.3);
    Tool->End_Pour();
    EXPECT_EQ(Shaker(), moved);
    // The stored position has to be taken anew at each start; one kept from the first pour would
    // send the shaker back to Shaker_Start.
    EXPECT_EQ(Tool->Default_Position, moved);
}

TEST_F(Powder_Scene, Destroy_Tool_Stops_The_Shake_Where_It_Stands) {
    Tool->Start_Pour(0.25f);
    Run.Run_Frames(5);
    Tool->Destroy_Tool();
    const glm::vec3 stopped = Shaker();
    // If the shaker happened to be at its start here, the test could not tell stopping in place
    // from returning.
    ASSERT_NE(stopped, Shaker_Start) << "caught mid-shake";
    Run_Seconds(0.5);
    EXPECT_EQ(Shaker(), stopped);
}

TEST_F(Powder_Scene, Set_Color_Tints_The_Jar_Copy_And_The_Powder) {
    const Engine::Color cocoa{0.45f, 0.3f, 0.2f, 1.0f};
    Tool->Set_Color(cocoa);
    EXPECT_TRUE(Tool->Tool_Renderer->Has_Own_Material(0));
    EXPECT_EQ(Tool->Tool_Renderer->Get_Material(0)->Get_Color("_BaseColor"), cocoa);
    EXPECT_EQ(Jar->Get_Color("_BaseColor"), Engine::Color(1.0f));
    // The grains take their colour from the particle system's own field, so it is checked apart
    // from the jar's material.
    EXPECT_EQ(Powder().Start_Color, cocoa);
}

} // namespace
