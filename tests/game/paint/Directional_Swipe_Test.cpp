// The tilt: Auto_Apply smears the authored drops without a touch on the 0.5 s / 2 s timeline, each
// streak along the direction over a length factor drawn once; as a level's first painting step it still
// puts a paint material on the plate and a clean layer under the smear; without Auto_Apply the flow
// button comes on a release past the goal.
#include "Swipe_Fixture.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Directional_Swipe_Effect;

struct Directional : Swipe_Fixture {
    Directional_Swipe_Effect* Step = nullptr;

    Directional_Swipe_Effect* Make(bool auto_apply) {
        Step = Add_Paint_Step<Directional_Swipe_Effect>("Flow");
        Step->Auto_Apply = auto_apply;
        Step->Guided_Painting = false;
        Step->Completed_Ratio = 0.0005f;
        Step->Scale_Curve = Engine::Float_Curve::Constant(1.0f);
        return Step;
    }
};

TEST_F(Directional, Auto_Apply_Runs_Without_A_Touch) {
    Make(true);
    Step->Effect_Direction = {3.0f, 0.0f}; // any length: the same as (1, 0)
    Lay(*Step, {-1.0f, 0.5f}, 1.0f);
    Lay(*Step, {-1.0f, -0.5f}, 1.0f);
    Start_Level();
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_EQ(Step->Get_Paint_Tool(), nullptr);
    EXPECT_EQ(Step->Get_Paint_Cursor(), nullptr);
    EXPECT_FALSE(Progress_Fill->Get_Object().Get_Parent()->Is_Active_Self());
    EXPECT_FALSE(Swipe_Hint->Is_Active_Self());
    EXPECT_EQ(Step->Get_Object().Get_Layer(), 8);
    EXPECT_EQ(Step->Brush_Group->Get_Child(0)->Get_Layer(), 8);
    Frames(29); // 0.483 s: the plate rising, the authored drops as they were
    EXPECT_EQ(Drops(*Step), 2u);
    EXPECT_GT(Plate->Get_Node().Get_Local_Position().y, 1.0f);
    Frames(2); // 0.517 s: merged
    ASSERT_EQ(Step->Get_Drops().size(), 2u);
    Frames(20);
    ASSERT_EQ(Drops(*Step), 2u + 2u * 42u);
    const std::vector<float>& factors = Step->Get_Length_Factors();
    ASSERT_EQ(factors.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(factors[k], 0.6f);
        EXPECT_LE(factors[k], 1.1f);
        const glm::vec2 origin = At(*Step, static_cast<std::size_t>(k));
        for (int i = 0; i < 42; ++i) {
            const glm::vec2 at = At(*Step, 2 + 2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(k));
            EXPECT_NEAR(at.y, origin.y, 1e-6f);
            EXPECT_NEAR(at.x - origin.x, static_cast<float>(i) * 0.04f * factors[k], 1e-5f) << k << " " << i;
        }
    }
    EXPECT_NE(factors[0], factors[1]); // drawn once per streak
    Frames(68);                        // 119 frames: 1.983 s
    EXPECT_FALSE(Level_Done);
    Frames(1);
    EXPECT_TRUE(Level_Done);
    EXPECT_NEAR(Plate->Get_Node().Get_Local_Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(Plate->Get_Node().Get_Local_Rotation().w), 1.0f, 1e-5f);
    EXPECT_FALSE(Flow_Button->Is_Active_Self());
    Expect_No_Errors();
}

// The level's first painting step: the plate gets the paint material and the layers start clean, so
// the smear shows on the cake and nothing of an earlier level does.
TEST_F(Directional, Auto_Apply_First_Shows_Its_Smear) {
    // An earlier level's picture in layer 1 and a colour left on the material.
    Settings->Plate_Paint_Regular->Set_Color(Frosting::Paint_Effect::Layer_Color_Property(1),
                                             Engine::Color(1.0f));
    Make(true);
    Step->Layer_Color = {0.4f, 0.2f, 0.1f, 1.0f};
    Lay(*Step, {0.0f, 0.0f}, 1.0f);
    Start_Level();
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    EXPECT_EQ(Plate_Material()->Get_Color(Frosting::Paint_Effect::Layer_Color_Property(0)),
              Step->Layer_Color);
    EXPECT_EQ(Plate_Material()->Get_Color(Frosting::Paint_Effect::Layer_Color_Property(1)).a, 0.0f);
    Frames(60);
    const Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
    const glm::ivec2 centre =
        Frosting::Paint_Effect::Texel_Of({0.0f, 0.0f}, layer.Get_Width(), layer.Get_Height());
    const glm::ivec2 along =
        Frosting::Paint_Effect::Texel_Of({0.5f, 0.0f}, layer.Get_Width(), layer.Get_Height());
    const glm::ivec2 across =
        Frosting::Paint_Effect::Texel_Of({0.0f, 0.5f}, layer.Get_Width(), layer.Get_Height());
    EXPECT_GT(layer.Get_Texel(centre.x, centre.y).r, 0);
    EXPECT_GT(layer.Get_Texel(along.x, along.y).r, 0); // the streak runs toward +x
    EXPECT_EQ(layer.Get_Texel(across.x, across.y).a, 0);
}

TEST_F(Directional, Auto_Apply_Without_Drops_Ends_After_Two_Seconds) {
    Make(true);
    Step->Effect_Direction = {0.0f, 0.0f};
    Start_Level();
    Frames(119);
    EXPECT_FALSE(Level_Done);
    Frames(1);
    EXPECT_TRUE(Level_Done);
    EXPECT_EQ(Drops(*Step), 0u);
}

// A zero direction leaves every copy on its drop.
TEST_F(Directional, A_Zero_Direction_Stays_Put) {
    Make(true);
    Step->Effect_Direction = {0.0f, 0.0f};
    Lay(*Step, {0.7f, -0.2f}, 1.0f);
    Start_Level();
    Frames(60);
    ASSERT_EQ(Drops(*Step), 43u);
    for (std::size_t i = 0; i < Drops(*Step); ++i)
        EXPECT_NEAR(glm::distance(At(*Step, i), glm::vec2(0.7f, -0.2f)), 0.0f, 1e-6f);
}

TEST_F(Directional, Flow_Button_After_Painting) {
    Make(false);
    Step->Effect_Direction = {0.0f, -1.0f};
    Start_Level();
    Frames(1);
    EXPECT_TRUE(Input->Input_Enabled);
    ASSERT_NE(Step->Get_Paint_Tool(), nullptr);
    Dab_And_Release(*Step);
    ASSERT_TRUE(Flow_Button->Is_Active_Self());
    EXPECT_FALSE(Rotate_Button->Is_Active_Self());
    const float turntable = Turntable->Get_Node().Get_Local_Euler().y;
    Hud->Flow_Button_Clicked();
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_FALSE(Flow_Button->Is_Active_Self());
    Frames(30);
    EXPECT_NEAR(Plate->Get_Node().Get_Local_Position().y, 1.2f, 1e-3f);
    EXPECT_EQ(Turntable->Get_Node().Get_Local_Euler().y, turntable); // the turntable takes no part
    Frames(30);
    ASSERT_GE(Drops(*Step), 2u);
    EXPECT_LT(At(*Step, Drops(*Step) - 1).y, At(*Step, 0).y); // streaks run toward -y
    Frames(60);
    EXPECT_TRUE(Level_Done);
}

} // namespace
} // namespace Frosting_Test
