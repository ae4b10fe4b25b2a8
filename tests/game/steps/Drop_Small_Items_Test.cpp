#include "Drop_Items_Fixture.h"

#include "engine/core/Asset.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>

using namespace Frosting_Test;

namespace {

float Horizontal(const glm::vec3& p) {
    return std::hypot(p.x, p.z);
}

// A template made in code: an empty object turned as the given Euler angles.
class Turned_Template : public Engine::Template {
public:
    explicit Turned_Template(glm::vec3 euler) : Euler(euler) {}
    Engine::Scene_Object* Instantiate(Engine::Scene_Object& parent) override {
        Engine::Scene_Object* made = parent.Create_Child("Turned");
        made->Get_Node().Set_Local_Euler(Euler);
        return made;
    }
    glm::vec3 Euler;
};

} // namespace

struct Placement_Case {
    int Count;
    float Radius;
};

class Drop_Items_Placement : public Drop_Items_Fixture,
                             public ::testing::WithParamInterface<Placement_Case> {};

// Every item is made at the start, under the step, hidden, within the disc and the height band; the button
// shows and touches reach the step. Counts of zero or less make nothing but still show the button.
TEST_P(Drop_Items_Placement, Start_Makes_Every_Item_Hidden_In_The_Disc_And_Band) {
    const Placement_Case c = GetParam();
    Use_Templates({"Sprinkle_Rod_Pink", "Sprinkle_Ball_Pearl", "Sprinkle_Star_Yellow"});
    Step->Drop_Count = c.Count;
    Step->Drop_Radius = c.Radius;
    Input->Disable_Input();
    Start_Level();
    ASSERT_EQ(static_cast<int>(Step->Objects.size()), std::max(c.Count, 0));
    float widest = 0.0f;
    for (const auto& item : Step->Objects) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Get_Parent(), &Step->Get_Object());
        EXPECT_FALSE(item->Is_Active_Self());
        const glm::vec3 p = item->Get_Node().Get_Local_Position();
        EXPECT_LE(Horizontal(p), c.Radius + 1e-4f);
        EXPECT_GE(p.y, 2.4f - 1e-4f);
        EXPECT_LE(p.y, 2.8f + 1e-4f);
        widest = std::max(widest, Horizontal(p));
    }
    if (c.Count >= 100) {
        EXPECT_GT(widest, 0.8f * c.Radius); // the whole disc is used, not a corner of it
    }
    EXPECT_TRUE(Sprinkle_Button->Is_Active_Self());
    EXPECT_TRUE(Input->Input_Enabled);
    EXPECT_FALSE(Next_Started());
}

INSTANTIATE_TEST_SUITE_P(Counts, Drop_Items_Placement,
                         ::testing::Values(Placement_Case{20, 1.6f}, Placement_Case{1, 1.6f},
                                           Placement_Case{200, 1.6f}, Placement_Case{200, 0.5f},
                                           Placement_Case{0, 1.6f}, Placement_Case{-3, 1.6f}));

TEST_F(Drop_Items_Fixture, Defaults_Are_Twenty_Items_In_A_Disc_Of_1_6_Turned_At_Random) {
    EXPECT_EQ(Step->Drop_Count, 20);
    EXPECT_FLOAT_EQ(Step->Drop_Radius, 1.6f);
    EXPECT_TRUE(Step->Randomize_Rotation);
    EXPECT_FLOAT_EQ(Frosting::Drop_Small_Items::Drop_Height, 2.6f);
}

TEST_F(Drop_Items_Fixture, The_Heights_Spread_Over_The_Whole_Band) {
    Use_Templates({"Sprinkle_Ball_Pink"});
    Step->Drop_Count = 200;
    Start_Level();
    float low = 10.0f, high = -10.0f;
    for (const auto& item : Step->Objects) {
        low = std::min(low, item->Get_Node().Get_Local_Position().y);
        high = std::max(high, item->Get_Node().Get_Local_Position().y);
    }
    EXPECT_LT(low, 2.45f);
    EXPECT_GT(high, 2.75f);
}

