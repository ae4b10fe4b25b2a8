/*
 * Checks how the brush moves between its rest and pouring poses, when its sound and haptic start
 * and stop, and which material it tints. The scene builds a bare tool by hand on the shared core
 * scene, so its poses and colours are known constants. Tests drive it through Start_Pour,
 * End_Pour, Destroy_Tool and Set_Color, step frames of 1/64 s, then read the node's local pose and
 * the recorded plays, stops and pulses. A 0.25 s pour is exactly 16 frames, so a check can sit on
 * the last frame before an event and on the event itself.
 */
#include "Tools_Fixture.h"

#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Ease.h"
#include "game/paint/Brush_Tool.h"

#include <glm/gtc/quaternion.hpp>

using namespace Frosting;
using Frosting_Test::Paint_Core_Scene;

namespace {

// The rest and pour positions differ by 0.3, 0.4 and 0.1 along the axes, about 0.51 in all, well
// above the thresholds that tell whether the brush has left a pose.
constexpr glm::vec3 Rest_Position{0.3f, 0.6f, 0.0f};
constexpr glm::vec3 Rest_Euler{0.0f, 0.0f, 20.0f};
constexpr glm::vec3 Pour_Position{0.0f, 0.2f, -0.1f};
constexpr glm::vec3 Pour_Euler{40.0f, 0.0f, 340.0f}; // -20 about z: the short way from 20 passes 0

struct Brush_Scene : Paint_Core_Scene {
    // Members initialise in the order they are declared, so both materials must come before Brush:
    // Make_Brush hands them to the renderer.
    std::shared_ptr<Engine::Material> Body = White_Material("Brush_Body");
    std::shared_ptr<Engine::Material> Icing = White_Material("Icing");
    Brush_Tool* Brush = Make_Brush();

