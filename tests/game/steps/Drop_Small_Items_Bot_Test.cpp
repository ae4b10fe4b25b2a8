#include "Drop_Items_Fixture.h"

#include "game/bot/Drop_Small_Items_Bot.h"

#include <string>
#include <vector>

using namespace Frosting_Test;

namespace {

// Hands that write down what the strategy does; the step time is set by the test.
class Fake_Hands final : public Frosting::Bot_Hands {
public:
    std::vector<std::string> Calls;
    std::vector<const Engine::Scene_Object*> Tapped;
    double Step_Time = 0.0;
    bool Finger_Down = false;

    void Press(glm::vec2) override {
        Calls.push_back("press");
        Finger_Down = true;
    }
    bool Move_Towards(glm::vec2) override {
        Calls.push_back("move");
        return true;
    }
    void Release() override {
        Calls.push_back("release");
        Finger_Down = false;
    }
    void Tap_Object(const Engine::Scene_Object& object) override {
        Calls.push_back("tap " + object.Name);
        Tapped.push_back(&object);
    }
    void Wait(int frames) override { Calls.push_back("wait " + std::to_string(frames)); }
    bool Is_Finger_Down() const override { return Finger_Down; }
    glm::vec2 Get_Finger_At() const override { return {}; }
    double Get_Step_Time() const override { return Step_Time; }
    glm::vec2 Plate_To_Window(glm::vec2 plate) const override { return plate; }
    glm::vec2 Window_To_Plate(glm::vec2 window) const override { return window; }
    float Get_Pixels_Per_Unit() const override { return 96.0f; }
};

} // namespace

// The bot looks at the shown button for a moment, taps it once and waits; it taps again only when the
// tap was not taken, and never once the items have fallen.
TEST_F(Drop_Items_Fixture, The_Bot_Taps_The_Shown_Sprinkle_Button_After_A_Look) {
    Use_Templates({"Sprinkle_Rod_Pink"});
    Start_Level();
    Frosting::Drop_Small_Items_Bot bot;
    Fake_Hands hands;
    for (double t : {0.0, 0.2, 0.39}) {
        hands.Step_Time = t;
        bot.Act(*Step, hands);
    }
    EXPECT_TRUE(hands.Calls.empty());
    hands.Step_Time = 0.41;
    bot.Act(*Step, hands);
    ASSERT_EQ(hands.Calls, (std::vector<std::string>{"tap Sprinkle_Button", "wait 10"}));
    EXPECT_EQ(hands.Tapped.front(), Sprinkle_Button);

    hands.Step_Time = 0.6; // the tap was lost: the button still shows, nothing fell
    bot.Act(*Step, hands);
    EXPECT_EQ(hands.Calls.size(), 4u);

    Hud->Sprinkle_Button_Clicked(); // now the game takes it
    hands.Calls.clear();
    hands.Step_Time = 1.0;
    Hud->Show_Sprinkle_Button([] {}); // even a button shown again is left alone once the items fell
    bot.Act(*Step, hands);
    EXPECT_TRUE(hands.Calls.empty());
}

TEST_F(Drop_Items_Fixture, The_Bot_Lifts_A_Finger_Left_Down_And_Waits_For_The_Button) {
    Use_Templates({"Sprinkle_Rod_Pink"});
    Frosting::Drop_Small_Items_Bot bot;
    Fake_Hands hands;
    hands.Finger_Down = true;
    Start_Level();
    Hud->Hide_Sprinkle_Button();
    hands.Step_Time = 2.0;
    bot.Act(*Step, hands);
    EXPECT_EQ(hands.Calls, (std::vector<std::string>{"release"}));
    bot.Act(*Step, hands); // no button shown: nothing to do
    EXPECT_EQ(hands.Calls.size(), 1u);

    Hud->Show_Sprinkle_Button([] {});
    hands.Step_Time = 2.1;
    bot.Act(*Step, hands); // the look starts when the button shows, not when the step did
    EXPECT_EQ(hands.Calls.size(), 1u);
    hands.Step_Time = 2.6;
    bot.Act(*Step, hands);
    EXPECT_EQ(hands.Calls.back(), "wait 10");
}

TEST_F(Drop_Items_Fixture, The_Bot_Leaves_Other_Steps_Alone) {
    Start_Level();
    Frosting::Drop_Small_Items_Bot bot;
    Fake_Hands hands;
    hands.Step_Time = 5.0;
    bot.Act(*Next, hands);
    EXPECT_TRUE(hands.Calls.empty());
}
