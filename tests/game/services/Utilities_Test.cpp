/*
 * Tests the Tazu_Utils helpers, which rotate vectors and collect tagged objects, and the
 * Object_Rotator component, which turns its node at a rate in degrees per second. The vector tests
 * need no runtime; the others each build their own, so no scene state passes between tests.
 */
#include "game/services/Object_Rotator.h"
#include "game/services/Tazu_Utils.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace Frosting;

TEST(Tazu_Utils, Rotate_Turns_Counter_Clockwise_By_Degrees) {
    struct Case {
        glm::vec2 In;
        float Delta;
        glm::vec2 Out;
    };
    for (const Case& c : {Case{{1, 0}, 90, {0, 1}}, Case{{1, 0}, -90, {0, -1}}, Case{{0.3f, -2}, 360, {0.3f, -2}},
                          Case{{2, 0}, 180, {-2, 0}}, Case{{1, 1}, 45, {0, 1.41421356f}}}) {
        const glm::vec2 out = Tazu_Utils::Rotate(c.In, c.Delta);
        // The tolerance is for float rounding: (1, 1) turned by 45 degrees has x = cos 45 - sin
        // 45, which need not come out as exactly 0.
        EXPECT_NEAR(out.x, c.Out.x, 1e-5f) << c.Delta;
        EXPECT_NEAR(out.y, c.Out.y, 1e-5f) << c.Delta;
    }
}

TEST(Tazu_Utils, Rotate_Z_Keeps_Z) {
    for (float delta : {0.0f, 33.0f, -270.0f, 1000.0f}) {
        const glm::vec3 out = Tazu_Utils::Rotate_Z({1, 2, -7.5f}, delta);
        EXPECT_EQ(out.z, -7.5f);
        const glm::vec2 xy = Tazu_Utils::Rotate({1, 2}, delta);
        // Exact equality asks that both functions do the same arithmetic, not just that they come
        // close.
        EXPECT_EQ(out.x, xy.x);
        EXPECT_EQ(out.y, xy.y);
    }
}

TEST(Tazu_Utils, FindObjectsWithTag_Walks_Descendants_In_Pre_Order_Without_The_Parent) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Get_Scenes().Create_Scene("S");
    auto* parent = scene.Create_Object("P");
    parent->Tag = "T";
    EXPECT_TRUE(Tazu_Utils::FindObjectsWithTag(parent->Get_Node(), "T").empty());
    auto* a = parent->Create_Child("A");
    auto* a1 = a->Create_Child("A1");
    auto* a2 = a->Create_Child("A2");
    auto* b = parent->Create_Child("B");
    a->Tag = a1->Tag = b->Tag = "T";
    // The lower-case tag must not match, yet the walk has to go on below this object to reach A21.
    a2->Tag = "t";
    a2->Set_Active(false);
    a2->Create_Child("A21")->Tag = "T"; // inactive objects count too
    const auto found = Tazu_Utils::FindObjectsWithTag(parent->Get_Node(), "T");
    std::vector<std::string> names;
    for (auto* object : found) names.push_back(object->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A21", "B"}));
}

TEST(Object_Rotator, Turns_At_Its_Rate_Whatever_The_Frame_Rate) {
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = frame});
        auto* object = runtime.Get_Scenes().Create_Scene("S").Create_Object("Spinner");
        object->Add_Component<Object_Rotator>()->Rotation = {0, 90, 0};
        runtime.Run_Frame(); // the first frame starts the component, then updates it
        const float start = object->Get_Node().Get_Local_Euler().y;
        runtime.Run_For(1.0);
        // The allowance is one frame's turn, 3 degrees at 30 frames a second, for a run that is a
        // frame longer or shorter than the second.
        EXPECT_NEAR(object->Get_Node().Get_Local_Euler().y - start, 90.0f, 90.0f * frame + 1e-3f) << frame;
    }
}

TEST(Object_Rotator, A_Zero_Rate_Leaves_The_Node_Still) {
    Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = 0.1f});
    auto* object = runtime.Get_Scenes().Create_Scene("S").Create_Object("Still");
    object->Get_Node().Set_Local_Euler({10, 20, 30});
    // Taken after the angles are set, so that only later changes count against it. The mask has
    // every bit set.
    const auto before = runtime.Get_Changes().Sum(~0u);
    object->Add_Component<Object_Rotator>();
    runtime.Run_Frames(5);
    EXPECT_EQ(object->Get_Node().Get_Local_Euler(), glm::vec3(10, 20, 30));
    EXPECT_EQ(runtime.Get_Changes().Sum(~0u), before + 1) << "only the component's addition marked a change";
}