    Brush_Tool* Make_Brush() {
        Engine::Scene_Object* root = Level.Create_Object("Brush_Tool");
        auto* brush = root->Add_Component<Brush_Tool>();
        Engine::Scene_Object* body = root->Create_Child("Brush");
        body->Get_Node().Set_Local_Position(Rest_Position);
        body->Get_Node().Set_Local_Euler(Rest_Euler);
        auto* renderer = body->Add_Component<Engine::Mesh_Renderer>();
        renderer->Set_Materials({Body, Icing});
        // The marker repeats the body's own pose, so the brush stands at rest before the first
        // pour. Both markers are siblings of the body, which lets the tests compare local
        // positions directly.
        Engine::Scene_Object* rest = root->Create_Child("Default_Pos");
        rest->Get_Node().Set_Local_Position(Rest_Position);
        rest->Get_Node().Set_Local_Euler(Rest_Euler);
        Engine::Scene_Object* pour = root->Create_Child("Paint_Pos");
        pour->Get_Node().Set_Local_Position(Pour_Position);
        pour->Get_Node().Set_Local_Euler(Pour_Euler);
        brush->Tool_Renderer = renderer;
        brush->Default_Pos = rest;
        brush->Paint_Pos = pour;
        return brush;
    }
    Engine::Node& Brush_Node() const { return Brush->Tool_Renderer->Get_Node(); }
};

void Expect_Near(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

// Same orientation (a quaternion and its negation are one rotation).
void Expect_Same_Rotation(const glm::quat& actual, const glm::vec3& expected_euler) {
    // The dot product is the cosine of half the angle between the two, so 1e-5 allows about half a
    // degree of difference.
    EXPECT_NEAR(std::abs(glm::dot(actual, Engine::Node::Euler_To_Quat(expected_euler))), 1.0f, 1e-5f);
}

TEST_F(Brush_Scene, Pour_In_Takes_The_Delay_And_Only_Then_Starts_Sound_And_Haptic) {
    Brush->Start_Pour(0.25f);
    // This is 15 of the pour's 16 frames; the single frame run below is the one that completes it.
    Run_Seconds(0.25 - Frame);
    EXPECT_EQ(Plays("Sauce_Loop"), 0) << "the sound waits for the pouring pose";
    EXPECT_EQ(Medium_Pulses(), 0);
    EXPECT_GT(glm::length(Brush_Node().Get_Local_Position() - Rest_Position), 0.1f) << "it is on its way";

    Run.Run_Frame();
    Expect_Near(Brush_Node().Get_Local_Position(), Pour_Position, "pour position");
    Expect_Same_Rotation(Brush_Node().Get_Local_Rotation(), Pour_Euler);
    EXPECT_EQ(Plays("Sauce_Loop"), 1);
    EXPECT_TRUE(Audio_Control->Haptic_Continuous_Active);
    EXPECT_EQ(Medium_Pulses(), 1) << "the continuous haptic pulses at once";

    Run_Seconds(0.5);
    EXPECT_EQ(Plays("Sauce_Loop"), 1);
    EXPECT_TRUE(Audio_Control->Sauce->Is_Playing());
    EXPECT_GE(Medium_Pulses(), 4) << "and keeps pulsing while pouring";
}

TEST_F(Brush_Scene, Pose_Rotation_Takes_The_Short_Way) {
    Brush->Start_Pour(0.25f);
    // Halfway between 20 and -20 the z angle is near 0, while the long way round would be near 180
    // and fail both halves of the check.
    Run_Seconds(0.125);
    // From z 20 towards 340 the short way passes 0 (never 180).
    const float z = Brush_Node().Get_Local_Euler().z;
    EXPECT_TRUE(z < 20.0f || z > 340.0f) << z;
}

TEST_F(Brush_Scene, End_Pour_During_Pour_In_Kills_The_Pending_Sound) {
    Brush->Start_Pour(0.25f);
    Run_Seconds(0.125);
    Brush->End_Pour();
    EXPECT_EQ(Stops("Sauce_Loop"), 0) << "stopping a silent sound is harmless";
    // One second outlasts both the 0.125 s left of the pour and the 0.15 s return, so a start that
    // was still pending would have shown up by now.
    Run_Seconds(1.0);
    EXPECT_EQ(Plays("Sauce_Loop"), 0);
    EXPECT_EQ(Medium_Pulses(), 0);
    EXPECT_FALSE(Audio_Control->Haptic_Continuous_Active);
    Expect_Near(Brush_Node().Get_Local_Position(), Rest_Position, "back at rest");
    Expect_Same_Rotation(Brush_Node().Get_Local_Rotation(), Rest_Euler);
}

TEST_F(Brush_Scene, End_Pour_Stops_At_Once_And_Returns_In_0_15_Seconds) {
    Brush->Start_Pour(0.25f);
    Run_Seconds(0.5);
    // Counted before End_Pour, because the final check allows at most one more pulse than this.
    const int pulses = Medium_Pulses();
    Brush->End_Pour();
    EXPECT_EQ(Stops("Sauce_Loop"), 1) << "the sound stops within the call";
    EXPECT_FALSE(Audio_Control->Haptic_Continuous_Active);

    Run.Run_Frames(9); // 0.140625 s: not there yet
    EXPECT_GT(glm::length(Brush_Node().Get_Local_Position() - Rest_Position), 1e-4f);
    Run.Run_Frame(); // 0.15625 s
    Expect_Near(Brush_Node().Get_Local_Position(), Rest_Position, "rest position");
    Expect_Same_Rotation(Brush_Node().Get_Local_Rotation(), Rest_Euler);
    Run_Seconds(1.0);
    EXPECT_LE(Medium_Pulses(), pulses + 1) << "no pulses after the wake that finds the haptic off";
}

TEST_F(Brush_Scene, A_Pour_During_The_Return_Starts_From_Where_The_Brush_Stands) {
    Brush->Start_Pour(0.25f);
    Run_Seconds(0.5);
    Brush->End_Pour();
    // Four frames are 0.0625 s of the 0.15 s return, so the brush is between the poses; the two
    // asserts below make sure of it, as starting from either end would prove nothing.
    Run.Run_Frames(4);
    const glm::vec3 from = Brush_Node().Get_Local_Position();
    ASSERT_GT(glm::length(from - Rest_Position), 1e-3f);
    ASSERT_GT(glm::length(from - Pour_Position), 1e-3f);

    Brush->Start_Pour(0.25f);
    Run.Run_Frame();
    // Only the new pose tween moves the brush: the return was killed.
    const float eased = Engine::Evaluate_Ease(Engine::Default_Ease, Frame / 0.25f);
    // One frame is 1/16 of the 0.25 s pour, and the ease turns that share into the part of the way
    // covered from the captured position. A return tween still running, or a pour starting from
    // the rest pose, would miss this point.
    Expect_Near(Brush_Node().Get_Local_Position(), from + (Pour_Position - from) * eased, "one frame in");
    Run_Seconds(0.25);
    Expect_Near(Brush_Node().Get_Local_Position(), Pour_Position, "pour position");
}

TEST_F(Brush_Scene, The_Pour_Target_Is_Read_When_The_Pour_Starts) {
    Brush->Start_Pour(0.25f);
    const glm::vec3 planned = Pour_Position;
    // The marker moves after Start_Pour but before any frame runs, so a tool that read its target
    // on the first tween step would already head for the wrong place.
    Brush->Paint_Pos->Get_Node().Set_Local_Position(glm::vec3(5.0f));
    Run_Seconds(0.25);
    Expect_Near(Brush_Node().Get_Local_Position(), planned, "pose as it was at the start");
}

TEST_F(Brush_Scene, Destroy_Tool_Stops_The_Animation_Where_It_Stands) {
    Brush->Start_Pour(0.25f);
    Run_Seconds(0.125);
    Brush->Destroy_Tool();
    // Read after Destroy_Tool, so any jump made within the call is included and only later
    // movement would fail the comparison.
    const glm::vec3 stopped = Brush_Node().Get_Local_Position();
    Run_Seconds(1.0);
    Expect_Near(Brush_Node().Get_Local_Position(), stopped, "left in place");
    EXPECT_EQ(Plays("Sauce_Loop"), 0);
    EXPECT_TRUE(Brush->Get_Object().Is_Active_Self());
    EXPECT_FALSE(Brush->Get_Object().Is_Destroy_Pending());
}

TEST_F(Brush_Scene, Set_Color_Tints_The_Own_Copy_Of_The_Second_Slot_Only) {
    const Engine::Color pink{1.0f, 0.4f, 0.7f, 1.0f};
    // A second renderer on the same two materials shows whether a tint leaks through the shared
    // asset to other users.
    auto* other = Level.Create_Object("Other_Brush")->Add_Component<Engine::Mesh_Renderer>();
    other->Set_Materials({Body, Icing});

    Brush->Set_Color(pink);
    const auto& renderer = *Brush->Tool_Renderer;
    EXPECT_TRUE(renderer.Has_Own_Material(1));
    EXPECT_NE(renderer.Get_Material(1), Icing);
    EXPECT_EQ(renderer.Get_Material(1)->Get_Color("_BaseColor"), pink);
    EXPECT_EQ(renderer.Get_Material(0), Body) << "the body keeps the shared asset";
    EXPECT_EQ(Icing->Get_Color("_BaseColor"), Engine::Color(1.0f)) << "the shared asset is not changed";
    EXPECT_EQ(other->Get_Material(1)->Get_Color("_BaseColor"), Engine::Color(1.0f));

    // White after pink shows that the colour is replaced: multiplying it into the earlier tint
    // would leave the icing pink.
    Brush->Set_Color(Engine::Color(1.0f));
    EXPECT_EQ(renderer.Get_Material(1)->Get_Color("_BaseColor"), Engine::Color(1.0f));
}

} // namespace
