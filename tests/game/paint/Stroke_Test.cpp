// The drop stroke: idle, waiting and painting with the tool's pour and the cursor's countdown; the
// range test that reuses drops; growth and creep of the drop under the cursor.
#include "Paint_Fixture.h"

#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Service.h"
#include "engine/audio/Audio_Source.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/haptics/Haptics_Service.h"
#include "game/base/Tazu.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Drop_Stroke.h"
#include "game/services/Audio_Control.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Drop_Stroke;
using Frosting::Regular_Paint;

struct Stroke : Paint_Fixture {
    static constexpr int Delay_Frames = 15; // 0.25 s

    Regular_Paint* Step = nullptr;

    // A regular step on a still plate; guided by the right half of the canvas when asked.
    void Start(bool guided_right_half = false) {
        Step = Add_Paint_Step<Regular_Paint>("Icing");
        Step->Guided_Painting = guided_right_half;
        if (guided_right_half)
            Add_Shape(*Step->Brush_Group, Engine::e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
        Start_Level();
        Frames(1);
    }
    const Drop_Stroke& Line() const { return Step->Get_Stroke(); }
    std::size_t Drops() const { return Step->Brush_Group->Get_Child_Count(); }
    const std::vector<std::string>& Tool_Calls() const { return Tool_Of(*Step)->Calls; }
    Engine::Scene_Object& Countdown() const {
        return Step->Get_Paint_Cursor()->Cursor_Progress_Bar->Get_Object();
    }
    void Drag(glm::vec2 units) { Step->On_Drag(Pixels(units)); }
    // Press and wait out the delay: paint flows.
    void Press_And_Pour() {
        Step->On_Pointer_Down({0.0f, 0.0f});
        Frames(Delay_Frames);
        ASSERT_TRUE(Line().Painting);
    }
};

TEST_F(Stroke, Waits_Then_Paints) {
    Start();
    EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Line().Painting);
    Step->On_Pointer_Down({100.0f, 100.0f});
    EXPECT_TRUE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_EQ(Tool_Calls().back(), "start " + std::to_string(0.25f));
    EXPECT_TRUE(Countdown().Is_Active_Self());
    EXPECT_EQ(Drops(), 0u);

    Frames(Delay_Frames - 1);
    EXPECT_TRUE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Line().Painting);
    EXPECT_EQ(Drops(), 0u);
    Frames(1);
    EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_TRUE(Line().Painting);
    EXPECT_TRUE(Line().Grow_Paint_Drop);
    ASSERT_EQ(Drops(), 1u);
    Engine::Scene_Object* drop = Step->Brush_Group->Get_Child(0);
    EXPECT_EQ(Line().Current_Paint_Drop.Get(), drop);
    EXPECT_EQ(drop->Get_Layer(), 8);
    EXPECT_FLOAT_EQ(drop->Get_Node().Get_Local_Scale().x, 0.5f);
    Frames(1); // the ring hides itself when its own countdown has run out, by this frame at the latest
    EXPECT_FALSE(Countdown().Is_Active_Self());

    Step->On_Pointer_Up({100.0f, 100.0f});
    EXPECT_FALSE(Line().Painting);
    EXPECT_EQ(Line().Current_Paint_Drop.Get(), nullptr);
    EXPECT_EQ(Tool_Calls().back(), "end");
    EXPECT_EQ(Drops(), 1u); // the stroke never removes a drop
}

// A press and release shorter than the delay: the pour and countdown start and are cancelled; no drop.
TEST_F(Stroke, Short_Press_Lays_Nothing) {
    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Frames(Delay_Frames / 2);
    Step->On_Pointer_Up({0.0f, 0.0f});
    EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Countdown().Is_Active_Self());
    Frames(Delay_Frames * 2);
    EXPECT_FALSE(Line().Painting);
    EXPECT_EQ(Drops(), 0u);
    EXPECT_EQ(Tool_Calls(), (std::vector<std::string>{"color", "start " + std::to_string(0.25f), "end"}));
}

// A press off the paintable area starts nothing.
TEST_F(Stroke, Press_Off_The_Area_Starts_Nothing) {
    Start(true);
    Drag({-1.0f, 0.0f});
    ASSERT_FALSE(Step->Get_Cursor_State());
    const std::size_t calls = Tool_Calls().size();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Frames(Delay_Frames * 2);
    EXPECT_FALSE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Line().Painting);
    EXPECT_EQ(Tool_Calls().size(), calls); // no pour began, so none ends
    EXPECT_EQ(Drops(), 0u);
}