TEST_F(Drop_Items_Fixture, A_Single_Template_Makes_Every_Item_And_Several_Are_All_Used) {
    Use_Templates({"Sprinkle_Heart_Pink"});
    Start_Level();
    for (const auto& item : Step->Objects)
        EXPECT_EQ(item->Name, "Sprinkle_Heart_Pink");

    Use_Templates({"Sprinkle_Rod_Blue", "Sprinkle_Disc_Mint", "Sprinkle_Ball_Blue"});
    Step->Drop_Count = 60;
    Step->Start_Section([] {});
    std::set<std::string> names;
    for (const auto& item : Step->Objects)
        names.insert(item->Name);
    EXPECT_EQ(names,
              (std::set<std::string>{"Sprinkle_Rod_Blue", "Sprinkle_Disc_Mint", "Sprinkle_Ball_Blue"}));
}

TEST_F(Drop_Items_Fixture, Without_Random_Rotation_Every_Item_Keeps_Its_Templates_Turn) {
    const glm::vec3 euler{30.0f, 40.0f, 50.0f};
    Step->Drop_Object_List = {std::make_shared<Turned_Template>(euler)};
    Step->Randomize_Rotation = false;
    Start_Level();
    // The engine's Euler order: z first, then x, then y.
    const glm::quat expected = glm::angleAxis(glm::radians(euler.y), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(euler.x), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(euler.z), glm::vec3(0, 0, 1));
    ASSERT_EQ(Step->Objects.size(), 20u);
    for (const auto& item : Step->Objects)
        EXPECT_GT(std::abs(glm::dot(item->Get_Node().Get_Local_Rotation(), expected)), 0.9999f);
}

TEST_F(Drop_Items_Fixture, With_Random_Rotation_The_Items_Are_Turned_Every_Way) {
    Step->Drop_Object_List = {std::make_shared<Turned_Template>(glm::vec3(0.0f))};
    Start_Level();
    glm::vec3 up_sum{0.0f};
    int turned = 0;
    for (const auto& item : Step->Objects) {
        const glm::quat q = item->Get_Node().Get_Local_Rotation();
        up_sum += q * glm::vec3(0.0f, 1.0f, 0.0f);
        if (std::abs(q.w) < 0.99f) ++turned;
    }
    EXPECT_GE(turned, 18);
    EXPECT_LT(glm::length(up_sum) / 20.0f, 0.6f); // no common direction
}

// The tap: every item shows in the same call, the sound and a medium pulse play, input goes off, the
// button hides; the step completes in the first frame a full second after the tap, never before.
TEST_F(Drop_Items_Fixture, The_Tap_Reveals_Every_Item_At_Once_And_Completes_One_Second_Later) {
    Use_Templates({"Sprinkle_Rod_Pink", "Sprinkle_Disc_Yellow"});
    Start_Level();
    Frames(3);
    EXPECT_EQ(Active_Items(), 0);
    const int pulses = Medium_Pulses();
    const double tapped_at = Run.Get_Time().Game_Time;
    Hud->Sprinkle_Button_Clicked();
    EXPECT_EQ(Active_Items(), 20);
    EXPECT_EQ(Played("Sprinkle_Rattle"), 1);
    EXPECT_EQ(Medium_Pulses(), pulses + 1);
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_FALSE(Sprinkle_Button->Is_Active_Self());
    EXPECT_FALSE(Next_Started());

    double ended_at = -1.0;
    for (int frame = 0; frame < 120 && ended_at < 0.0; ++frame) {
        Frames(1);
        if (Next_Started()) ended_at = Run.Get_Time().Game_Time;
    }
    ASSERT_GE(ended_at, 0.0) << "the step never completed";
    EXPECT_GE(ended_at - tapped_at, 1.0 - 1e-6);
    EXPECT_LT(ended_at - tapped_at, 1.0 + 1.5 * Frame);
    EXPECT_EQ(Active_Items(), 20); // the items stay where physics leaves them
}

