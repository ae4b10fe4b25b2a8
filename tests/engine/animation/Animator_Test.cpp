/*
 * Plays animation states on a real Runtime with a fixed frame of 1/60 s and compares the node's
 * local pose with values worked out from the curves. Play picks a state, the next frame applies
 * its time 0, and each later frame adds the scaled frame time, so the tests run one frame first
 * and then count frames from there. The fixture tests build states in code, while the content
 * tests read them from JSON through the component's field table or start one through
 * Default_State.
 */
#include "engine/animation/Animation_System.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "tests/engine/physics/Json_Field_Source.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A dip: down from 1.5 to -0.5 over 0.5 s and back up by 1.0 s, with a tilt about z on the way.
Animation_State Dip_State() {
    Animation_State state;
    state.Name = "Dip";
    // Both halves are linear: Y changes by 4 units per second and the tilt by 40 degrees per
    // second, so 0.25 s gives Y 0.5 and tilt 10. The expected numbers below come from these
    // slopes.
    state.Position.Y = Linear_Curve({{0.0f, 1.5f}, {0.5f, -0.5f}, {1.0f, 1.5f}});
    state.Rotation.Z = Linear_Curve({{0.0f, 0.0f}, {0.5f, 20.0f}, {1.0f, 0.0f}});
    return state;
}

// Members are built in the order they are declared, and each initializer uses an earlier one: the
// system and the scene need Runtime, and Root needs Scene. Reordering them would use objects that
// don't exist yet.
struct Animator_Fixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    Engine::Runtime Runtime{Runtime_Options{.Fixed_Frame_Time = Frame}};
    Animation_System& System = Install_Animation(Runtime);
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Test");
    Scene_Object* Root = Scene.Create_Object("Balloon_Root");
    Animator* Anim = nullptr;

    void SetUp() override {
        // X and Z are set to values other than zero so that a test can see whether an axis without
        // a curve was overwritten.
        Root->Get_Node().Set_Local_Position({2.0f, 1.5f, -1.0f});
        Anim = Root->Add_Component<Animator>();
        Anim->States.push_back(Dip_State());
    }
    Node& Pose() { return Root->Get_Node(); }
    // Frames after the one in which the state started (that frame applies time 0).
    void Run_State_Time(float seconds) { Runtime.Run_Frames(static_cast<int>(std::lround(seconds / Frame))); }
};

} // namespace

// A time in the Dip state with the Y position and z tilt expected there.
struct Pose_Case {
    float Time;
    float Y;
    float Tilt;
};

class Animator_Pose_Test : public Animator_Fixture, public ::testing::WithParamInterface<Pose_Case> {};

TEST_P(Animator_Pose_Test, A_State_Gives_Its_Pose_At_A_Time) {
    const Pose_Case& c = GetParam();
    ASSERT_TRUE(Anim->Play("Dip"));
    Runtime.Run_Frame(); // time 0, applied in the frame of the Play
    // 0.25 s is 15 frames. The helper rounds the quotient, so a float result just under 15 does
    // not lose a frame.
    Run_State_Time(c.Time);
    EXPECT_NEAR(Pose().Get_Local_Position().y, c.Y, 1e-4f) << "at " << c.Time;
    EXPECT_NEAR(Pose().Get_Local_Euler().z, c.Tilt, 1e-3f) << "at " << c.Time;
    // Axes without a curve keep what they had.
    EXPECT_EQ(Pose().Get_Local_Position().x, 2.0f);
    EXPECT_EQ(Pose().Get_Local_Position().z, -1.0f);
    EXPECT_EQ(Pose().Get_Local_Scale(), glm::vec3(1.0f));
    // State time stops at the length: after 2.0 s it reads 1.0. At exactly 1.0 s the state already
    // counts as finished.
    EXPECT_NEAR(Anim->Get_State_Time(), std::min(c.Time, 1.0f), 1e-4f);
    EXPECT_EQ(Anim->Is_Playing(), c.Time < 1.0f);
}

