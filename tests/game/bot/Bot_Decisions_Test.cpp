// The regular paint strategy's decisions on a live step, through fake hands that pass the finger straight
// to the step (1/60 s frames, a 960-pixel surface): rows follow a slow plate, a fast plate gets rings from
// a finger held still, and a long pour delay keeps the finger on its spot of the plate until paint flows;
// and the fallback for unknown step kinds.
#include "../paint/Paint_Fixture.h"

#include "engine/core/Scene_Object.h"
#include "game/bot/Button_Bot.h"
#include "game/bot/Regular_Paint_Bot.h"
#include "game/services/Tazu_Utils.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Frosting_Test {
namespace {

using Frosting::Regular_Paint;
using Frosting::Regular_Paint_Bot;

// The finger on the step itself: window pixels with the canvas origin at (0, 0), moves at the bot's
// finger speed (4.5 units a second).
struct Fake_Hands final : Frosting::Bot_Hands {
    static constexpr float Reach = 4.5f / 60.0f * 96.0f; // pixels a frame

    Regular_Paint* Step = nullptr;
    const Frosting::Plate_Control* Plate = nullptr;
    bool Down = false;
    glm::vec2 At{0.0f};
    double Time = 0.0;
    int Waiting = 0;
    float Moved = 0.0f; // pixels this frame

    void Press(glm::vec2 at) override {
        Down = true;
        At = at;
        Step->On_Pointer_Down(at);
    }
    bool Move_Towards(glm::vec2 target) override {
        const glm::vec2 to = target - At;
        const float distance = glm::length(to);
        const glm::vec2 next = distance <= Reach ? target : At + to * (Reach / distance);
        Moved += glm::length(next - At);
        Step->On_Drag(next - At);
        At = next;
        return distance <= Reach;
    }
    void Release() override {
        Down = false;
        Step->On_Pointer_Up(At);
    }
    std::vector<const Engine::Scene_Object*> Taps;
    void Tap_Object(const Engine::Scene_Object& object) override { Taps.push_back(&object); }
    void Wait(int frames) override { Waiting = frames; }
    bool Is_Finger_Down() const override { return Down; }
    glm::vec2 Get_Finger_At() const override { return At; }
    double Get_Step_Time() const override { return Time; }
    glm::vec2 Plate_To_Window(glm::vec2 plate) const override {
        return Frosting::Tazu_Utils::Rotate(plate, -Plate->Get_Plate_Angle()) * 96.0f;
    }
    glm::vec2 Window_To_Plate(glm::vec2 window) const override {
        return Frosting::Tazu_Utils::Rotate(window / 96.0f, Plate->Get_Plate_Angle());
    }
    float Get_Pixels_Per_Unit() const override { return 96.0f; }
};

struct Paint_Bot : Paint_Fixture {
    Regular_Paint* Step = nullptr;
    Regular_Paint_Bot Bot;
    Fake_Hands Hands;

