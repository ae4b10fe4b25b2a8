// The bot's drag-and-drop moves, played against a real step through hands that deliver its touches.
#include "Fake_Hands.h"
#include "Object_Step_Fixture.h"
#include "engine/core/Scene_Object.h"
#include "game/bot/Bot_Strategies.h"
#include "game/bot/Drag_Drop_Item_Bot.h"
#include "game/steps/Drag_Drop_Item.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {

void Fake_Hands::Tap_Object(const Engine::Scene_Object& object) {
    Taps.push_back(object.Name);
    if (On_Tap) On_Tap(object.Name);
}

namespace {

using Frosting::Drag_Drop_Item;
using Frosting::Drag_Drop_Item_Bot;

struct Drag_Drop_Bot : Object_Step_Fixture {
    Drag_Drop_Item* Step = nullptr;
    Fake_Hands Hands;
    Drag_Drop_Item_Bot Bot;

    void Start_With_Topping_At(glm::vec3 at) {
        Engine::Scene_Object* object = Steps->Create_Child("Topping_Step");
        Step = object->Add_Component<Drag_Drop_Item>();
        Step->Start_Pos_Root_Template = Library->Get_Template("Drag_Drop_Start");
        Library->Get_Template("Cherry")->Instantiate(*object)->Get_Node().Set_Local_Position(at);
        Start_Level();
        Hands.Step = Step;
        Hands.Pixels_Per_Unit = Frosting::Tazu::Screen_Touch->Get_Height() / 10.0f;
    }
    // Acts once a frame, as the driver does, until the step has taken the drop or the frames run out.
    int Play(int frames) {
        int used = 0;
        while (used < frames && !Step->Is_Dropped()) {
            Bot.Act(*Step, Hands);
            Frames(1);
            ++used;
        }
        return used;
    }
};

TEST_F(Drag_Drop_Bot, Finger_Target_Maps_Local_Moves_To_The_Screen) {
    // Right on the screen is +x, up on the screen is -z.
    EXPECT_EQ(
        Drag_Drop_Item_Bot::Finger_Target({100.0f, 200.0f}, {0.0f, 1.6f, 0.5f}, {1.0f, 1.1f, -0.5f}, 96.0f),
        glm::vec2(196.0f, 296.0f));
    EXPECT_EQ(Drag_Drop_Item_Bot::Finger_Target({0.0f, 0.0f}, {1.0f, 1.6f, 1.0f}, {1.0f, 1.6f, 1.5f}, 50.0f),
              glm::vec2(0.0f, -25.0f));
}

// Pressed once, carried over its guide and let go there, wherever the guide is (beyond the disc, on
// its edge).
TEST_F(Drag_Drop_Bot, Carries_Over_The_Guide_And_Releases) {
    Start_With_Topping_At({-0.9f, Cake_Top, -0.6f});
    Play(300);
    ASSERT_TRUE(Step->Is_Dropped());
    EXPECT_EQ(Hands.Presses, 1);
    EXPECT_EQ(Hands.Releases, 1);
    const glm::vec3 at = Step->Get_Pointer_Position();
    EXPECT_LE(glm::length(glm::vec2(at.x + 0.9f, at.z + 0.6f)), Drag_Drop_Item_Bot::Release_Tolerance);
    Run_Seconds(1.0 + Frame);
    EXPECT_TRUE(Level_Done);
}

TEST_F(Drag_Drop_Bot, A_Guide_Beyond_The_Disc_Is_Reached_On_Its_Edge) {
    Start_With_Topping_At({0.0f, Cake_Top, 1.95f});
    Play(300);
    ASSERT_TRUE(Step->Is_Dropped());
    EXPECT_NEAR(Step->Get_Pointer_Position().z, 1.8f, Drag_Drop_Item_Bot::Release_Tolerance);
}

// Movements lost on the way (the pipeline's drag threshold eats the start of a drag) are made up.
TEST_F(Drag_Drop_Bot, Makes_Up_For_Lost_Movement) {
    Start_With_Topping_At({0.7f, Cake_Top, 0.2f});
    Bot.Act(*Step, Hands);          // the press
    Step->On_Drag({-30.0f, 10.0f}); // a movement the bot did not make
    Play(300);
    ASSERT_TRUE(Step->Is_Dropped());
    const glm::vec3 at = Step->Get_Pointer_Position();
    EXPECT_LE(glm::length(glm::vec2(at.x - 0.7f, at.z - 0.2f)), Drag_Drop_Item_Bot::Release_Tolerance);
}

TEST_F(Drag_Drop_Bot, Registered_Under_The_Step_Name) {
    Frosting::Register_Bot_Strategies();
    auto strategy = Frosting::Bot_Strategy_Registry::Make("Drag_Drop_Item");
    EXPECT_NE(dynamic_cast<Drag_Drop_Item_Bot*>(strategy.get()), nullptr);
}

} // namespace
} // namespace Frosting_Test