// The times cover the three keys, the middle of both slopes and one moment past the end, where the
// last pose holds.
INSTANTIATE_TEST_SUITE_P(Times, Animator_Pose_Test,
                         ::testing::Values(Pose_Case{0.0f, 1.5f, 0.0f}, Pose_Case{0.25f, 0.5f, 10.0f},
                                           Pose_Case{0.5f, -0.5f, 20.0f}, Pose_Case{0.75f, 0.5f, 10.0f},
                                           Pose_Case{1.0f, 1.5f, 0.0f}, Pose_Case{2.0f, 1.5f, 0.0f}));

TEST_F(Animator_Fixture, A_Finished_State_Leaves_The_Node_Alone_And_Play_Restarts_It) {
    Anim->Play("Dip");
    Runtime.Run_Frame();
    Run_State_Time(1.5f);
    EXPECT_FALSE(Anim->Is_Playing());
    Pose().Set_Local_Position({0.0f, 7.0f, 0.0f}); // e.g. a tween moves the root afterwards
    // Ten frames in which a finished state must not write its last pose, Y 1.5, back over the 7.
    Runtime.Run_Frames(10);
    EXPECT_EQ(Pose().Get_Local_Position().y, 7.0f);

    Anim->Play("Dip");
    Runtime.Run_Frame();
    EXPECT_NEAR(Pose().Get_Local_Position().y, 1.5f, 1e-5f);
    Run_State_Time(0.25f);
    // Playing the state that is already running restarts it instead of being ignored; the time is
    // back at exactly 0 after the next frame.
    Anim->Play("Dip"); // mid-way: from the beginning again
    Runtime.Run_Frame();
    EXPECT_NEAR(Pose().Get_Local_Position().y, 1.5f, 1e-5f);
    EXPECT_EQ(Anim->Get_State_Time(), 0.0f);
}

TEST_F(Animator_Fixture, A_Disabled_Animator_Keeps_Its_Pose_And_Resumes_Where_It_Was) {
    Anim->Play("Dip");
    Runtime.Run_Frame();
    Run_State_Time(0.25f);
    Anim->Set_Enabled(false);
    const glm::vec3 held = Pose().Get_Local_Position();
    Runtime.Run_Frames(30);
    EXPECT_EQ(Pose().Get_Local_Position(), held);
    EXPECT_NEAR(held.y, 0.5f, 1e-4f);

    Pose().Set_Local_Position({2.0f, 9.0f, -1.0f}); // moved by someone else while disabled: not overwritten
    Runtime.Run_Frames(5);
    EXPECT_EQ(Pose().Get_Local_Position().y, 9.0f);

    Anim->Set_Enabled(true);
    Runtime.Run_Frame();
    // The 35 disabled frames are not caught up: only the one frame since enabling is added to 0.25
    // s.
    EXPECT_NEAR(Anim->Get_State_Time(), 0.25f + Frame, 1e-4f);
    // One frame further down the slope of 4 units per second, 0.5 - 4/60 or about 0.433. The curve
    // takes over again from the 9 set while disabled.
    EXPECT_NEAR(Pose().Get_Local_Position().y, 0.5f - 4.0f * Frame, 1e-4f);

    // The object's deactivation stops it just the same.
    Root->Set_Active(false);
    Runtime.Run_Frames(10);
    Root->Set_Active(true);
    Runtime.Run_Frame();
    // Two running frames since 0.25 s; the ten inactive ones don't count.
    EXPECT_NEAR(Anim->Get_State_Time(), 0.25f + 2.0f * Frame, 1e-4f);
}

