// The shipped object-step levels, their icing taken out, played by the bot's strategies: every topping
// and cup ends at rest where its guide showed it, on the cake top.
#include "Fake_Hands.h"
#include "Object_Step_Fixture.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/bot/Choco_Balloon_Bot.h"
#include "game/bot/Drag_Drop_Item_Bot.h"
#include "game/steps/Choco_Balloon.h"
#include "game/steps/Drag_Drop_Item.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

namespace Frosting_Test {
namespace {

// Each run loads one shipped level, removes the steps that are neither item drags nor balloon
// dips, and lets a bot strategy play the rest through Fake_Hands until the level reports it is
// done. The checks then read the final state of the remaining steps, so they judge the outcome and
// not the path to it.
struct Shipped_Object_Level : Object_Step_Fixture, ::testing::WithParamInterface<const char*> {
    // SetUp reads this flag before the test body runs, so the constructor is the place to clear
    // it; left on, a code-built level with its own cake collider would stand beside the shipped
    // one.
    Shipped_Object_Level() { Build_Code_Level = false; }
};

TEST_P(Shipped_Object_Level, Played_Through_Everything_Rests_On_Its_Guide) {
    ASSERT_TRUE(Load_Shipped_Level(GetParam()));
    for (Frosting::Level_Section* step : Steps->Get_Components_In_Children<Frosting::Level_Section>(true))
        if (!dynamic_cast<Frosting::Drag_Drop_Item*>(step) && !dynamic_cast<Frosting::Choco_Balloon*>(step))
            step->Get_Object().Destroy();
    Frames(1);
    Start_Level();

    Fake_Hands hands;
    // The same scale as the fixture's Pixels: the screen is 10 units high, so 960 pixels give 96 a
    // unit.
    hands.Pixels_Per_Unit = Frosting::Tazu::Screen_Touch->Get_Height() / 10.0f;
    hands.On_Tap = [this](const std::string& name) {
        if (name == "Dip_Button") Hud->Dip_Button_Clicked();
        if (name == "Pop_Button") Hud->Pop_Button_Clicked();
    };
    Frosting::Level_Section* current = nullptr;
    std::unique_ptr<Frosting::Bot_Strategy> strategy;
    // At 1/50 s a frame, 3000 frames cap the play at 60 seconds of game time, so a stuck step
    // fails the test instead of hanging it.
    for (int frame = 0; frame < 3000 && !Level_Done; ++frame) {
        Frosting::Level_Section* now = Player->Current_Level_Section.Get();
        // A strategy is made only when the current step changes, so it keeps its state from frame
        // to frame within one step; the hands are pointed at the new step before it acts.
        if (now != current) {
            current = now;
            hands.Step = now;
            if (dynamic_cast<Frosting::Drag_Drop_Item*>(now))
                strategy = std::make_unique<Frosting::Drag_Drop_Item_Bot>();
            if (dynamic_cast<Frosting::Choco_Balloon*>(now))
                strategy = std::make_unique<Frosting::Choco_Balloon_Bot>();
        }
        if (now && strategy) strategy->Act(*now, hands);
        Frames(1);
    }
    ASSERT_TRUE(Level_Done);
    Run_Seconds(1.5);

    for (Frosting::Drag_Drop_Item* item : Steps->Get_Components_In_Children<Frosting::Drag_Drop_Item>(true)) {
        SCOPED_TRACE(item->Get_Object().Name);
        Engine::Rigid_Body* body = item->Get_Drag_Object();
        ASSERT_NE(body, nullptr);
        const glm::vec3 at = body->Get_Node().Get_World_Position();
        // The target is in the item's own space; w = 1 makes the matrix apply its translation as
        // well.
        const glm::vec3 goal =
            glm::vec3(item->Get_Node().Get_World_Matrix() * glm::vec4(item->Get_Target_Position(), 1.0f));
        EXPECT_NEAR(at.y, Cake_Top, 0.03f);
        // Height is left out here because it has its own check: offsets of 0.03 and 0.04 in x and
        // z count as 0.05.
        EXPECT_LT(glm::length(glm::vec2(at.x - goal.x, at.z - goal.z)), 0.1f);
        EXPECT_LT(glm::length(body->Get_Velocity()), 0.05f);
        // The model's lowest point is where its collider rests: it neither floats over the top nor sinks in.
        auto* renderer = body->Get_Object().Get_Component_In_Children<Engine::Mesh_Renderer>(true);
        ASSERT_NE(renderer, nullptr);
        const glm::mat4& to_world = renderer->Get_Node().Get_World_Matrix();
        float lowest = 1e9f;
        // Vertices are taken to world space first, since the lowest one depends on how the model
        // came to lie.
        for (const Engine::Mesh_Vertex& v : renderer->Get_Mesh()->Get_Vertices())
            lowest = std::min(lowest, (to_world * glm::vec4(v.Position, 1.0f)).y);
        EXPECT_NEAR(lowest, Cake_Top, 0.03f);
    }
    for (Frosting::Choco_Balloon* balloon :
         Steps->Get_Components_In_Children<Frosting::Choco_Balloon>(true)) {
        const glm::vec3 at = balloon->Get_Balloon_Root()->Get_Node().Get_World_Position();
        EXPECT_NEAR(at.y, Cake_Top, 1e-3f);
        EXPECT_TRUE(balloon->Choco_Cups.back()->Is_Active_In_Hierarchy());
        EXPECT_FALSE(balloon->Balloon->Is_Active_Self());
        for (const auto& bowl : balloon->Choco_Bowls) // none left standing over the cup
            EXPECT_FALSE(bowl->Is_Active_Self()) << bowl->Name;
    }
    Expect_No_Errors();
}

INSTANTIATE_TEST_SUITE_P(Levels, Shipped_Object_Level,
                         ::testing::Values("Level_09", "Level_10", "Level_11", "Level_12", "Level_13",
                                           "Level_14", "Level_24", "Level_25"));

} // namespace
} // namespace Frosting_Test
