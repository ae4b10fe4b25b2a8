// The drag-and-drop step: start-up, the lift, the relative and limited drag, the release to physics and
// the timeline after it.
#include "Object_Step_Fixture.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/steps/Drag_Drop_Holder.h"
#include "game/steps/Drag_Drop_Item.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Drag_Drop_Item;

struct Drag_Drop : Object_Step_Fixture {
    static constexpr glm::vec3 Authored{0.6f, Cake_Top, -0.4f};
    Drag_Drop_Item* Step = nullptr;
    Engine::Scene_Object* Topping = nullptr;

    // The step with the shipped strawberry at its authored place on the cake, not yet started.
    Drag_Drop_Item* Add_Step(const char* topping_template = "Strawberry") {
        Engine::Scene_Object* object = Steps->Create_Child("Topping_Step");
        Step = object->Add_Component<Drag_Drop_Item>();
        Step->Start_Pos_Root_Template = Library->Get_Template("Drag_Drop_Start");
        Topping = Library->Get_Template(topping_template)->Instantiate(*object);
        Topping->Get_Node().Set_Local_Position(Authored);
        Topping->Get_Node().Set_Local_Euler({0.0f, 30.0f, 0.0f});
        return Step;
    }
    void Start() {
        if (!Step) Add_Step();
        Start_Level();
    }
    glm::vec3 Local() const { return Topping->Get_Node().Get_Local_Position(); }
    static void Expect_Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(Drag_Drop, Start_Waits_Kinematic_At_The_Start_Place_With_Guide_Hint_And_Input) {
    Input->Disable_Input();
    Start();
    Engine::Rigid_Body* body = Step->Get_Drag_Object();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->Is_Kinematic);
    ASSERT_NE(Step->Get_Start_Position(), nullptr);
    EXPECT_EQ(Step->Get_Start_Position()->Name, "Start_Pos");
    EXPECT_EQ(Topping->Get_Parent(), Step->Get_Start_Position());
    ASSERT_NE(Step->Get_Start_Position()->Get_Parent(), nullptr);
    EXPECT_TRUE(Step->Get_Start_Position()->Get_Parent()->Is_Active_In_Hierarchy()); // its pad shows
    Expect_Near(Local(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(Topping->Get_Node().Get_Local_Rotation().w, 1.0f);
    ASSERT_NE(Step->Get_Drag_Drop_Holder(), nullptr);
    EXPECT_FALSE(Step->Get_Drag_Drop_Holder()->Get_Object().Is_Active_Self());
    EXPECT_TRUE(Drag_Hint->Is_Active_Self());
    EXPECT_TRUE(Input->Input_Enabled);
    // The level's first step: the plate takes the paint material so that guide and shadow show.
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 1);
    EXPECT_EQ(Plate_Material()->Get_Int("_Object_Shadow_Active"), 1);
    ASSERT_NE(Step->Get_Shadow_Camera(), nullptr);
    EXPECT_FLOAT_EQ(Step->Get_Shadow_Camera()->Orthographic_Half_Height, 2.0f);
    EXPECT_EQ(Step->Get_Shadow_Camera()->Target, Settings->Object_Shadow_Layer);
    Expect_No_Errors();
}

// The guide is the object's silhouette where it was authored, rendered once at the start; the shadow
// layer follows the object from then on.
TEST_F(Drag_Drop, Guide_Holds_The_Silhouette_At_The_Authored_Place) {
    Start();
    const Engine::Cpu_Image guide = Read(Settings->Guide_Layer);
    EXPECT_EQ(Alpha_At(guide, Authored.x, Authored.z), 255);
    EXPECT_EQ(Alpha_At(guide, Authored.x + 0.15f, Authored.z - 0.15f), 255);
    EXPECT_EQ(Alpha_At(guide, -Authored.x, Authored.z), 0);
    EXPECT_EQ(Alpha_At(guide, Authored.x, -Authored.z), 0);
    EXPECT_EQ(Alpha_At(guide, Authored.x + 0.5f, Authored.z), 0);

    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Drag(Pixels({-1.0f, 0.0f})); // to (-1, 1.6, 0.5)
    Frames(1);
    const Engine::Cpu_Image shadow = Read(Settings->Object_Shadow_Layer);
    EXPECT_EQ(Alpha_At(shadow, -1.0f, 0.5f), 255);
    EXPECT_EQ(Alpha_At(shadow, Authored.x, Authored.z), 0);
    // The guide stays as it was rendered.
    EXPECT_EQ(Alpha_At(Read(Settings->Guide_Layer), Authored.x, Authored.z), 255);
    EXPECT_EQ(Alpha_At(Read(Settings->Guide_Layer), -1.0f, 0.5f), 0);
}

TEST_F(Drag_Drop, Limit_To_The_Disc) {
    struct Case {
        glm::vec3 In, Out;
    };
    const Case cases[] = {
        {{1.8f, 1.6f, 0.0f}, {1.8f, 1.6f, 0.0f}},   // exactly on the circle: unchanged
        {{0.0f, 1.6f, -1.8f}, {0.0f, 1.6f, -1.8f}}, // the same along z
        {{2.4f, 1.6f, 0.0f}, {1.8f, 1.6f, 0.0f}},
        {{3.0f, 1.6f, -4.0f}, {1.08f, 1.6f, -1.44f}}, // same direction, length 1.8
        {{0.3f, 1.6f, 0.4f}, {0.3f, 1.6f, 0.4f}},     // inside
    };
    for (const Case& c : cases)
        Expect_Near(Drag_Drop_Item::Limit_To_Disc(c.In, Drag_Drop_Item::Limit_Pointer_Radius), c.Out);
}

// A drag or a release before any touch does nothing.
TEST_F(Drag_Drop, Drag_And_Release_Before_A_Touch_Do_Nothing) {
    Start();
    Step->On_Drag(Pixels({1.0f, 1.0f}));
    Step->On_Pointer_Up({0.0f, 0.0f});
    Run_Seconds(1.5);
    Expect_Near(Local(), glm::vec3(0.0f));
    EXPECT_EQ(Topping->Get_Parent(), Step->Get_Start_Position());
    EXPECT_TRUE(Step->Get_Drag_Object()->Is_Kinematic);
    EXPECT_FALSE(Step->Is_Object_Held());
    EXPECT_TRUE(Input->Input_Enabled);
    EXPECT_FALSE(Level_Done);
    EXPECT_EQ(Plays("Pop"), 0);
}

// Screen right is local x, screen up is away from the player (local -z); y stays at the carrying height.
TEST_F(Drag_Drop, Drag_Is_Relative_From_The_Lift) {
    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Drag(Pixels({0.5f, 0.0f}));
    Step->On_Drag(Pixels({0.0f, 1.0f}));
    Expect_Near(Local(), {0.5f, 1.6f, -0.5f});
    Expect_Near(Step->Get_Drag_Drop_Holder()->Get_Node().Get_Local_Position(), {0.5f, 1.6f, -0.5f});
    // Far out, the object stays on the circle of 1.8 in the direction of the pointer.
    Step->On_Drag(Pixels({4.5f, 0.0f}));
    EXPECT_NEAR(glm::length(glm::vec2(Local().x, Local().z)), 1.8f, 1e-4f);
    EXPECT_GT(Local().x, 1.7f);
    EXPECT_FLOAT_EQ(Local().y, 1.6f);
}

// A second touch while carrying carries on from where the object is.
TEST_F(Drag_Drop, Second_Touch_Does_Not_Jump) {
    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Drag(Pixels({-0.7f, -0.2f}));
    const glm::vec3 before = Local();
    Step->On_Pointer_Down({480.0f, 20.0f});
    Expect_Near(Local(), before);
    Expect_Near(Step->Get_Pointer_Position(), before);
    Step->On_Drag(Pixels({0.1f, 0.0f}));
    Expect_Near(Local(), before + glm::vec3(0.1f, 0.0f, 0.0f));
}

// The release lets the object fall onto the cake; the pop comes 0.2 s later and completion 1 s later.
TEST_F(Drag_Drop, Release_Drops_Then_Pops_Then_Ends) {
    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Drag(Pixels({0.4f, 1.2f})); // over (0.4, -0.7)
    EXPECT_FALSE(Step->Get_Drag_Object_Renderer()->Get_Cast_Shadows());
    const int pulses = Medium_Pulses(); // the level's start has one too
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_FALSE(Step->Get_Drag_Object()->Is_Kinematic);
    EXPECT_TRUE(Step->Get_Drag_Object_Renderer()->Get_Cast_Shadows());
    EXPECT_FALSE(Step->Get_Drag_Drop_Holder()->Get_Object().Is_Active_Self());
    EXPECT_FALSE(Step->Get_Start_Position()->Get_Parent()->Is_Active_Self()) << "the empty pad goes";
    EXPECT_TRUE(Topping->Is_Active_In_Hierarchy());
    EXPECT_FALSE(Input->Input_Enabled);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_EQ(Plate_Material()->Get_Int("_Object_Shadow_Active"), 0);
    EXPECT_EQ(Medium_Pulses(), pulses + 1);

    Run_Seconds(0.2 - Frame);
    EXPECT_EQ(Plays("Pop"), 0);
    Run_Seconds(2 * Frame);
    EXPECT_EQ(Plays("Pop"), 1);
    Run_Seconds(1.0 - 0.2 - 2 * Frame);
    EXPECT_FALSE(Level_Done);
    Run_Seconds(2 * Frame);
    EXPECT_TRUE(Level_Done);

    // Physics has set it down on the cake top where it was let go, upright.
    Run_Seconds(1.5);
    const glm::vec3 at = Topping->Get_Node().Get_World_Position();
    EXPECT_NEAR(at.y, Cake_Top, 0.03f);
    EXPECT_NEAR(at.x, 0.4f, 0.05f);
    EXPECT_NEAR(at.z, -0.7f, 0.05f);
    EXPECT_LT(glm::length(Step->Get_Drag_Object()->Get_Velocity()), 0.05f);
    // The step gives the object its layers back, so a later object step's guide shows only its own.
    EXPECT_EQ(Topping->Get_Layer(), 0);
    EXPECT_FALSE(Step->Get_Shadow_Camera()->Is_Enabled());
    Expect_No_Errors();
}

// A drag object with no mesh renderer still goes through the whole step.
TEST_F(Drag_Drop, Works_Without_A_Mesh_Renderer) {
    Add_Step();
    Topping->Get_Component<Engine::Mesh_Renderer>()->Destroy();
    Frames(1);
    Start();
    EXPECT_EQ(Step->Get_Drag_Object_Renderer(), nullptr);
    Step->On_Pointer_Down({0.0f, 0.0f});
    Step->On_Pointer_Up({0.0f, 0.0f});
    Run_Seconds(1.0 + Frame);
    EXPECT_TRUE(Level_Done);
}

// Custom_Holder with no template of the step's own falls back to the shared holder; with one, the
// step's own is used.
TEST_F(Drag_Drop, Holder_Template_Choice) {
    Add_Step()->Custom_Holder = true;
    Start();
    ASSERT_NE(Step->Get_Drag_Drop_Holder(), nullptr);
    EXPECT_EQ(Step->Get_Drag_Drop_Holder()->Get_Object().Name, "Drag_Drop_Holder");
}

// A holder template made in code, so that its instance is told apart from the shared one.
class Own_Holder_Template : public Engine::Template {
public:
    Engine::Scene_Object* Instantiate(Engine::Scene_Object& parent) override {
        Engine::Scene_Object* object = parent.Create_Child("Own_Holder");
        object->Add_Component<Frosting::Drag_Drop_Holder>();
        return object;
    }
};

TEST_F(Drag_Drop, Own_Holder_Template_When_Set) {
    Add_Step();
    Step->Custom_Holder = true;
    Step->Drag_Drop_Holder_Template = std::make_shared<Own_Holder_Template>();
    Start();
    ASSERT_NE(Step->Get_Drag_Drop_Holder(), nullptr);
    EXPECT_EQ(Step->Get_Drag_Drop_Holder()->Get_Object().Name, "Own_Holder");
    EXPECT_FALSE(Step->Get_Drag_Drop_Holder()->Get_Object().Is_Active_Self());
}

TEST_F(Drag_Drop, Own_Holder_Template_Needs_Custom_Holder) {
    Add_Step()->Drag_Drop_Holder_Template = std::make_shared<Own_Holder_Template>();
    Start();
    EXPECT_EQ(Step->Get_Drag_Drop_Holder()->Get_Object().Name, "Drag_Drop_Holder");
}

// Wherever the finger lands, the first touch lifts the object to the same spot (half a unit towards the
// player at the carrying height) with its authored rotation, under the step's node, with the holder.
struct Drag_Drop_First_Touch : Drag_Drop, ::testing::WithParamInterface<glm::vec2> {};
TEST_P(Drag_Drop_First_Touch, Lifts_To_One_Spot) {
    Start();
    Drag_Hint->Set_Active(true);
    Step->On_Pointer_Down(GetParam());
    EXPECT_TRUE(Step->Is_Object_Held());
    EXPECT_EQ(Topping->Get_Parent(), &Step->Get_Object());
    Expect_Near(Local(), {0.0f, 1.6f, 0.5f});
    EXPECT_NEAR(Topping->Get_Node().Get_Local_Euler().y, 30.0f, 1e-3f);
    EXPECT_TRUE(Step->Get_Drag_Drop_Holder()->Get_Object().Is_Active_Self());
    Expect_Near(Step->Get_Drag_Drop_Holder()->Get_Node().Get_Local_Position(), {0.0f, 1.6f, 0.5f});
    EXPECT_FALSE(Drag_Hint->Is_Active_Self());
    EXPECT_TRUE(Step->Get_Drag_Object()->Is_Kinematic);
}
INSTANTIATE_TEST_SUITE_P(Anywhere, Drag_Drop_First_Touch,
                         ::testing::Values(glm::vec2(0.0f, 0.0f), glm::vec2(530.0f, 950.0f),
                                           glm::vec2(40.0f, 700.0f)));

// A full-height swipe is 10 scene units on any screen: a tenth of the touch surface's height moves the
// object one unit.
struct Drag_Drop_Screen : Drag_Drop, ::testing::WithParamInterface<glm::vec2> {
    Drag_Drop_Screen() { Screen_Size = GetParam(); }
};
TEST_P(Drag_Drop_Screen, Tenth_Of_The_Height_Is_One_Unit) {
    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    const float height = Frosting::Tazu::Screen_Touch->Get_Height();
    ASSERT_GT(height, 0.0f);
    Step->On_Drag({height * 0.1f, 0.0f});
    Step->On_Drag({0.0f, -height * 0.05f});
    Expect_Near(Local(), {1.0f, 1.6f, 1.0f});
}
INSTANTIATE_TEST_SUITE_P(Sizes, Drag_Drop_Screen,
                         ::testing::Values(glm::vec2(540.0f, 960.0f), glm::vec2(1080.0f, 1920.0f),
                                           glm::vec2(800.0f, 600.0f)));

} // namespace
} // namespace Frosting_Test