TEST_F(Animator_Fixture, Looping_States_Wrap_And_Game_Time_Drives_Them) {
    Animation_State spin;
    spin.Name = "Spin";
    spin.Loop = true;
    spin.Rotation.Y = Linear_Curve({{0.0f, 0.0f}, {1.0f, 90.0f}});
    spin.Scale.X = Linear_Curve({{0.0f, 1.0f}, {1.0f, 2.0f}});
    Anim->States.push_back(spin);
    Anim->Play("Spin");
    Runtime.Run_Frame();
    // 1.25 s wraps to 0.25 s in this one-second loop: 90 * 0.25 gives 22.5 degrees, and the X
    // scale is 1.25.
    Run_State_Time(1.25f);
    EXPECT_NEAR(Pose().Get_Local_Euler().y, 22.5f, 1e-2f);
    EXPECT_NEAR(Pose().Get_Local_Scale().x, 1.25f, 1e-3f);
    EXPECT_EQ(Pose().Get_Local_Scale().y, 1.0f);
    EXPECT_TRUE(Anim->Is_Playing());

    Runtime.Get_Time().Time_Scale = 0.5f; // half speed in real frames
    // 30 frames at half speed add 0.25 s to the 0.25 s already there.
    Run_State_Time(0.5f);
    EXPECT_NEAR(Anim->Get_State_Time(), 0.5f, 1e-3f);
    Anim->Speed = 2.0f;
    // Speed multiplies with the time scale: 15 frames are 0.25 s, times 0.5, times 2, so 0.25 s is
    // added and 0.75 s results.
    Run_State_Time(0.25f);
    EXPECT_NEAR(Anim->Get_State_Time(), 0.75f, 1e-3f);
}

TEST_F(Animator_Fixture, An_Unknown_State_Is_An_Error_Line_And_Changes_Nothing) {
    Log_Capture log;
    Anim->Play("Dip");
    Runtime.Run_Frame();
    Run_State_Time(0.25f);
    EXPECT_FALSE(Anim->Play("Balloon_Dip_Shake"));
    EXPECT_TRUE(log.Contains("Balloon_Root", e_Log_Level::Error));
    EXPECT_TRUE(log.Contains("Balloon_Dip_Shake", e_Log_Level::Error));
    EXPECT_EQ(Anim->Get_Current_State()->Name, "Dip");
    Runtime.Run_Frame();
    // The failed Play left Dip running, so its time moved on by one frame as usual.
    EXPECT_NEAR(Anim->Get_State_Time(), 0.25f + Frame, 1e-4f);
    // Stop keeps the pose of the moment and clears the current state, so Get_Current_State gives
    // null afterwards.
    Anim->Stop();
    const glm::vec3 held = Pose().Get_Local_Position();
    Runtime.Run_Frames(10);
    EXPECT_EQ(Pose().Get_Local_Position(), held);
    EXPECT_EQ(Anim->Get_Current_State(), nullptr);
}

TEST_F(Animator_Fixture, Destroyed_Animators_Leave_The_System) {
    Scene_Object* other = Scene.Create_Object("Other");
    other->Add_Component<Animator>()->States.push_back(Dip_State());
    EXPECT_EQ(System.Get_Animator_Count(), 2u);
    other->Get_Component<Animator>()->Play("Dip");
    // Covers both ways out: here the whole object goes while its state plays, and below only the
    // component is destroyed.
    other->Destroy();
    Anim->Destroy();
    Runtime.Run_Frames(3);
    EXPECT_EQ(System.Get_Animator_Count(), 0u);
}

