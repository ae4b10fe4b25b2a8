// The spin: the merge cases on the step's own brush group, the copy count, the smear's frame pattern and
// streak geometry, the rotate button's tap and the timeline to the step's end.
#include "Swipe_Fixture.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Centrifugal_Swipe_Effect;

// Opens the merge alone to the tests.
class Merge_Probe : public Centrifugal_Swipe_Effect {
public:
    using Swipe_Effect::Merge_Drop_Groups;
};

struct Centrifugal : Swipe_Fixture {
    Centrifugal_Swipe_Effect* Step = nullptr;

    template <class T = Centrifugal_Swipe_Effect> T* Make() {
        auto* step = Add_Paint_Step<T>("Fling");
        step->Guided_Painting = false;
        step->Completed_Ratio = 0.0005f;
        step->Scale_Curve = Engine::Float_Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        Step = step;
        return step;
    }
    void Start() {
        Start_Level();
        Frames(1);
    }
};

TEST_F(Centrifugal, Merge_Cases) {
    struct Laid_Drop {
        glm::vec2 at;
        float scale;
    };
    struct Merged {
        glm::vec2 at;
        float scale;
    };
    struct Case {
        const char* name;
        std::vector<Laid_Drop> drops;
        std::vector<Merged> merged;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"lone drop", {{{0.4f, -0.3f}, 1.0f}}, {{{0.4f, -0.3f}, 0.9f}}},
        {"0.144 apart", {{{0.0f, 0.0f}, 1.0f}, {{0.144f, 0.0f}, 1.0f}}, {{{0.072f, 0.0f}, 1.44f}}},
        {"0.2 apart",
         {{{0.0f, 0.0f}, 1.0f}, {{0.2f, 0.0f}, 1.0f}},
         {{{0.0f, 0.0f}, 0.9f}, {{0.2f, 0.0f}, 0.9f}}},
        {"small laid first",
         {{{0.0f, 0.0f}, 0.5f}, {{0.2f, 0.0f}, 1.33f}},
         {{{0.1498f, 0.0f}, 0.4196f / 0.24f * 0.9f}}},
        {"large laid first",
         {{{0.0f, 0.0f}, 1.33f}, {{0.2f, 0.0f}, 0.5f}},
         {{{0.0f, 0.0f}, 1.197f}, {{0.2f, 0.0f}, 0.45f}}},
        // A and C, B and C within 1.5 radii, A and B apart: [A, C] and [B].
        {"chain A B C",
         {{{0.0f, 0.0f}, 1.0f}, {{0.3f, 0.0f}, 1.0f}, {{0.15f, 0.05f}, 1.0f}},
         {{{0.075f, 0.025f}, 0.9f * 0.39f / 0.24f}, {{0.3f, 0.0f}, 0.9f}}},
    };
    auto* step = Make<Merge_Probe>();
    step->Effect_Length = 0.0f;
    Start();
    for (const Case& c : cases) {
        for (const auto& child : step->Brush_Group->Get_Children())
            child->Destroy();
        Frames(1);
        for (const Laid_Drop& drop : c.drops)
            Lay(*step, drop.at, drop.scale);
        step->Merge_Drop_Groups();
        Frames(1); // the replaced drops leave at the end of the frame
        ASSERT_EQ(Drops(*step), c.merged.size()) << c.name;
        for (std::size_t i = 0; i < c.merged.size(); ++i) {
            EXPECT_NEAR(At(*step, i).x, c.merged[i].at.x, 1e-4f) << c.name << " " << i;
            EXPECT_NEAR(At(*step, i).y, c.merged[i].at.y, 1e-4f) << c.name << " " << i;
            EXPECT_NEAR(Scale(*step, i), c.merged[i].scale, 1e-3f) << c.name << " " << i;
            EXPECT_EQ(step->Brush_Group->Get_Child(i)->Get_Layer(), step->Get_Object().Get_Layer());
        }
        if (!c.drops.empty()) {
            EXPECT_EQ(step->Get_Drops().size(), c.drops.size()) << c.name;
        }
    }
    Expect_No_Errors();
}

TEST_F(Centrifugal, Copy_Count) {
    Make();
    EXPECT_EQ(Step->Get_Copy_Count(), 42); // 4 x 0.5 x 0.85 / 0.04 = 42.5, floored
    Step->Effect_Length = 0.0f;
    EXPECT_EQ(Step->Get_Copy_Count(), 0);
    Step->Effect_Length = 0.5f;
    EXPECT_EQ(Step->Get_Copy_Count(), 25);
}

