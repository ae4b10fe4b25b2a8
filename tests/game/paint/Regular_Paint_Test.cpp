// The regular paint step: its start, gap filling, the turning plate (a held finger draws a ring),
// colourful drops along the gradient, and completion only on release with the plate back to rest.
#include "Paint_Fixture.h"

#include "game/paint/Drop_Stroke.h"
#include "game/services/Tazu_Utils.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Regular_Paint;

struct Regular : Paint_Fixture {
    static constexpr int Delay_Frames = 15;
    Regular_Paint* Step = nullptr;

    Regular_Paint* Make(float rate, bool guided = false) {
        Step = Add_Paint_Step<Regular_Paint>("Icing");
        Step->Guided_Painting = guided;
        Step->Plate_Rotation_Rate = rate;
        return Step;
    }
    void Start() {
        Start_Level();
        Frames(1);
    }
    const Frosting::Drop_Stroke& Line() const { return Step->Get_Stroke(); }
    std::size_t Drops() const { return Step->Brush_Group->Get_Child_Count(); }
    glm::vec2 Drop_Position(std::size_t i) const {
        return glm::vec2(Step->Brush_Group->Get_Child(i)->Get_Node().Get_Local_Position());
    }
    void Drag(glm::vec2 units) { Step->On_Drag(Pixels(units)); }
    void Press_And_Pour() {
        Step->On_Pointer_Down({0.0f, 0.0f});
        Frames(Delay_Frames);
        ASSERT_TRUE(Line().Painting);
    }
};

TEST_F(Regular, Start_Turns_The_Plate_And_Enables_Input) {
    Make(90.0f);
    Input->Disable_Input();
    Start();
    EXPECT_TRUE(Input->Input_Enabled);
    EXPECT_TRUE(Step->Plate_Rotating);
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    EXPECT_TRUE(Progress_Fill->Get_Object().Get_Parent()->Is_Active_Self()); // the bar, at 0
    EXPECT_EQ(Progress_Fill->Get_Fill_Amount(), 0.0f);
    EXPECT_TRUE(Swipe_Hint->Is_Active_Self());
    Frames(59); // a second in all
    EXPECT_NEAR(Step->Plate_Rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(Plate->Get_Plate_Angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(Turntable->Get_Node().Get_Local_Euler().y, 90.0f, 1e-3f);
    EXPECT_NEAR(Step->Brush_Group->Get_Node().Get_Local_Euler().z, 90.0f, 1e-3f);
    EXPECT_NEAR(Step->Get_Paint_Camera()->Get_Node().Get_Local_Euler().z, 90.0f, 1e-3f);
}

TEST_F(Regular, A_Negative_Rate_Turns_The_Other_Way) {
    Make(-60.0f);
    Start();
    Frames(59);
    EXPECT_NEAR(Step->Plate_Rotation, -60.0f, 1e-3f);
    EXPECT_NEAR(Plate->Get_Plate_Angle(), 300.0f, 1e-3f);
}

TEST_F(Regular, A_Rate_Of_Zero_Leaves_The_Plate_Still) {
    Make(0.0f);
    Start();
    Frames(30);
    EXPECT_EQ(Step->Plate_Rotation, 0.0f);
    EXPECT_EQ(Plate->Get_Plate_Angle(), 0.0f);
}

// A movement of 0.25 units in one drag event lays the current drop and 5 gap drops 0.06 apart, the first
// on the previous position; 0.06 or less lays none.
TEST_F(Regular, Fills_Gaps_Every_Brush_Step) {
    Make(0.0f);
    Start();
    Press_And_Pour();
    ASSERT_EQ(Drops(), 1u);
    Drag({0.25f, 0.0f});
    ASSERT_EQ(Drops(), 7u);
    EXPECT_NEAR(glm::distance(Drop_Position(1), {0.25f, 0.0f}), 0.0f, 1e-5f); // the current drop
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Drop_Position(2 + i).x, 0.06f * static_cast<float>(i), 1e-5f) << i;
        EXPECT_NEAR(Drop_Position(2 + i).y, 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(Step->Brush_Group->Get_Child(2 + i)->Get_Node().Get_Local_Scale().x, 0.5f);
    }
    Drag({0.0f, 0.06f});
    EXPECT_EQ(Drops(), 8u); // a new current drop, no gap drops
    Drag({0.0f, 0.05f});
    EXPECT_EQ(Drops(), 9u);
    Frames(30);
    for (std::size_t i = 2; i < 7; ++i) // gap drops never grow
        EXPECT_FLOAT_EQ(Step->Brush_Group->Get_Child(i)->Get_Node().Get_Local_Scale().x, 0.5f);
}

// A finger held still 1.5 units from the centre while the plate turns at 90 degrees per second: the
// plate moves 0.039 units under it per frame, more than a fresh drop's reuse tolerance (0.03) and less
// than Brush_Step, so each frame lays one new drop and no gap drops, all on the circle of radius 1.5.
TEST_F(Regular, A_Held_Finger_Draws_A_Ring) {
    Make(90.0f);
    Start();
    Drag({1.5f, 0.0f});
    Press_And_Pour();
    const std::size_t first = Drops();
    ASSERT_GE(first, 1u);
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        ASSERT_EQ(Drops(), first + static_cast<std::size_t>(frame)) << "frame " << frame;
    }
    float min_angle = 360.0f, max_angle = -360.0f;
    for (std::size_t i = 0; i < Drops(); ++i) {
        const glm::vec2 at = Drop_Position(i);
        EXPECT_NEAR(glm::length(at), 1.5f, 0.02f) << i; // the current drop creeps a little toward the cursor
        const float angle = glm::degrees(std::atan2(at.y, at.x));
        min_angle = std::min(min_angle, angle);
        max_angle = std::max(max_angle, angle);
    }
    EXPECT_GT(max_angle - min_angle, 80.0f); // about a quarter of the ring in a second
    // Each lies where the cursor was over the plate: the latest under the cursor now.
    const glm::vec2 latest = Drop_Position(Drops() - 1);
    EXPECT_NEAR(glm::distance(latest, Step->Get_Corrected_Pointer_Position()), 0.0f, 1e-4f);
}