    void Start(float rate, float delay = 0.25f) {
        Step = Add_Paint_Step<Regular_Paint>("Icing");
        Step->Guided_Painting = false;
        Step->Plate_Rotation_Rate = rate;
        Step->Delay_Before_Paint = delay;
        Start_Level();
        Frames(1);
        Hands.Step = Step;
        Hands.Plate = Plate;
    }
    // One frame: the bot decides (unless it waits), then the frame runs.
    void Step_Frame() {
        Hands.Moved = 0.0f;
        if (Hands.Waiting > 0)
            --Hands.Waiting;
        else
            Bot.Act(*Step, Hands);
        Frames(1);
        Hands.Time += Paint_Fixture::Frame;
    }
    // Frames in which the finger moved more than a nudge.
    int Moving_Frames(int count) {
        int moving = 0;
        for (int i = 0; i < count; ++i) {
            Step_Frame();
            if (Hands.Moved > 1.5f) ++moving;
        }
        return moving;
    }
};

TEST_F(Paint_Bot, Follows_A_Slow_Plate_In_Rows) {
    Start(40.0f);
    EXPECT_GT(Moving_Frames(120), 100);
    EXPECT_TRUE(Step->Get_Stroke().Painting);
}

// At two turns a second the rim runs at 11 units a second, more than twice the finger's speed: the
// finger goes to the outer ring and stays there while the plate turns under it, and the drops laid make
// a ring round the whole plate.
TEST_F(Paint_Bot, Holds_Still_Over_A_Fast_Plate_And_Lets_It_Lay_A_Ring) {
    Start(720.0f);
    const float width = Step->Get_Stroke().Start_Drop_Scale * Frosting::Drop_Stroke::Default_Brush_Size;
    const float ring = Regular_Paint_Bot::Route_Radius - width * 0.9f * 0.5f;
    for (int i = 0; i < 30; ++i) // press, then out to the ring
        Step_Frame();
    EXPECT_NEAR(glm::length(Step->Get_Pointer_Position()), ring, Regular_Paint_Bot::Waypoint_Reach);
    const std::size_t before = Step->Brush_Group->Get_Child_Count();
    EXPECT_LE(Moving_Frames(36), 1) << "the finger should hold still for the turn and the pour delay";
    EXPECT_TRUE(Step->Get_Stroke().Painting);
    std::vector<bool> sectors(12, false);
    for (std::size_t i = before; i < Step->Brush_Group->Get_Child_Count(); ++i) {
        const glm::vec2 at(Step->Brush_Group->Get_Child(i)->Get_Node().Get_Local_Position());
        EXPECT_NEAR(glm::length(at), ring, 0.2f);
        const float angle = std::atan2(at.y, at.x) + std::numbers::pi_v<float>;
        sectors[std::min(11, static_cast<int>(angle / (2.0f * std::numbers::pi_v<float>)*12.0f))] = true;
    }
    EXPECT_EQ(std::count(sectors.begin(), sectors.end(), true), 12) << "the drops should go all round";
    // Then a row inward.
    for (int i = 0; i < 30; ++i)
        Step_Frame();
    EXPECT_NEAR(glm::length(Step->Get_Pointer_Position()), ring - width * 0.9f,
                Regular_Paint_Bot::Waypoint_Reach);
}

// While a 1.5 s pour starts the cursor stays on the plate spot where it began, following the plate as it
// turns; once paint flows the rows go on.
TEST_F(Paint_Bot, Keeps_Its_Spot_While_A_Long_Pour_Starts) {
    Start(40.0f, 1.5f);
    int frame = 0;
    for (; frame < 120 && !Step->Get_Stroke().Waiting_For_Delay_Start_Painting; ++frame)
        Step_Frame();
    ASSERT_TRUE(Step->Get_Stroke().Waiting_For_Delay_Start_Painting);
    const glm::vec2 spot = Step->Get_Corrected_Pointer_Position();
    for (int i = 0; i < 80; ++i) {
        Step_Frame();
        ASSERT_TRUE(Step->Get_Stroke().Waiting_For_Delay_Start_Painting) << "the pour was cancelled";
        EXPECT_NEAR(glm::distance(Step->Get_Corrected_Pointer_Position(), spot), 0.0f, 0.02f);
    }
    for (int i = 0; i < 20; ++i)
        Step_Frame();
    EXPECT_TRUE(Step->Get_Stroke().Painting);
    EXPECT_GT(Moving_Frames(30), 25);
}

// The fallback for a step kind no strategy knows: the finger lets go, then the shown HUD button is
// pressed; with none shown, short drags upward.
TEST_F(Paint_Bot, The_Fallback_Presses_A_Shown_Hud_Button) {
    Start(40.0f);
    Frosting::Button_Bot fallback;
    Engine::Scene_Object* next = Hud->Get_Object().Create_Child("Next_Button");
    next->Set_Active(false);
    Hud->Next_Button = next;

    fallback.Act(*Step, Hands);
    ASSERT_TRUE(Hands.Down) << "no button shown: a drag begins";
    const glm::vec2 pressed = Hands.At;
    fallback.Act(*Step, Hands);
    EXPECT_GT(Hands.At.y, pressed.y);
    EXPECT_TRUE(Hands.Taps.empty());

    next->Set_Active(true);
    fallback.Act(*Step, Hands);
    EXPECT_FALSE(Hands.Down) << "the finger lets go before the tap";
    EXPECT_TRUE(Hands.Taps.empty());
    fallback.Act(*Step, Hands);
    ASSERT_EQ(Hands.Taps.size(), 1u);
    EXPECT_EQ(Hands.Taps[0], next);
}

} // namespace
} // namespace Frosting_Test
