// The stencil step: the sheet's slide in and out, stamping one drop per drag event after the delay,
// the mask keeping the paint layer clear outside the openings (real renders), and each shipped
// stencil's guide matching its openings so that full stamping completes.
#include "Paint_Fixture.h"
#include "tests/support/Canvas_Bot_Hands.h"

#include "game/bot/Stencil_Paint_Bot.h"

#include "engine/render/Render_Target.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Drop_Stroke.h"
#include "game/paint/Stencil.h"
#include "game/paint/Stencil_Paint.h"

#include <cmath>
#include <set>

namespace Frosting_Test {
namespace {

using Frosting::Stencil;
using Frosting::Stencil_Paint;

struct Stencil_Fixture : Paint_Fixture {
    static constexpr int Delay_Frames = 16; // just past Delay_Before_Paint at 60 frames a second
    Stencil_Paint* Step = nullptr;
    Stencil* Sheet = nullptr;

    // A stencil step with one of the shipped stencils, its guide and its drop, as the levels lay it out.
    Stencil_Paint* Make(const std::string& stencil = "Stars", bool guided = true) {
        Step = Add_Paint_Step<Stencil_Paint>("Stencil_Step");
        Step->Guided_Painting = guided;
        Step->Brush_Template = Library->Get_Template("Stencil_Drop");
        Engine::Scene_Object& node = Step->Get_Object();
        Step->Brush_Group->Destroy();
        Engine::Scene_Object* group =
            Library->Get_Template("Stencil_" + stencil + "_Guide")->Instantiate(node);
        Step->Brush_Group = group;
        Engine::Scene_Object* made = Library->Get_Template("Stencil_" + stencil)->Instantiate(node);
        Sheet = made ? made->Get_Component<Stencil>() : nullptr;
        Step->Stencil = Sheet;
        return Step;
    }
    void Start() {
        Start_Level();
        Frames(1);
    }
    std::size_t Drops() const { return Step->Brush_Group->Get_Child_Count(); }
    const Frosting::Drop_Stroke& Line() const { return Step->Get_Stroke(); }
    Engine::Node& View() const { return Sheet->Stencil_View->Get_Node(); }
    // Moves the cursor to a canvas position with one drag event.
    void Drag_To(glm::vec2 at) { Step->On_Drag(Pixels(at - Step->Get_Pointer_Position())); }
    void Press_And_Pour() {
        Step->On_Pointer_Down({0.0f, 0.0f});
        Frames(Delay_Frames);
        ASSERT_TRUE(Line().Painting);
    }
    std::shared_ptr<Engine::Sprite> Openings(const std::string& stencil) const {
        return Library->Get<Engine::Sprite>("Stencil_" + stencil + "_Openings");
    }
};

TEST_F(Stencil_Fixture, Start_Slides_The_Sheet_In_From_Above_And_Puts_The_Mask_On_The_Paint_Layer) {
    Make();
    ASSERT_NE(Sheet, nullptr);
    Input->Disable_Input();
    Start();
    EXPECT_TRUE(Input->Input_Enabled);
    EXPECT_EQ(Sheet->Get_Node().Get_Local_Position().z, Stencil::Stencil_Height);
    EXPECT_EQ(Sheet->Stencil_Mask->Get_Layer(), 8);
    EXPECT_EQ(Step->Get_Object().Get_Layer(), 8);
    EXPECT_TRUE(Sheet->Stencil_View->Is_Active_Self());
    // The paint camera sits on the step's +z: the sheet comes down toward the cake, never through it.
    EXPECT_GT(Step->Get_Paint_Camera()->Get_Node().Get_Local_Position().z, 0.0f);
    EXPECT_GT(View().Get_Local_Position().z, 5.0f);
    Frames(30);
    EXPECT_GT(View().Get_Local_Position().z, 0.0f);
    EXPECT_LT(View().Get_Local_Position().z, Stencil::Slide_Height);
    Frames(31);
    EXPECT_EQ(View().Get_Local_Position().z, 0.0f);
    Expect_No_Errors();
}

TEST_F(Stencil_Fixture, Show_Always_Starts_The_Sheet_At_The_Slide_Height) {
    Make();
    Start();
    Frames(70);
    for (float from : {0.0f, 3.0f, -2.0f}) {
        View().Set_Local_Position({0.25f, -0.5f, from});
        Sheet->Show_Stencil();
        EXPECT_EQ(View().Get_Local_Position(), glm::vec3(0.25f, -0.5f, Stencil::Slide_Height));
    }
    // A show during the slide out takes over: the sheet ends in place and stays shown.
    Sheet->Hide_Stencil();
    Frames(20);
    Sheet->Show_Stencil();
    Frames(70);
    EXPECT_EQ(View().Get_Local_Position().z, 0.0f);
    EXPECT_TRUE(Sheet->Stencil_View->Is_Active_Self());
}

// The tool swings into its pour pose during the delay, the cursor shows no countdown, and a press
// shorter than the delay lays no stamp.
TEST_F(Stencil_Fixture, A_Press_Shorter_Than_The_Delay_Lays_No_Stamp) {
    Make("Stars");
    Start();
    ASSERT_TRUE(Step->Get_Cursor_State()); // the canvas centre is inside the middle star
    Step->On_Pointer_Down({0.0f, 0.0f});
    EXPECT_TRUE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_EQ(Tool_Of(*Step)->Calls.back(), "start 0.250000");
    Frosting::Cursor_Progress_Bar* ring = Step->Get_Paint_Cursor()->Cursor_Progress_Bar.Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->Get_Object().Is_Active_Self());
    Frames(10);
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_EQ(Tool_Of(*Step)->Calls.back(), "end");
    Frames(20);
    EXPECT_EQ(Drops(), 0u);
    EXPECT_FALSE(Line().Painting);
}

// Paint flows after the delay with one stamp; then each drag event lays exactly one more, of scale
// Brush_Scale at the plate position, each at its own rotation; a still finger lays none.
TEST_F(Stencil_Fixture, Stamps_One_Drop_Per_Drag_Event_At_A_Random_Rotation) {
    Make("Stars", false);
    Start();
    Press_And_Pour();
    EXPECT_EQ(Drops(), 1u);
    const glm::vec2 moves[] = {{0.3f, 0.0f}, {1.0f, 0.0f}, {0.01f, 0.02f}, {-0.5f, 0.8f}, {0.0f, -0.4f}};
    std::set<float> rotations;
    for (const glm::vec2& move : moves) {
        const std::size_t before = Drops();
        Step->On_Drag(Pixels(move));
        ASSERT_EQ(Drops(), before + 1);
        const Engine::Node& drop = Step->Brush_Group->Get_Child(Drops() - 1)->Get_Node();
        EXPECT_EQ(drop.Get_Local_Scale(), glm::vec3(Stencil_Paint::Default_Brush_Scale));
        EXPECT_EQ(glm::vec2(drop.Get_Local_Position()), Step->Get_Corrected_Pointer_Position());
        const float rot = drop.Get_Local_Euler().z;
        EXPECT_GE(rot, 0.0f);
        EXPECT_LT(rot, 360.0f);
        rotations.insert(rot);
    }
    EXPECT_EQ(rotations.size(), std::size(moves));
    Frames(30);
    EXPECT_EQ(Drops(), 1u + std::size(moves)); // nothing grows or is added under a still finger
    EXPECT_EQ(Step->Brush_Group->Get_Child(0)->Get_Node().Get_Local_Scale().x, 3.0f);
}

// The mask on the real paint layer: a stamp whose centre lies outside every opening leaves the layer
// clear; a stamp over an opening marks the texels inside it and none outside it.
TEST_F(Stencil_Fixture, The_Mask_Keeps_The_Layer_Clear_Outside_The_Openings) {
    Make("Stars", false);
    Start();
    // One stamp over the upper tip of the middle star: the opening's edge runs through it.
    const glm::vec2 tip{0.0f, 0.45f};
    Drag_To(tip);
    Press_And_Pour();
    ASSERT_EQ(Drops(), 1u);
    const std::shared_ptr<Engine::Sprite> openings = Openings("Stars");
    auto opening_at = [&](glm::vec2 p) { return openings->Shape_Alpha(p / 2.0f); };
    Frames(1);
    Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
    ASSERT_EQ(layer.Get_Width(), 512);
    int inside = 0, outside = 0;
    for (int v = 0; v < 512; ++v)
        for (int u = 0; u < 512; ++u) {
            const glm::vec2 p{-2.0f + (static_cast<float>(u) + 0.5f) * 4.0f / 512.0f,
                              -2.0f + (static_cast<float>(v) + 0.5f) * 4.0f / 512.0f};
            const std::uint8_t alpha = layer.Get_Texel(u, v).a;
            // Texels a little way from every edge of an opening, well inside the stamp.
            const bool clear_in = opening_at(p) > 0.5f && opening_at(p + glm::vec2(0.02f)) > 0.5f &&
                                  opening_at(p - glm::vec2(0.02f)) > 0.5f;
            const bool clear_out = opening_at(p) < 0.5f && opening_at(p + glm::vec2(0.02f)) < 0.5f &&
                                   opening_at(p - glm::vec2(0.02f)) < 0.5f;
            const bool under_stamp = glm::length(p - tip) < 0.25f;
            if (under_stamp && clear_in) {
                ASSERT_GT(alpha, 200) << u << ", " << v;
                ++inside;
            }
            if (clear_out) {
                ASSERT_EQ(alpha, 0) << u << ", " << v;
                if (under_stamp) ++outside;
            }
        }
    EXPECT_GT(inside, 200);   // the tip under the stamp
    EXPECT_GT(outside, 1000); // beside it, also under the stamp

    // A stamp with its centre between the stars, where the stamp meets no opening.
    const glm::vec2 gap{0.0f, 0.8f};
    ASSERT_LT(opening_at(gap), 0.5f);
    Drag_To(gap);
    Frames(1);
    layer = Read(Step->Get_Paint_Texture());
    const glm::ivec2 texel = Frosting::Paint_Effect::Texel_Of(gap, 512, 512);
    EXPECT_EQ(layer.Get_Texel(texel.x, texel.y).a, 0);
}

// For every shipped stencil: stamping everywhere its guide allows completes the step on release, the
// coverage of the full layer over the guide is near 1, and hardly any paint lies off the guide.
struct Shipped_Stencil : Stencil_Fixture, ::testing::WithParamInterface<const char*> {};

TEST_P(Shipped_Stencil, Full_Stamping_Completes_With_Coverage_Near_One) {
    {
        Make(GetParam());
        Start();
        const Engine::Cpu_Image& guide = Step->Get_Guide_Image();
        ASSERT_FALSE(guide.Is_Empty());
        auto on_guide = [&](glm::vec2 p) {
            const glm::ivec2 t = Frosting::Paint_Effect::Texel_Of(p, guide.Get_Width(), guide.Get_Height());
            return Frosting::Paint_Effect::Is_Guide_Red(guide.Get_Color(t.x, t.y).r);
        };
        bool pressed = false;
        int stamps = 0;
        for (float y = -1.8f; y <= 1.8f; y += 0.1f)
            for (float x = -1.8f; x <= 1.8f; x += 0.1f) {
                const glm::vec2 p{x, y};
                if (glm::length(p) > 1.79f || !on_guide(p)) continue;
                Drag_To(p);
                if (!pressed) {
                    Step->On_Pointer_Down({0.0f, 0.0f});
                    Frames(Delay_Frames);
                    pressed = true;
                }
                ASSERT_TRUE(Line().Painting);
                ++stamps;
            }
        EXPECT_GT(stamps, 30);
        Frames(1);
        Step->On_Pointer_Up({0.0f, 0.0f});
        EXPECT_TRUE(Level_Done);
        EXPECT_GT(Step->Get_Current_Complete_Ratio(), 0.95f);
        EXPECT_LE(Step->Get_Current_Complete_Ratio(), 1.0f);
        const Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
        int painted = 0, off_guide = 0;
        for (int v = 0; v < layer.Get_Height(); ++v)
            for (int u = 0; u < layer.Get_Width(); ++u) {
                if (layer.Get_Texel(u, v).a < 128) continue;
                ++painted;
                if (guide.Get_Texel(u, v).a < 38) ++off_guide; // the measure's 0.15
            }
        EXPECT_GT(painted, 5000);
        EXPECT_LT(off_guide, painted / 100);
        Expect_No_Errors();
    }
}

// Hands that drive the step directly, a finger moving at most Speed pixels a frame.
class Step_Hands : public Canvas_Bot_Hands {
public:
    static constexpr float Speed = 24.0f;
    explicit Step_Hands(Stencil_Paint& step) : Step(step) {}
    virtual ~Step_Hands() = default;
    void Press(glm::vec2 at) override {
        Down = true;
        At = at;
        Step.On_Pointer_Down(at);
    }
    bool Move_Towards(glm::vec2 target) override {
        glm::vec2 move = target - At;
        const float length = glm::length(move);
        if (length > Speed) move *= Speed / length;
        At += move;
        Step.On_Drag(move);
        return length <= Speed;
    }
    void Release() override {
        Down = false;
        Step.On_Pointer_Up(At);
    }
    void Tap_Object(const Engine::Scene_Object&) override {}
    void Wait(int) override {}

private:
    Stencil_Paint& Step;
};

// The bot's strategy finishes each shipped stencil well within a minute of play.
TEST_P(Shipped_Stencil, The_Bot_Finishes_It) {
    Make(GetParam());
    Start();
    Frosting::Stencil_Paint_Bot bot;
    Step_Hands hands(*Step);
    int frames = 0;
    for (; frames < 60 * 60 && !Level_Done; ++frames) {
        bot.Act(*Step, hands);
        Frames(1);
    }
    EXPECT_TRUE(Level_Done);
    EXPECT_GT(Step->Get_Current_Complete_Ratio(), Step->Completed_Ratio);
    RecordProperty("frames", frames);
}

INSTANTIATE_TEST_SUITE_P(Stencils, Shipped_Stencil, ::testing::Values("Stars", "Hearts", "Dots", "Love"));

// On completion the tool, cursor and guide go, the step reports at once, and the sheet slides up and
// out over a second and is then hidden; the stamped paint stays.
TEST_F(Stencil_Fixture, Completion_Slides_The_Sheet_Out_And_Reports_At_Once) {
    Make("Stars");
    Step->Completed_Ratio = 0.01f;
    Start();
    Frames(60);
    Press_And_Pour();
    for (int i = 0; i < 6; ++i)
        Drag_To({0.05f * static_cast<float>(i % 3), 0.05f * static_cast<float>(i / 3)});
    Frames(1);
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_TRUE(Level_Done);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_FALSE(Step->Get_Paint_Tool()->Get_Object().Is_Active_Self());
    EXPECT_FALSE(Progress_Fill->Get_Object().Get_Parent()->Is_Active_Self());
    EXPECT_TRUE(Sheet->Stencil_View->Is_Active_Self());
    Frames(30);
    EXPECT_GT(View().Get_Local_Position().z, 0.0f);
    EXPECT_TRUE(Sheet->Stencil_View->Is_Active_Self());
    Frames(32);
    EXPECT_FALSE(Sheet->Stencil_View->Is_Active_Self());
    EXPECT_GT(Drops(), 0u);
    const glm::ivec2 centre = Frosting::Paint_Effect::Texel_Of({0.0f, 0.0f}, 512, 512);
    EXPECT_GT(Read(Step->Get_Paint_Texture()).Get_Texel(centre.x, centre.y).a, 200);
}

} // namespace
} // namespace Frosting_Test
