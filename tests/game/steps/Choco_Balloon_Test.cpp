// The chocolate balloon step on the shipped balloon kit: start, dips and their timelines, the carry,
// the drop, the needle and the burst.
#include "Object_Step_Fixture.h"
#include "engine/animation/Animator.h"
#include "engine/particles/Particle_System.h"
#include "engine/render/Camera.h"
#include "game/steps/Choco_Balloon.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Choco_Balloon;
using Frosting::e_Dip_Animation;
using Frosting::e_Section_State;

struct Balloon : Object_Step_Fixture {
    static constexpr glm::vec3 Authored{0.5f, 0.0f, -0.3f}; // the cup's place on the cake (root local)
    Choco_Balloon* Step = nullptr;

    void SetUp() override {
        Object_Step_Fixture::SetUp();
        Engine::Scene_Object* kit = Library->Get_Template("Balloon_Kit")->Instantiate(*Steps);
        kit->Get_Node().Set_Local_Position({0.0f, Cake_Top, 0.0f});
        Step = kit->Get_Component<Choco_Balloon>();
        Root()->Get_Node().Set_Local_Position(Authored);
    }
    // Keeps the first cups and dip kinds only.
    void Use_Dips(std::vector<e_Dip_Animation> kinds) {
        std::vector<Engine::Ref<Engine::Scene_Object>> cups;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            cups.push_back(Step->Choco_Cups[i]);
        Step->Choco_Cups = cups;
        Step->Dip_Animations = std::move(kinds);
    }
    Engine::Scene_Object* Root() const { return Step->Balloon->Get_Parent(); }
    glm::vec3 Root_At() const { return Root()->Get_Node().Get_Local_Position(); }
    bool Cup_Shown(std::size_t i) const { return Step->Choco_Cups[i]->Is_Active_Self(); }
    Engine::Scene_Object* Bowl(std::size_t i) const { return Step->Choco_Bowls[i].Get(); }
    Engine::Animator* Animator() const { return Root()->Get_Component<Engine::Animator>(); }
    int Shown_Cups() const {
        int shown = 0;
        for (const auto& cup : Step->Choco_Cups)
            shown += cup->Is_Active_Self() ? 1 : 0;
        return shown;
    }
    void Tap_Dip() {
        ASSERT_TRUE(Dip_Button->Is_Active_Self());
        Hud->Dip_Button_Clicked();
    }
    // From the start through every dip to the carry phase.
    void Dip_All() {
        while (Step->Get_State() == e_Section_State::Dip) {
            Tap_Dip();
            Run_Seconds(2.0);
        }
    }
    static void Expect_Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(Balloon, Start_Brings_The_Balloon_And_The_First_Bowl_With_The_Dip_Button) {
    Start_Level();
    EXPECT_EQ(Step->Get_State(), e_Section_State::Dip);
    Expect_Near(Root_At(), Choco_Balloon::Balloon_Pos_Top);
    EXPECT_TRUE(Dip_Button->Is_Active_Self()); // at once, before balloon or bowl are in
    EXPECT_EQ(Shown_Cups(), 0);
    EXPECT_TRUE(Step->Balloon->Is_Active_Self());
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_EQ(Plate_Material()->Get_Int("_Object_Shadow_Active"), 0);
    EXPECT_TRUE(Input->Input_Enabled);
    Frames(1); // one physics step
    EXPECT_FALSE(Input->Input_Enabled);
    Run_Seconds(0.5);
    Expect_Near(Root_At(), Choco_Balloon::Balloon_Pos_Default);
    EXPECT_TRUE(Bowl(0)->Is_Active_Self());
    Expect_Near(Bowl(0)->Get_Node().Get_Local_Position(), Choco_Balloon::Bowl_Pos_Center);
    EXPECT_FALSE(Bowl(1)->Is_Active_Self());
    Expect_No_Errors();
}

// The guide is the finished cup where the assembly was authored, rendered once before it moves.
TEST_F(Balloon, Guide_Holds_The_Last_Cup_At_Its_Authored_Place) {
    Start_Level();
    const Engine::Cpu_Image guide = Read(Settings->Guide_Layer);
    EXPECT_EQ(Alpha_At(guide, Authored.x, Authored.z), 255);
    EXPECT_EQ(Alpha_At(guide, Authored.x + 0.5f, Authored.z), 255); // the cup's rim, 0.62 across
    EXPECT_EQ(Alpha_At(guide, -Authored.x, Authored.z), 0);
    EXPECT_EQ(Alpha_At(guide, Authored.x, Authored.z + 0.8f), 0);
    EXPECT_FALSE(Step->Choco_Cups.back()->Is_Active_Self());
    EXPECT_EQ(Step->Get_Shadow_Camera()->Target, Settings->Object_Shadow_Layer);
}

// One cup, a simple dip: 1.25 s after the tap the carry phase begins.
TEST_F(Balloon, Simple_Dip_Then_The_Carry_Phase) {
    Use_Dips({e_Dip_Animation::Dip});
    Start_Level();
    Run_Seconds(0.6);
    const int blobs = Plays("Chocolate_Blob");
    Tap_Dip();
    EXPECT_EQ(Plays("Chocolate_Blob"), blobs + 1);
    EXPECT_FALSE(Dip_Button->Is_Active_Self());
    Run_Seconds(0.5);
    EXPECT_NEAR(Root_At().y, Choco_Balloon::Balloon_Pos_Dip.y, 1e-3f);
    EXPECT_TRUE(Cup_Shown(0));
    Run_Seconds(1.25 - 0.5 - Frame);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Dip);
    EXPECT_FALSE(Input->Input_Enabled);
    Run_Seconds(2 * Frame);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Drop);
    EXPECT_NEAR(Root_At().y, Choco_Balloon::Balloon_Pos_Default.y, 1e-3f);
    EXPECT_TRUE(Input->Input_Enabled);
    EXPECT_TRUE(Swipe_Hint->Is_Active_Self());
    EXPECT_FALSE(Dip_Button->Is_Active_Self());
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 1);
    EXPECT_EQ(Plate_Material()->Get_Int("_Object_Shadow_Active"), 1);
    Run_Seconds(0.5);
    EXPECT_FALSE(Bowl(0)->Is_Active_Self()); // slid out
}

