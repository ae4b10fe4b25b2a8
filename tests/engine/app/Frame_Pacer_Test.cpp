#include "engine/app/Frame_Pacer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Engine;

namespace {

// A display that ticks at the runtime's fixed frame step: every wait of the pacer ends on a tick (the
// first at or after the time asked for), and pushed events arrive at the tick they were scheduled for.
// Nothing here reads the wall clock.
struct Ticking_Clock {
    double Step = 1.0 / 60.0;
    long Tick = 0;
    std::optional<long> Event_Tick; // a pointer press arrives then
    std::function<void()> Deliver;

    double Now() const { return static_cast<double>(Tick) * Step; }
    long Tick_At(double time) const { return static_cast<long>(std::ceil(time / Step - 1e-6)); }
    void Sleep_Until(double until) { Tick = std::max(Tick, Tick_At(until)); }
    bool Wait_Until(double until) {
        const long end = std::max(Tick, Tick_At(until));
        if (Event_Tick && *Event_Tick <= end) {
            Tick = std::max(Tick, *Event_Tick);
            Event_Tick.reset();
            Deliver();
            return true;
        }
        Tick = end;
        return false;
    }
    Frame_Pacer::Clock Get() {
        return {.Now = [this] { return Now(); },
                .Sleep_Until = [this](double until) { Sleep_Until(until); },
                .Wait_Until = [this](double until) { return Wait_Until(until); }};
    }
};

// Moves its object once its timed wait is over, and again on a pointer press.
class Mover : public Component {
public:
    double Delay = 1.0;
    bool Every_Frame = false;
    void On_Start() override { Start_Routine(Move_Later()); }
    void On_Update() override {
        if (Every_Frame) Nudge();
    }
    void Nudge() {
        Node& node = Get_Object().Get_Node();
        node.Set_Local_Position(node.Get_Local_Position() + glm::vec3(0.01f, 0.0f, 0.0f));
    }

private:
    Routine Move_Later() {
        co_await Wait_Seconds{Delay};
        Nudge();
    }
};

struct Frame_Pacer_Test : ::testing::Test {
    Runtime Run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Renderer* Drawer = nullptr;
    Platform* Window = nullptr;
    Mover* Moving = nullptr;
    Ticking_Clock Display;

    struct Frame {
        double Game_Time;
        bool Presented;
    };
    std::vector<Frame> Frames;

    void SetUp() override {
        Window = Install_Platform(Run, Window_Options{.Headless = true});
        ASSERT_NE(Window, nullptr);
        Drawer = Install_Renderer(Run);
        ASSERT_NE(Drawer, nullptr);
        Scene& scene = Run.Get_Scenes().Create_Scene("Test");
        Scene_Object* eye = scene.Create_Object("Camera");
        eye->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
        auto* camera = eye->Add_Component<Camera>();
        camera->Projection = e_Projection::Orthographic;
        camera->Orthographic_Half_Height = 2.0f;
        Scene_Object* dot = scene.Create_Object("Dot");
        auto sprite = std::make_shared<Sprite>();
        sprite->Shape = e_Sprite_Shape::Disc;
        dot->Add_Component<Sprite_Renderer>()->Set_Sprite(sprite);
        Moving = dot->Add_Component<Mover>();
        Window->On_Event.Subscribe([this](const Platform_Event& event) {
            if (event.Kind == e_Platform_Event_Kind::Pointer_Down) Moving->Nudge();
        });
        Display.Deliver = [] { Push_Pointer_Event(e_Pointer_Action::Down, 1, {10.0f, 10.0f}); };
    }

    // The runner's paced loop over the given seconds of the display's time.
    void Run_Paced(double seconds) {
        Frame_Pacer pacer(Display.Get(), Display.Step);
        while (Display.Now() < seconds - 1e-9) {
            pacer.Run_Frame(Run);
            Frames.push_back({Run.Get_Time().Game_Time, Drawer->Get_Frame_Stats().Presented > 0});
            pacer.Wait(Drawer->Get_Frame_Stats().Presented > 0, Run.Get_Next_Wake());
        }
    }
    // Game time of the first presented frame after the opening one.
    std::optional<double> First_Change() const {
        for (std::size_t i = 1; i < Frames.size(); ++i)
            if (Frames[i].Presented) return Frames[i].Game_Time;
        return std::nullopt;
    }
};

TEST_F(Frame_Pacer_Test, A_Still_Picture_Waits_And_A_Timed_Change_Shows_Within_One_Frame_Of_Its_Time) {
    Moving->Delay = 0.9; // not a whole number of idle waits
    Run_Paced(2.0);
    ASSERT_TRUE(First_Change());
    EXPECT_GE(*First_Change(), 0.9 - 1e-6);
    EXPECT_LE(*First_Change(), 0.9 + Display.Step + 1e-6) << "shown in the frame the wait ends, not later";
    // Two seconds at the display's rate would be 120 frames; idle, the loop looks only a few times a
    // second (and in the frames around the change).
    EXPECT_LE(Frames.size(), 2.0 / Frame_Pacer::Max_Idle_Wait + 6) << Frames.size() << " frames";
    EXPECT_GE(Frames.size(), 2.0 / Frame_Pacer::Max_Idle_Wait - 1);
    EXPECT_NEAR(Run.Get_Time().Game_Time, Display.Now(), Frame_Pacer::Max_Idle_Wait)
        << "game time keeps up with the wall clock";
}

TEST_F(Frame_Pacer_Test, An_Event_Ends_The_Wait_And_Its_Change_Shows_In_The_Next_Frame) {
    Moving->Delay = 100.0;
    Display.Event_Tick = 43; // 0.7167 s, in the middle of an idle wait
    Run_Paced(1.5);
    ASSERT_TRUE(First_Change());
    const double event_time = 43 * Display.Step;
    EXPECT_GE(*First_Change(), event_time - 1e-6);
    EXPECT_LE(*First_Change(), event_time + Display.Step + 1e-6);
}

TEST_F(Frame_Pacer_Test, A_Changing_Picture_Is_Drawn_Once_Every_Display_Period) {
    Moving->Every_Frame = true;
    Run_Paced(1.0);
    EXPECT_EQ(Frames.size(), 60u);
    for (std::size_t i = 1; i < Frames.size(); ++i) {
        EXPECT_TRUE(Frames[i].Presented) << "frame " << i;
        EXPECT_NEAR(Frames[i].Game_Time - Frames[i - 1].Game_Time, Display.Step, 1e-6) << "frame " << i;
    }
}

} // namespace