// Copy 0 in the smear's first frame, then three copy indices a frame: 42 copies in 15 frames. Copy i
// lies i x 0.04 out from the centre through its drop and is sized by the curve at i / 42; a drop at the
// centre keeps all its copies on itself.
TEST_F(Centrifugal, The_Smear) {
    Make();
    Start();
    Lay(*Step, {0.6f, 0.8f}, 1.0f); // a lone drop 1 from the centre: merged to scale 0.9 in place
    Lay(*Step, {0.0f, 0.0f}, 1.0f);
    Step->Apply_Effect();
    std::vector<std::size_t> per_frame;
    std::size_t before = 2; // the merged drops; the two replaced leave at the end of the first frame
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        per_frame.push_back(Drops(*Step) - before);
        before = Drops(*Step);
    }
    // The smear begins after the next physics step (0.02 s), within the first two frames.
    std::size_t first = 0;
    while (first < per_frame.size() && per_frame[first] == 0)
        ++first;
    ASSERT_LE(first, 1u);
    const std::vector<std::size_t> pattern = {2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 0};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_EQ(per_frame[first + i], pattern[i]) << "frame " << i;
    ASSERT_EQ(Drops(*Step), 2u + 2u * 42u);
    const glm::vec2 out = glm::normalize(glm::vec2(0.6f, 0.8f));
    for (int i = 0; i < 42; ++i) {
        const std::size_t outer = 2 + 2 * static_cast<std::size_t>(i), centre = outer + 1;
        const glm::vec2 expected_at = glm::vec2(0.6f, 0.8f) + out * (static_cast<float>(i) * 0.04f);
        EXPECT_NEAR(glm::distance(At(*Step, outer), expected_at), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(Scale(*Step, outer), 0.9f * (1.0f - static_cast<float>(i) / 42.0f), 1e-4f) << i;
        EXPECT_EQ(At(*Step, centre), glm::vec2(0.0f)) << i;
        EXPECT_EQ(Step->Brush_Group->Get_Child(outer)->Get_Layer(), Step->Get_Object().Get_Layer());
    }
    EXPECT_NEAR(glm::distance(At(*Step, 2 + 2 * 41), At(*Step, 0)), 1.64f, 1e-4f);
}

TEST_F(Centrifugal, Effect_Length_Zero_Leaves_The_Merged_Drops) {
    Make();
    Step->Effect_Length = 0.0f;
    Start();
    Lay(*Step, {0.5f, 0.0f}, 1.0f);
    Step->Apply_Effect();
    Frames(10);
    EXPECT_EQ(Drops(*Step), 1u);
}

TEST_F(Centrifugal, A_Short_Release_Shows_No_Button) {
    Make();
    Step->Completed_Ratio = 0.5f;
    Start();
    EXPECT_TRUE(Input->Input_Enabled);
    Dab_And_Release(*Step);
    EXPECT_FALSE(Rotate_Button->Is_Active_Self());
    EXPECT_FALSE(Level_Done);
}

// Release past the goal: tool and guide hidden, the rotate button shown. Its tap turns input off at
// once and spins plate and turntable; the merge comes 0.25 s in, the end 1 s after the tap, with the
// button hidden and the plate where it started.
TEST_F(Centrifugal, The_Rotate_Tap_And_Timeline) {
    Make();
    Start();
    Dab_And_Release(*Step);
    ASSERT_TRUE(Rotate_Button->Is_Active_Self());
    EXPECT_FALSE(Step->Get_Paint_Tool()->Get_Object().Is_Active_Self());
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    const std::size_t dabs = Drops(*Step);
    ASSERT_GE(dabs, 1u);

    Hud->Rotate_Button_Clicked();
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_FALSE(Rotate_Button->Is_Active_Self());
    EXPECT_TRUE(Step->Is_Effect_Started());
    Frames(1);
    EXPECT_GT(Plate->Get_Plate_Angle(), 1.0f);
    EXPECT_GT(Turntable->Get_Node().Get_Local_Euler().y, 1.0f);
    Frames(13); // 14 frames: 0.233 s, before the merge
    EXPECT_TRUE(Step->Get_Drops().empty());
    Frames(2); // 0.267 s
    EXPECT_EQ(Step->Get_Drops().size(), dabs);
    Frames(43); // 59 frames: 0.983 s
    EXPECT_FALSE(Level_Done);
    Frames(1);
    EXPECT_TRUE(Level_Done);
    EXPECT_FALSE(Rotate_Button->Is_Active_Self());
    EXPECT_FALSE(Progress_Fill->Get_Object().Get_Parent()->Is_Active_Self());
    Frames(2);
    EXPECT_NEAR(std::abs(Plate->Get_Node().Get_Local_Rotation().w), 1.0f, 1e-4f); // two full turns
    EXPECT_GT(Drops(*Step), 1u);
    // The layer shows the smear after the step.
    const Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
    EXPECT_GT(layer.Get_Texel(layer.Get_Width() / 2, layer.Get_Height() / 2).r, 0);

    // A second tap (a button wired elsewhere) does not end the step again.
    Level_Done = false;
    Step->Rotate_Button_Clicked();
    Frames(70);
    EXPECT_FALSE(Level_Done);
}

// While ready to spin the player may keep dabbing; each release past the goal shows the button.
TEST_F(Centrifugal, Dabbing_On_When_Ready) {
    Make();
    Start();
    Dab_And_Release(*Step);
    ASSERT_TRUE(Rotate_Button->Is_Active_Self());
    Hud->Hide_Rotate_Button();
    Dab_And_Release(*Step);
    EXPECT_TRUE(Rotate_Button->Is_Active_Self());
}

// The button the HUD keeps after the step's level has gone does nothing.
TEST_F(Centrifugal, A_Kept_Callback_Outlives_Nothing) {
    Make();
    Start();
    Dab_And_Release(*Step);
    ASSERT_TRUE(Rotate_Button->Is_Active_Self());
    Step->Get_Object().Destroy();
    Frames(1);
    Hud->Rotate_Button_Clicked();
    EXPECT_TRUE(Input->Input_Enabled);
    Frames(70);
    EXPECT_FALSE(Level_Done);
}

} // namespace
} // namespace Frosting_Test