// Leaving the guide mid-stroke stops the flow at once; the drop keeps its size; coming back waits again.
TEST_F(Stroke, Leaving_The_Guide_Stops_The_Flow) {
    Start(true);
    Drag({1.0f, 0.0f});
    Press_And_Pour();
    Frames(10);
    Engine::Scene_Object* drop = Line().Current_Paint_Drop.Get();
    ASSERT_NE(drop, nullptr);
    const float size = drop->Get_Node().Get_Local_Scale().x;
    Drag({-2.0f, 0.0f});
    EXPECT_FALSE(Line().Painting);
    EXPECT_EQ(Tool_Calls().back(), "end");
    Frames(10);
    EXPECT_FLOAT_EQ(drop->Get_Node().Get_Local_Scale().x, size);
    Drag({2.0f, 0.0f});
    EXPECT_TRUE(Line().Waiting_For_Delay_Start_Painting);
    EXPECT_FALSE(Line().Painting);
}

// The current drop grows from 0.5 to 1.33 in 0.83 s (50 frames) and then stops.
TEST_F(Stroke, Grows_To_End_Scale) {
    Start();
    Press_And_Pour();
    Engine::Scene_Object* drop = Line().Current_Paint_Drop.Get();
    ASSERT_NE(drop, nullptr);
    Frames(49);
    EXPECT_LT(drop->Get_Node().Get_Local_Scale().x, 1.33f);
    Frames(1);
    const float grown = drop->Get_Node().Get_Local_Scale().x;
    EXPECT_GE(grown, 1.33f);
    EXPECT_LT(grown, 1.33f + 1.0f / 60.0f); // passes the end by less than one frame's growth
    EXPECT_NEAR(grown, 0.5f + 50.0f / 60.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(drop->Get_Node().Get_Local_Scale().x, grown);
}

// A still cursor far from the drop: the drop creeps toward it at 1 unit per second while it grows; close
// to it, it closes the frame time's share of the gap each frame; growth and creep stop together.
TEST_F(Stroke, Creeps_After_The_Cursor) {
    Start();
    Press_And_Pour();
    Engine::Scene_Object* drop = Line().Current_Paint_Drop.Get();
    Engine::Node& node = drop->Get_Node();
    // Move the cursor away without a drag event (no new drop): straight through the pointer update.
    node.Set_Local_Position({-1.2f, 0.0f, 0.0f});
    Frames(6);
    EXPECT_NEAR(node.Get_Local_Position().x, -1.2f + 6.0f / 60.0f, 1e-4f);
    EXPECT_EQ(node.Get_Local_Position().z, 0.0f);
    node.Set_Local_Position({0.5f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(node.Get_Local_Position().x, 0.5f - 0.5f / 60.0f, 1e-5f);
    Frames(60);
    const glm::vec3 stopped = node.Get_Local_Position();
    Frames(10);
    EXPECT_EQ(node.Get_Local_Position(), stopped);
}

// Brush_Scale multiplies the start and end scales once the step starts, not the drop's size at scale 1.
TEST_F(Stroke, Brush_Scale_Doubles_The_Drop_Scales) {
    Step = Add_Paint_Step<Regular_Paint>("Icing");
    Step->Guided_Painting = false;
    const_cast<Drop_Stroke&>(Step->Get_Stroke()).Brush_Scale = 2.0f;
    Start_Level();
    EXPECT_FLOAT_EQ(Line().Start_Drop_Scale, 1.0f);
    EXPECT_FLOAT_EQ(Line().End_Drop_Scale, 2.66f);
    EXPECT_FLOAT_EQ(Drop_Stroke::Default_Brush_Size, 0.24f);
}

// The range test of a stroke of its own, with reuse factors of 0.25 and 0.5: a small drop is reused
// within a fresh drop's diameter (0.12) times the factor of its centre, a big one when the cursor is a
// fresh diameter inside its rim; strictly closer; the oldest of several wins.
struct Stroke_Range : Stroke {
    Probe_Paint* Probe = nullptr;
    void SetUp() override {
        Stroke::SetUp();
        Probe = Add_Paint_Step<Probe_Paint>("Probe");
        Probe->Guided_Painting = false;
        Start_Level();
    }
    Engine::Scene_Object* Drop_At(Drop_Stroke& stroke, glm::vec2 at, float scale) {
        return stroke.Add_Circle_Drop(at, 0.0f, scale);
    }
};

TEST_F(Stroke_Range, Tolerances) {
    struct Case {
        float Reuse_Factor, Scale, Distance;
        bool Reused;
    };
    const Case cases[] = {
        {0.25f, 0.5f, 0.0299f, true},  {0.25f, 0.5f, 0.0301f, false},  {0.5f, 0.5f, 0.0599f, true},
        {0.5f, 0.5f, 0.0601f, false},  {0.25f, 1.0f, 0.0299f, true},   {0.25f, 1.0f, 0.0301f, false},
        {0.25f, 1.33f, 0.0395f, true}, {0.25f, 1.33f, 0.0397f, false}, {0.5f, 1.33f, 0.0395f, true},
        {0.5f, 1.33f, 0.0397f, false}, {0.25f, 2.0f, 0.119f, true},    {0.25f, 2.0f, 0.121f, false},
    };
    for (const Case& c : cases) {
        Drop_Stroke stroke(*Probe, Frosting::Stroke_Parameters{.Reuse_Factor = c.Reuse_Factor});
        Probe->Clear_Brush_Group();
        Frames(1);
        Engine::Scene_Object* drop = Drop_At(stroke, {0.4f, -0.2f}, c.Scale);
        Probe->Update_Pointer_Position({0.4f + c.Distance * 0.6f, -0.2f + c.Distance * 0.8f});
        EXPECT_EQ(stroke.Get_Paint_Drop_In_Cursor_Range(), c.Reused ? drop : nullptr)
            << "factor " << c.Reuse_Factor << ", scale " << c.Scale << ", distance " << c.Distance;
    }
}

TEST_F(Stroke_Range, The_Oldest_Drop_Wins) {
    Drop_Stroke stroke(*Probe, Frosting::Stroke_Parameters{});
    Engine::Scene_Object* far = Drop_At(stroke, {1.0f, 1.0f}, 0.5f);
    Engine::Scene_Object* older = Drop_At(stroke, {0.02f, 0.0f}, 0.5f);
    Engine::Scene_Object* newer = Drop_At(stroke, {0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(stroke.Get_Paint_Drop_In_Cursor_Range(), older);
    EXPECT_NE(far, older);
    EXPECT_NE(newer, older);
}

// Each step's stroke keeps its own state: painting in one leaves another idle.
TEST_F(Stroke_Range, Strokes_Keep_Their_Own_State) {
    Drop_Stroke one(*Probe, Frosting::Stroke_Parameters{});
    Drop_Stroke two(*Probe, Frosting::Stroke_Parameters{.Brush_Step = 0.1f});
    one.Start_Painting();
    EXPECT_TRUE(one.Painting);
    EXPECT_FALSE(two.Painting);
    EXPECT_EQ(Probe->Brush_Group->Get_Child_Count(), 1u);
    EXPECT_FLOAT_EQ(two.Get_Parameters().Brush_Step, 0.1f);
}

// While icing flows (drops laid, the current one growing) the squish and its tick come at the audio
// controller's pace; none before the paint flows, none after, and none for powder.
TEST_F(Stroke, Flowing_Icing_Squishes_At_The_Controllers_Pace_And_Powder_Does_Not) {
    Engine::Audio_Service& audio = Engine::Install_Audio(Run, FROSTING_CLIP_DIR, {.Open_Device = false});
    Engine::Haptics_Service& haptics = Engine::Install_Haptics(Run, {.Use_Devices = false});
    Engine::Scene_Object* holder = Main->Create_Object("Audio_Control");
    auto* control = holder->Add_Component<Frosting::Audio_Control>();
    Engine::Scene_Object* source_object = holder->Create_Child("Squish");
    source_object->Set_Active(false);
    auto* source = source_object->Add_Component<Engine::Audio_Source>();
    source->Clip = "Squish";
    source_object->Set_Active(true);
    control->Squish = source;
    control->Squish_Interval = 0.2f; // twelve frames
    Frosting::Tazu::Audio_Control = control;
    const auto squishes = [&] {
        std::vector<double> times;
        for (const auto& record : audio.Get_Played())
            if (record.Clip_Name == "Squish") times.push_back(record.Time);
        return times;
    };
    const auto ticks = [&] {
        return std::count_if(haptics.Get_Recorded().begin(), haptics.Get_Recorded().end(),
                             [](const auto& r) { return r.Kind == Engine::e_Haptic_Kind::Light_Tick; });
    };

    Start();
    Step->On_Pointer_Down({0.0f, 0.0f});
    Frames(Delay_Frames - 1);
    EXPECT_TRUE(squishes().empty()) << "no paint yet";
    Frames(1);
    ASSERT_TRUE(Line().Painting);
    for (int frame = 0; frame < 60; ++frame) { // a second of dragging
        Drag({frame % 20 < 10 ? 0.05f : -0.05f, 0.0f});
        Frames(1);
    }
    const std::vector<double> times = squishes();
    ASSERT_EQ(times.size(), 6u) << "0.0, 0.2, ... 1.0 s into the flow";
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.2, 1e-3) << i;
    EXPECT_EQ(ticks(), 6);
    Step->On_Pointer_Up({0.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(squishes().size(), 6u) << "the flow stopped";

    Tool_Of(*Step)->Look = Frosting::Paint_Tool::Paint_Look::Powder;
    Press_And_Pour();
    for (int frame = 0; frame < 30; ++frame) {
        Drag({0.05f, 0.0f});
        Frames(1);
    }
    EXPECT_EQ(squishes().size(), 6u) << "powder is shaken, not squeezed";
    Frosting::Tazu::Audio_Control.Reset();
}

} // namespace
} // namespace Frosting_Test
