// What the swipe strategies decide: dab along the guide, lift the finger when the HUD's bar is full, tap
// the step's button when it shows, keep still while the effect runs (also through an Auto_Apply step),
// and that each registers under its step's type name.
#include "../paint/Swipe_Fixture.h"
#include "game/bot/Bot_Strategies.h"
#include "game/bot/Centrifugal_Swipe_Bot.h"
#include "game/bot/Directional_Swipe_Bot.h"
#include "game/ui/Progress_Bar.h"
#include "tests/support/Canvas_Bot_Hands.h"

#include <string>
#include <vector>

namespace Frosting_Test {
namespace {

// Hands that write down what they are asked; the finger reaches every target at once, and its drags
// reach the step as a touch surface would pass them on.
class Fake_Hands final : public Canvas_Bot_Hands {
public:
    Fake_Hands() : Canvas_Bot_Hands({270.0f, 480.0f}) {}
    std::vector<std::string> Calls;
    std::vector<glm::vec2> Targets;
    const Engine::Scene_Object* Tapped = nullptr;
    Frosting::Paint_Effect* Step = nullptr; // receives the finger's drags, when set

    void Press(glm::vec2 at) override {
        Calls.push_back("press");
        Down = true;
        At = at;
        if (Step) Step->On_Pointer_Down(at);
    }
    bool Move_Towards(glm::vec2 target) override {
        Calls.push_back("move");
        Targets.push_back(target);
        if (Step) Step->On_Drag(target - At);
        At = target;
        return true;
    }
    void Release() override {
        Calls.push_back("release");
        Down = false;
        if (Step) Step->On_Pointer_Up(At);
    }
    void Tap_Object(const Engine::Scene_Object& object) override {
        Calls.push_back("tap");
        Tapped = &object;
    }
    void Wait(int) override { Calls.push_back("wait"); }
};

struct Swipe_Bot : Swipe_Fixture {
    Fake_Hands Hands;

    template <class Step> Step* Make_Guided(bool auto_apply = false) {
        auto* step = Add_Paint_Step<Step>("Swipe");
        step->Completed_Ratio = 0.3f;
        if constexpr (std::is_same_v<Step, Frosting::Directional_Swipe_Effect>) step->Auto_Apply = auto_apply;
        // Two dabs to paint: discs 0.5 across right and left of the centre.
        for (float x : {0.8f, -0.8f})
            Add_Shape(*step->Brush_Group, Engine::e_Sprite_Shape::Disc, glm::vec2(0.5f), {x, 0.0f});
        return step;
    }
};

TEST_F(Swipe_Bot, Dabs_On_The_Guide_Then_Taps_Rotate) {
    auto* step = Make_Guided<Frosting::Centrifugal_Swipe_Effect>();
    Start_Level();
    Frames(1);
    Hands.Step = step;
    Frosting::Centrifugal_Swipe_Bot bot;

    const auto route = Frosting::Swipe_Bot::Make_Route(*step);
    ASSERT_FALSE(route.empty());
    for (const glm::vec2 at : route) // every route point lies on one of the two dabs
        EXPECT_LT(std::min(glm::distance(at, {0.8f, 0.0f}), glm::distance(at, {-0.8f, 0.0f})), 0.26f) << at.x;

    bot.Act(*step, Hands);
    ASSERT_EQ(Hands.Calls, std::vector<std::string>{"press"});
    int frames = 0;
    while (!Rotate_Button->Is_Active_In_Hierarchy() && frames < 3000) {
        bot.Act(*step, Hands);
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(Rotate_Button->Is_Active_In_Hierarchy()) << "the dabs never passed the goal";
    EXPECT_EQ(Hands.Calls.back(), "wait");
    EXPECT_EQ(Hands.Calls[Hands.Calls.size() - 2], "release"); // lifted once the bar was full
    EXPECT_GT(step->Get_Current_Complete_Ratio(), step->Completed_Ratio);
    // Each drag took the cursor to a route point: the finger's target less the anchor, in units.
    for (const glm::vec2 target : Hands.Targets) {
        const glm::vec2 cursor = (target - glm::vec2(270.0f, 480.0f)) / 96.0f;
        EXPECT_LT(std::min(glm::distance(cursor, {0.8f, 0.0f}), glm::distance(cursor, {-0.8f, 0.0f})), 0.26f);
    }

    Hands.Calls.clear();
    bot.Act(*step, Hands);
    EXPECT_EQ(Hands.Calls, (std::vector<std::string>{"tap", "wait"}));
    EXPECT_EQ(Hands.Tapped, Rotate_Button);
}

TEST_F(Swipe_Bot, Releases_When_The_Bar_Is_Full) {
    auto* step = Make_Guided<Frosting::Directional_Swipe_Effect>();
    Start_Level();
    Frames(1);
    Frosting::Directional_Swipe_Bot bot;
    bot.Act(*step, Hands);
    bot.Act(*step, Hands);
    ASSERT_EQ(Hands.Calls, (std::vector<std::string>{"press", "move"}));
    Hud->Progress_Bar->Set_Progress(1.0f);
    bot.Act(*step, Hands);
    EXPECT_EQ(Hands.Calls.back(), "wait");
    EXPECT_EQ(Hands.Calls[2], "release");
    // A full bar and a shown flow button: the bot taps the flow button, not the rotate button.
    Hud->Show_Flow_Button(nullptr);
    Hud->Show_Rotate_Button(nullptr);
    Hands.Calls.clear();
    bot.Act(*step, Hands);
    EXPECT_EQ(Hands.Calls, (std::vector<std::string>{"tap", "wait"}));
    EXPECT_EQ(Hands.Tapped, Flow_Button);
}

TEST_F(Swipe_Bot, Keeps_Still_Through_An_Auto_Apply_Step) {
    auto* step = Add_Paint_Step<Frosting::Directional_Swipe_Effect>("Drizzle");
    Lay(*step, {0.0f, 0.0f}, 1.0f);
    Start_Level();
    Frosting::Directional_Swipe_Bot bot;
    for (int frame = 0; frame < 100; ++frame) {
        bot.Act(*step, Hands);
        Frames(1);
    }
    EXPECT_TRUE(Hands.Calls.empty());
}

TEST_F(Swipe_Bot, Registers_By_Step_Type_Name) {
    Frosting::Register_Bot_Strategies();
    EXPECT_NE(dynamic_cast<Frosting::Centrifugal_Swipe_Bot*>(
                  Frosting::Bot_Strategy_Registry::Make("Centrifugal_Swipe_Effect").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Frosting::Directional_Swipe_Bot*>(
                  Frosting::Bot_Strategy_Registry::Make("Directional_Swipe_Effect").get()),
              nullptr);
    auto* step = Add_Paint_Step<Frosting::Centrifugal_Swipe_Effect>("Named");
    EXPECT_EQ(step->Get_Section_Name(), "Centrifugal_Swipe_Effect");
}

} // namespace
} // namespace Frosting_Test