// Each frame's arc is longer than Brush_Step at a fast turn: gap drops fill it.
TEST_F(Regular, A_Fast_Turn_Fills_The_Arc) {
    Make(360.0f);
    Start();
    Drag({1.5f, 0.0f});
    Press_And_Pour();
    const std::size_t before = Drops();
    Frames(1); // 6 degrees at 1.5: an arc of 0.157, ceil(0.157 / 0.06) = 3 gap drops and the new drop
    EXPECT_EQ(Drops(), before + 4u);
}

// Guided, with the guide on the right half of the plate and the plate turning at 90 degrees per second
// under a still cursor: the guide's turning alone changes whether the cursor is on it.
struct Regular_Guided : Regular {
    void SetUp() override {
        Regular::SetUp();
        Make(90.0f, true);
        Add_Shape(*Step->Brush_Group, Engine::e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
        Start();
    }
    void Turn_To(float angle) {
        while (Step->Plate_Rotation < angle)
            Frames(1);
    }
    bool Error_Look() const { return Step->Get_Paint_Cursor()->Error_Cursor->Is_Active_Self(); }
    bool Default_Look() const { return Step->Get_Paint_Cursor()->Default_Cursor->Is_Active_Self(); }
};

// Not pouring: the look follows the guide round, in and out, and the guide coming under the cursor starts
// no pour by itself. The cursor at canvas (-1, 0) is over the guide while the plate is between 90 and 270.
TEST_F(Regular_Guided, The_Cursor_Look_Follows_The_Turning_Guide) {
    Drag({-1.0f, 0.0f});
    for (const float angle : {45.0f, 135.0f, 225.0f, 315.0f}) {
        Turn_To(angle);
        const bool on = angle > 90.0f && angle < 270.0f;
        EXPECT_EQ(Step->Get_Cursor_State(), on) << angle;
        EXPECT_EQ(Default_Look(), on) << angle;
        EXPECT_EQ(Error_Look(), !on) << angle;
        EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting || Line().Painting) << angle;
    }
}

// Pouring: once the guide has turned away from the cursor at canvas (1, 0) (past 90 degrees) the pour
// stops, the look turns to error, and no drop is laid while the cursor stays off the guide.
TEST_F(Regular_Guided, The_Pour_Stops_When_The_Guide_Turns_Away) {
    Drag({1.0f, 0.0f});
    Press_And_Pour();
    Turn_To(60.0f);
    ASSERT_TRUE(Line().Painting);
    ASSERT_TRUE(Default_Look());
    Turn_To(100.0f);
    EXPECT_FALSE(Line().Painting);
    EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Step->Get_Cursor_State());
    EXPECT_TRUE(Error_Look());
    EXPECT_EQ(Tool_Of(*Step)->Calls.back(), "end");
    const std::size_t drops = Drops();
    Turn_To(260.0f);
    EXPECT_EQ(Drops(), drops);
    EXPECT_TRUE(Error_Look());
}

