// The bot's balloon moves, played against the shipped balloon kit through hands that deliver its
// touches and taps.
#include "Fake_Hands.h"
#include "Object_Step_Fixture.h"
#include "game/bot/Bot_Strategies.h"
#include "game/bot/Choco_Balloon_Bot.h"
#include "game/steps/Choco_Balloon.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Choco_Balloon;
using Frosting::Choco_Balloon_Bot;

struct Balloon_Bot : Object_Step_Fixture {
    Choco_Balloon* Step = nullptr;
    Fake_Hands Hands;
    Choco_Balloon_Bot Bot;

    void Start_With_Cup_At(glm::vec3 at) {
        Engine::Scene_Object* kit = Library->Get_Template("Balloon_Kit")->Instantiate(*Steps);
        kit->Get_Node().Set_Local_Position({0.0f, Cake_Top, 0.0f});
        Step = kit->Get_Component<Choco_Balloon>();
        Step->Balloon->Get_Parent()->Get_Node().Set_Local_Position(at);
        Start_Level();
        Hands.Step = Step;
        Hands.Pixels_Per_Unit = Frosting::Tazu::Screen_Touch->Get_Height() / 10.0f;
        Hands.On_Tap = [this](const std::string& name) {
            if (name == "Dip_Button") Hud->Dip_Button_Clicked();
            if (name == "Pop_Button") Hud->Pop_Button_Clicked();
        };
    }
    void Play(int frames) {
        for (int i = 0; i < frames && !Level_Done; ++i) {
            Bot.Act(*Step, Hands);
            Frames(1);
        }
    }
};

// Every dip, the carry over the guide, the release there, the pop: the level completes with the cup
// where the guide showed it.
TEST_F(Balloon_Bot, Plays_The_Whole_Step) {
    Start_With_Cup_At({-0.6f, 0.0f, 0.4f});
    Play(1000);
    ASSERT_TRUE(Level_Done);
    EXPECT_EQ(std::count(Hands.Taps.begin(), Hands.Taps.end(), "Dip_Button"), Step->Get_Step_Count());
    EXPECT_EQ(std::count(Hands.Taps.begin(), Hands.Taps.end(), "Pop_Button"), 1);
    EXPECT_EQ(Hands.Presses, 1);
    EXPECT_EQ(Hands.Releases, 1);
    const glm::vec3 at = Step->Balloon->Get_Parent()->Get_Node().Get_Local_Position();
    EXPECT_LE(glm::length(glm::vec2(at.x + 0.6f, at.z - 0.4f)), Choco_Balloon_Bot::Release_Tolerance);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
}

// A guide beyond the carrying disc is reached on the disc's edge.
TEST_F(Balloon_Bot, A_Guide_Beyond_The_Disc) {
    Start_With_Cup_At({1.9f, 0.0f, 0.0f});
    Play(1000);
    ASSERT_TRUE(Level_Done);
    EXPECT_NEAR(Step->Balloon->Get_Parent()->Get_Node().Get_Local_Position().x, 1.6f,
                Choco_Balloon_Bot::Release_Tolerance);
}

TEST_F(Balloon_Bot, Registered_Under_The_Step_Name) {
    Frosting::Register_Bot_Strategies();
    auto strategy = Frosting::Bot_Strategy_Registry::Make("Choco_Balloon");
    EXPECT_NE(dynamic_cast<Choco_Balloon_Bot*>(strategy.get()), nullptr);
}

} // namespace
} // namespace Frosting_Test