TEST(Animator_Content, States_Are_Authored_Through_The_Field_Table) {
    Runtime runtime{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Install_Animation(runtime);
    const Component_Type* type = runtime.Get_Types().Find("Animator");
    ASSERT_NE(type, nullptr);
    Scene& scene = runtime.Get_Scenes().Create_Scene("Level");
    Scene_Object* root = scene.Create_Object("Balloon_Root");
    root->Get_Node().Set_Local_Position({0.0f, 1.5f, 0.0f});
    root->Set_Active(false); // as a loader builds it: fields first, then activation
    // The cast holds because the type was looked up as "Animator" and its Create made the
    // component.
    auto* animator = static_cast<Animator*>(root->Attach(type->Create()));
    // A key may be an array that starts with time and value, or an object with both named. The
    // first state leaves out Length and the second sets one longer than its last key, so both
    // cases are covered.
    const char* fields = R"({
        "States": [
            {"Name": "Idle", "Loop": true, "Scale": {"Y": [[0, 1], [1, 1.05], [2, 1]]}},
            {"Name": "Balloon_Dip_Shake", "Length": 1.8,
             "Position": {"Y": [[0, 1.5], [0.4, -0.132], [1.2, -0.132], {"time": 1.6, "value": 1.5}]},
             "Rotation": {"Z": [[0.4, 0], [0.6, 12, 0, 0], [0.8, -12], [1.0, 0]]}}
        ],
        "Speed": 1
    })";
    // An empty string means success; otherwise the text says what was wrong and where.
    ASSERT_EQ(Apply_Fields(*type, *animator, fields), "");
    ASSERT_EQ(animator->States.size(), 2u);
    const Animation_State& shake = animator->States[1];
    EXPECT_EQ(shake.Name, "Balloon_Dip_Shake");
    EXPECT_FALSE(shake.Loop);
    // The given Length wins over the last key at 1.6 s. Without one, as in Idle, the last key's
    // time is the length.
    EXPECT_EQ(shake.Get_Length(), 1.8f);
    EXPECT_EQ(animator->States[0].Get_Length(), 2.0f);
    EXPECT_TRUE(shake.Scale.Is_Empty());

    root->Set_Active(true);
    ASSERT_TRUE(animator->Play("Balloon_Dip_Shake"));
    runtime.Run_Frame();
    runtime.Run_Frames(24); // 0.4 s
    EXPECT_NEAR(root->Get_Node().Get_Local_Position().y, -0.132f, 1e-4f);
    runtime.Run_Frames(12); // 0.6 s
    EXPECT_NEAR(root->Get_Node().Get_Local_Euler().z, 12.0f, 1e-3f);
    // 24 + 12 + 72 frames are 108, or 1.8 s. Y has held its last key's 1.5 since 1.6 s.
    runtime.Run_Frames(72); // 1.8 s: over
    EXPECT_FALSE(animator->Is_Playing());
    EXPECT_NEAR(root->Get_Node().Get_Local_Position().y, 1.5f, 1e-4f);

    // Each message names the path to the fault: field, array index, then the nested part. Keys are
    // matched by case, so "y" is unknown where "Y" is an axis.
    EXPECT_EQ(Apply_Fields(*type, *animator, R"({"States": [{"Loop": true}]})"),
              "States: [0]: missing \"Name\"");
    EXPECT_EQ(Apply_Fields(*type, *animator, R"({"States": [{"Name": "A", "Position": {"Y": [[0]]}}]})"),
              "States: [0]: Position: Y: key 0: expected an array of 2 to 4 numbers");
    EXPECT_EQ(Apply_Fields(*type, *animator, R"({"States": [{"Name": "A", "Loop": 1}]})"),
              "States: [0]: Loop: expected true or false");
    EXPECT_EQ(Apply_Fields(*type, *animator, R"({"States": [{"Name": "A", "Looping": true}]})"),
              "States: [0]: unknown key \"Looping\"");
    EXPECT_EQ(Apply_Fields(*type, *animator, R"({"States": [{"Name": "A", "Position": {"y": [[0, 1]]}}]})"),
              "States: [0]: Position: unknown key \"y\"");
    EXPECT_EQ(animator->States.size(), 2u); // a failed read leaves the field as it was
}

TEST(Animator_Content, A_Default_State_Plays_When_First_Enabled) {
    Runtime runtime{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Scene& scene = runtime.Get_Scenes().Create_Scene("Level");
    Scene_Object* root = scene.Create_Object("Root");
    root->Set_Active(false);
    auto* animator = root->Add_Component<Animator>();
    animator->States.push_back(Dip_State());
    animator->Default_State = "Dip";
    // Default_State must be set before this, because the first enabling is what starts it; that is
    // why the object was built inactive.
    root->Set_Active(true); // the animation system installs itself on first use
    // The first frame applies time 0 and the other 15 make 0.25 s, halfway down the first slope.
    runtime.Run_Frames(16);
    EXPECT_NEAR(animator->Get_State_Time(), 0.25f, 1e-4f);
    EXPECT_NEAR(root->Get_Node().Get_Local_Position().y, 0.5f, 1e-4f);
}