// Completion is tested on release only: a stroke past the goal keeps painting until the finger lifts.
TEST_F(Regular, Completes_Only_On_Release) {
    Make(120.0f);
    Step->Completed_Ratio = 0.01f;
    Start();
    Press_And_Pour();
    for (int i = 0; i < 40; ++i) {
        Drag({i % 10 < 5 ? 0.15f : -0.15f, 0.02f});
        Frames(1);
    }
    EXPECT_GT(Step->Get_Current_Complete_Ratio(), Step->Completed_Ratio);
    EXPECT_FLOAT_EQ(Progress_Fill->Get_Fill_Amount(), 0.96f);
    EXPECT_FALSE(Level_Done);
    EXPECT_TRUE(Line().Painting);

    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_TRUE(Level_Done);
    EXPECT_FALSE(Step->Plate_Rotating);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_FALSE(Step->Get_Paint_Tool()->Get_Object().Is_Active_Self());
    EXPECT_EQ(Tool_Of(*Step)->Calls.back(), "destroy");
    EXPECT_FALSE(Progress_Fill->Get_Object().Get_Parent()->Is_Active_Self());
    // Brush group and paint camera at 0 at once; plate and turntable back to rest over 0.5 s.
    EXPECT_EQ(Step->Brush_Group->Get_Node().Get_Local_Euler().z, 0.0f);
    EXPECT_EQ(Step->Get_Paint_Camera()->Get_Node().Get_Local_Euler().z, 0.0f);
    EXPECT_GT(Plate->Get_Plate_Angle(), 1.0f);
    Frames(31);
    EXPECT_NEAR(Plate->Get_Node().Get_Local_Rotation().w, 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(Turntable->Get_Node().Get_Local_Rotation().w), 1.0f, 1e-5f);
    Frames(1); // the cursor is gone at the end of the frame it was destroyed in
    EXPECT_EQ(Step->Get_Paint_Cursor(), nullptr);
    // The camera keeps its layer as painted; the drops stay.
    EXPECT_GT(Drops(), 0u);
    EXPECT_GT(Read(Step->Get_Paint_Texture()).Get_Texel(256, 256).r, 0);
}

// A release short of the goal keeps the step running with the plate turning.
TEST_F(Regular, A_Short_Release_Keeps_Painting_Possible) {
    Make(45.0f);
    Start();
    Press_And_Pour();
    Frames(5);
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_FALSE(Level_Done);
    EXPECT_TRUE(Step->Plate_Rotating);
    EXPECT_GT(Step->Get_Current_Complete_Ratio(), 0.0f);
    Step->On_Pointer_Down({0.0f, 0.0f});
    EXPECT_TRUE(Line().Waiting_For_Delay_Start_Painting);
}

// Colourful: drops take Brush_Color at the progress last measured; a fresh step starts at the
// gradient's start colour.
TEST_F(Regular, Colorful_Drops_Follow_The_Gradient) {
    Make(0.0f);
    Step->Colorful = true;
    Step->Layer_Color = {0.3f, 0.3f, 0.3f, 1.0f};
    Step->Brush_Color = Engine::Gradient({{0.0f, {1.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 0.0f, 1.0f}}},
                                         {{0.0f, 1.0f}, {1.0f, 1.0f}});
    Start();
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Colorful);
    Press_And_Pour();
    auto color_of = [&](std::size_t i) {
        return Step->Brush_Group->Get_Child(i)->Get_Component<Engine::Sprite_Renderer>()->Get_Color();
    };
    EXPECT_EQ(color_of(0), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    for (int i = 0; i < 30; ++i) {
        Drag({0.1f * std::cos(0.7f * static_cast<float>(i)), 0.1f * std::sin(0.7f * static_cast<float>(i))});
        Frames(1);
    }
    const float progress = Step->Get_Current_Complete_Ratio() / Step->Completed_Ratio;
    ASSERT_GT(progress, 0.0f);
    Drag({0.5f, 0.0f});
    const Engine::Color latest = color_of(Drops() - 1);
    EXPECT_NEAR(latest.r, 1.0f - std::min(progress, 1.0f), 1e-3f);
    EXPECT_NEAR(latest.b, std::min(progress, 1.0f), 1e-3f);
    // The tool keeps the step's colour in a colourful step too.
    EXPECT_EQ(Tool_Of(*Step)->Calls.front(), "color");
}