// The authored dip-and-shake: the cup shows at 0.416 s, the next phase comes at 1.83 s, and the animator
// runs only meanwhile.
TEST_F(Balloon, Dip_Shake_Timeline) {
    Use_Dips({e_Dip_Animation::Dip_Shake});
    Start_Level();
    Run_Seconds(0.6);
    EXPECT_FALSE(Animator()->Is_Enabled());
    Tap_Dip();
    Frames(1);
    EXPECT_TRUE(Animator()->Is_Enabled());
    Run_Seconds(0.416 - 2 * Frame);
    EXPECT_FALSE(Cup_Shown(0));
    Run_Seconds(2 * Frame);
    EXPECT_TRUE(Cup_Shown(0));
    Run_Seconds(1.83 - 0.416 - 2 * Frame);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Dip);
    EXPECT_TRUE(Animator()->Is_Enabled());
    Run_Seconds(2 * Frame);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Drop);
    EXPECT_FALSE(Animator()->Is_Enabled());
    EXPECT_NEAR(Root_At().y, Choco_Balloon::Balloon_Pos_Default.y, 1e-3f);
}

// Three dips: after each exactly its cup shows; the next bowl comes in as the used one goes out.
TEST_F(Balloon, Three_Dips_Show_One_Cup_At_A_Time) {
    Start_Level();
    for (std::size_t dip = 0; dip < 3; ++dip) {
        Tap_Dip();
        Run_Seconds(Step->Dip_Animations[dip] == e_Dip_Animation::Dip_Shake ? 1.9 : 1.3);
        EXPECT_EQ(Step->Get_Current_Step(), static_cast<int>(dip) + 1);
        EXPECT_EQ(Shown_Cups(), 1);
        EXPECT_TRUE(Cup_Shown(dip));
        if (dip == 1) {
            EXPECT_TRUE(Bowl(2)->Is_Active_Self());
            EXPECT_TRUE(Bowl(1)->Is_Active_Self()); // still sliding out
        }
        Run_Seconds(0.5);
        EXPECT_FALSE(Bowl(dip)->Is_Active_Self());
    }
    EXPECT_EQ(Step->Get_State(), e_Section_State::Drop);
}

// Touches reach nothing while dipping.
TEST_F(Balloon, Touches_During_The_Dips_Do_Nothing) {
    Start_Level();
    Run_Seconds(0.6);
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Drag(Pixels({1.0f, 1.0f}));
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Object_Held());
    Expect_Near(Root_At(), Choco_Balloon::Balloon_Pos_Default);
}