TEST_F(Drop_Items_Fixture, No_Items_Still_Shows_The_Button_And_Completes_With_Sound_And_Pulse) {
    Step->Drop_Count = 0;
    Start_Level();
    EXPECT_TRUE(Step->Objects.empty());
    ASSERT_TRUE(Sprinkle_Button->Is_Active_Self());
    const int pulses = Medium_Pulses();
    Hud->Sprinkle_Button_Clicked();
    EXPECT_EQ(Played("Sprinkle_Rattle"), 1);
    EXPECT_EQ(Medium_Pulses(), pulses + 1);
    Frames(static_cast<int>(1.0f / Frame) + 2);
    EXPECT_TRUE(Next_Started());
}

// An empty list cannot give a template: one error line names the step and the field, nothing is made,
// and the level still goes on.
TEST_F(Drop_Items_Fixture, An_Empty_List_Is_One_Error_And_No_Items) {
    Step->Drop_Count = 5;
    Start_Level();
    EXPECT_TRUE(Step->Objects.empty());
    int errors = 0;
    for (const auto& line : Log.Lines())
        if (line.Level == Engine::e_Log_Level::Error) {
            ++errors;
            EXPECT_NE(line.Text.find("Level_Control/Player/Level_Sections_Group/Sprinkles"),
                      std::string::npos)
                << line.Text;
            EXPECT_NE(line.Text.find("\"Drop_Object_List\""), std::string::npos) << line.Text;
        }
    EXPECT_EQ(errors, 1);
    Hud->Sprinkle_Button_Clicked();
    Frames(62);
    EXPECT_TRUE(Next_Started());
}

// Touches during the step are taken and change nothing; a second drop does not end the step twice.
TEST_F(Drop_Items_Fixture, Touches_Change_Nothing_And_A_Second_Drop_Is_Ignored) {
    Use_Templates({"Sprinkle_Ball_Blue"});
    Start_Level();
    std::vector<glm::vec3> before;
    for (const auto& item : Step->Objects)
        before.push_back(item->Get_Node().Get_Local_Position());
    Player->On_Pointer_Down({270.0f, 480.0f});
    Player->On_Drag({40.0f, -25.0f});
    Player->On_Pointer_Up({310.0f, 455.0f});
    Frames(2);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Step->Objects[i]->Get_Node().Get_Local_Position(), before[i]);
    EXPECT_EQ(Active_Items(), 0);
    EXPECT_FALSE(Step->Is_Dropped());
    EXPECT_TRUE(Sprinkle_Button->Is_Active_Self());

    Step->Drop_Objects();
    Step->Drop_Objects();
    EXPECT_EQ(Played("Sprinkle_Rattle"), 1);
    Frames(200);
    EXPECT_EQ(Journal, (std::vector<std::string>{"next.start"}));
}

// A step that shows the button hides it when it ends, even when something showed it again meanwhile.
TEST_F(Drop_Items_Fixture, The_Button_Is_Hidden_When_The_Step_Ends) {
    Use_Templates({"Sprinkle_Rod_Mint"});
    Start_Level();
    Hud->Sprinkle_Button_Clicked();
    Hud->Show_Sprinkle_Button([] {});
    Frames(62);
    EXPECT_TRUE(Next_Started());
    EXPECT_FALSE(Sprinkle_Button->Is_Active_Self());
}

// The button's callback belongs to the step that showed it: once the step is gone a press does nothing.
TEST_F(Drop_Items_Fixture, A_Press_After_The_Step_Is_Gone_Does_Nothing) {
    Use_Templates({"Sprinkle_Rod_Mint"});
    Start_Level();
    ASSERT_TRUE(Sprinkle_Button->Is_Active_Self());
    Run.Get_Scenes().Unload_Scene(Level);
    Frames(3);
    ASSERT_EQ(Frosting::Tazu::Player_Control.Get(), nullptr);
    Hud->Sprinkle_Button_Clicked();
    EXPECT_EQ(Played("Sprinkle_Rattle"), 0);
    EXPECT_FALSE(Sprinkle_Button->Is_Active_Self());
}