// Regular steps do not colour their drops.
TEST_F(Regular, Regular_Drops_Keep_The_Template_Colour) {
    Make(0.0f);
    Step->Brush_Color = Engine::Gradient({{0.0f, {1.0f, 0.0f, 0.0f}}}, {{0.0f, 1.0f}});
    Start();
    Press_And_Pour();
    EXPECT_EQ(Step->Brush_Group->Get_Child(0)->Get_Component<Engine::Sprite_Renderer>()->Get_Color(),
              Engine::Color(1.0f));
}

// The drops land where the cursor is over the turning plate, and the plate shows them there: paint laid
// under the cursor at any plate angle reads back at the corrected position in the layer.
TEST_F(Regular, Paint_Lands_In_The_Plate_Frame) {
    Make(0.0f);
    Start();
    Plate->Set_Plate_Rotation(90.0f, false);
    Drag({1.0f, 0.0f});
    Press_And_Pour();
    Frames(2);
    const Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
    const glm::ivec2 at = Frosting::Paint_Effect::Texel_Of({0.0f, 1.0f}, 512, 512); // (1, 0) turned by 90
    EXPECT_EQ(layer.Get_Texel(at.x, at.y).a, 255);
    const glm::ivec2 canvas = Frosting::Paint_Effect::Texel_Of({1.0f, 0.0f}, 512, 512);
    EXPECT_EQ(layer.Get_Texel(canvas.x, canvas.y).a, 0);
}

} // namespace
} // namespace Frosting_Test

namespace Frosting_Test {
namespace {

// Seen from above, the cake shows the paint where the cursor was over it, and the paint then turns with
// the plate: clockwise as the plate angle grows (the plate hangs under a frame mirrored in z).
TEST_F(Regular, The_Cake_Shows_The_Paint_Under_The_Cursor) {
    Make(0.0f);
    Step->Layer_Color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto view_target = std::make_shared<Engine::Render_Target>(300, 300);
    auto* top = Main->Create_Object("Top_View")->Add_Component<Engine::Camera>();
    top->Get_Node().Set_Local_Position({0.0f, 10.0f, 0.0f});
    top->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
    top->Projection = Engine::e_Projection::Orthographic;
    top->Orthographic_Half_Height = 3.0f;
    top->Culling_Mask = 255;
    top->Target = view_target;
    Start();
    Plate->Set_Plate_Rotation(60.0f, false);
    Drag({1.0f, 0.5f});
    Press_And_Pour();
    Step->On_Pointer_Up({0.0f, 0.0f});
    Step->Get_Paint_Cursor()->Get_Object().Set_Active(false);
    Step->Get_Paint_Tool()->Get_Object().Set_Active(false);
    Frames(2);
    // Canvas x is world x, canvas y is world -z; the top view shows world x to the right, -z up.
    auto pixel_at = [&](glm::vec2 canvas) {
        const Engine::Cpu_Image picture = Read(view_target);
        const glm::vec2 at = (canvas / 3.0f * 0.5f + 0.5f) * 300.0f;
        return picture.Get_Color(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    auto painted = [&](glm::vec2 canvas) {
        const Engine::Color c = pixel_at(canvas);
        return c.r - c.g > 0.3f;
    };
    EXPECT_TRUE(painted({1.0f, 0.5f}));
    EXPECT_FALSE(painted({0.5f, 1.0f}));
    EXPECT_FALSE(painted({-1.0f, 0.5f}));
    // Thirty degrees more: the paint has turned clockwise with the plate.
    Plate->Set_Plate_Rotation(90.0f, false);
    Frames(2);
    const glm::vec2 turned = Frosting::Tazu_Utils::Rotate({1.0f, 0.5f}, -30.0f);
    EXPECT_TRUE(painted(turned));
    EXPECT_FALSE(painted({1.0f, 0.5f}));
    EXPECT_FALSE(painted(Frosting::Tazu_Utils::Rotate({1.0f, 0.5f}, 30.0f)));
}

} // namespace
} // namespace Frosting_Test