// The carry: a drag or release before the pick-up does nothing, a second touch is ignored, and the
// balloon stays within 1.6 of the centre at its resting height; released, it drops straight down.
TEST_F(Balloon, Carry_And_Drop) {
    Use_Dips({e_Dip_Animation::Dip});
    Start_Level();
    Dip_All();
    Step->On_Drag(Pixels({1.0f, 0.0f}));
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Dropped());
    Expect_Near(Root_At(), Choco_Balloon::Balloon_Pos_Default);

    Step->On_Pointer_Down({100.0f, 100.0f});
    EXPECT_TRUE(Step->Is_Object_Held());
    EXPECT_FALSE(Swipe_Hint->Is_Active_Self());
    Step->On_Drag(Pixels({0.5f, 0.5f}));
    Expect_Near(Root_At(), {0.5f, 1.5f, -0.5f});
    Step->On_Pointer_Down({400.0f, 800.0f}); // ignored
    Expect_Near(Root_At(), {0.5f, 1.5f, -0.5f});
    Step->On_Drag(Pixels({3.0f, 0.0f}));
    EXPECT_NEAR(glm::length(glm::vec2(Root_At().x, Root_At().z)), 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(Root_At().y, 1.5f);

    const glm::vec3 released = Root_At();
    const int pulses = Medium_Pulses();
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_EQ(Medium_Pulses(), pulses + 1);
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_EQ(Plate_Material()->Get_Int("_Object_Shadow_Active"), 0);
    Run_Seconds(0.125 + Frame / 2);
    EXPECT_GT(Root_At().y, 0.9f); // quadratic ease-in: slow at first
    Run_Seconds(0.125 + Frame);
    Expect_Near(Root_At(), {released.x, 0.0f, released.z});
}

// The needle shows 1 s after the release; the pop tap bursts the balloon 0.1 s later and completes the
// step 1.55 s after the tap, leaving the cup.
TEST_F(Balloon, Pop_Bursts_And_Completes) {
    Use_Dips({e_Dip_Animation::Dip});
    Start_Level();
    Dip_All();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Pointer_Up({0.0f, 0.0f});
    Frames(13); // 0.26 s
    EXPECT_EQ(Plays("Pop"), 1);
    Frames(36); // 0.98 s
    EXPECT_FALSE(Pop_Button->Is_Active_Self());
    EXPECT_FALSE(Step->Needle->Is_Active_Self());
    Run_Seconds(2 * Frame);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Pop);
    EXPECT_TRUE(Pop_Button->Is_Active_Self());
    EXPECT_TRUE(Step->Needle->Is_Active_Self());

    Hud->Pop_Button_Clicked();
    EXPECT_FALSE(Pop_Button->Is_Active_Self());
    Run_Seconds(0.1 - Frame);
    EXPECT_TRUE(Step->Balloon->Is_Active_Self());
    Run_Seconds(2 * Frame);
    EXPECT_FALSE(Step->Balloon->Is_Active_Self());
    EXPECT_GT(Step->Explode_Particles->Get_Particle_Count(), 0u);
    EXPECT_EQ(Plays("Balloon_Burst"), 1);
    Run_Seconds(0.55 - 0.1);
    EXPECT_FALSE(Step->Needle->Is_Active_Self());
    Run_Seconds(1.55 - 0.55 - 2 * Frame);
    EXPECT_FALSE(Level_Done);
    Run_Seconds(2 * Frame);
    EXPECT_TRUE(Level_Done);
    EXPECT_TRUE(Cup_Shown(0));
    EXPECT_TRUE(Root()->Is_Active_Self());
    // The cup leaves the shadow camera's layer and the camera stops, so a later object step's guide and
    // shadow show only its own object.
    EXPECT_EQ(Step->Choco_Cups[0]->Get_Layer(), 0);
    EXPECT_FALSE(Step->Get_Shadow_Camera()->Is_Enabled());
    EXPECT_FALSE(Dip_Button->Is_Active_Self());
    EXPECT_FALSE(Pop_Button->Is_Active_Self());
    Expect_No_Errors();
}

// A dip tapped while the balloon still comes down takes over from where the balloon is.
TEST_F(Balloon, Dip_During_The_Arrival_Takes_Over) {
    Use_Dips({e_Dip_Animation::Dip});
    Start_Level();
    Run_Seconds(0.2);
    Tap_Dip();
    Run_Seconds(0.5);
    EXPECT_NEAR(Root_At().y, Choco_Balloon::Balloon_Pos_Dip.y, 1e-3f);
    Run_Seconds(0.8);
    EXPECT_EQ(Step->Get_State(), e_Section_State::Drop);
    Expect_Near(Root_At(), Choco_Balloon::Balloon_Pos_Default);
}

} // namespace
} // namespace Frosting_Test
