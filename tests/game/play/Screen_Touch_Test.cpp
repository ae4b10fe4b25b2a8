// The touch surface through the real UI event path: what reaches the dispatcher, and the conversion of
// pixels to scene units by the surface's height, also after the window is resized.
#include "game/play/Screen_Touch.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/ui/Touchable.h"
#include "game/ui/UI_Control.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Frosting::Input_Control;
using Frosting::Tazu;

struct Recorder : Frosting::Pointer_Down_Listener, Frosting::Pointer_Up_Listener, Frosting::Drag_Listener {
    std::vector<std::string> Calls;
    std::vector<glm::vec2> Values;
    void Add(const char* kind, glm::vec2 v) {
        Calls.push_back(kind);
        Values.push_back(v);
    }
    void On_Pointer_Down(glm::vec2 pos) override { Add("down", pos); }
    void On_Pointer_Up(glm::vec2 pos) override { Add("up", pos); }
    void On_Drag(glm::vec2 delta) override { Add("drag", delta); }
};

struct Screen_Touch_Test : ::testing::Test {
    Recorder Listener;
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 0.05f}};
    Engine::Ui_System& Ui =
        Engine::Install_Ui(Runtime, {.Screen_Size = {608.0f, 1080.0f}, .Drag_Threshold = 0.0f});
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Main");
    Engine::Scene_Object* Canvas_Object = Scene.Create_Object("Canvas");
    Engine::Canvas* Canvas = Canvas_Object->Add_Component<Engine::Canvas>(); // scales with the screen
    Frosting::UI_Control* Ui_Control = Canvas_Object->Add_Component<Frosting::UI_Control>();
    Input_Control* Input = Scene.Create_Object("Input")->Add_Component<Input_Control>();
    Engine::Scene_Object* Surface_Object = nullptr;
    Frosting::Screen_Touch* Surface = nullptr;

    // The surface covers the lower half of the window.
    void SetUp() override {
        Surface_Object = Canvas_Object->Create_Child("Screen_Touch");
        auto* layout = Surface_Object->Add_Component<Engine::Rect_Layout>();
        layout->Stretch();
        layout->Anchor_Max = {1.0f, 0.5f};
        Surface_Object->Add_Component<Frosting::Touchable>();
        Surface = Surface_Object->Add_Component<Frosting::Screen_Touch>();
        Ui_Control->Screen_Touch = Surface;
        Tazu::UI_Control = Ui_Control;
        Tazu::Screen_Touch = Surface;
        Tazu::Input_Control = Input;
        Input->Add_Pointer_Down_Listener(Listener);
        Input->Add_Pointer_Up_Listener(Listener);
        Input->Add_Drag_Listener(Listener);
    }
    void TearDown() override {
        Tazu::UI_Control.Reset();
        Tazu::Screen_Touch.Reset();
        Tazu::Input_Control.Reset();
    }
    void Queue(Engine::e_Platform_Event_Kind kind, glm::vec2 position, glm::vec2 delta = {}) {
        Engine::Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = 1;
        event.Position = position;
        event.Delta = delta;
        Runtime.Find_Service<Engine::Ui_Event_System>()->Queue(event);
    }
    // A press at from, one drag to to, a release there; all delivered in the next frame.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Queue(Engine::e_Platform_Event_Kind::Pointer_Down, from);
        Queue(Engine::e_Platform_Event_Kind::Pointer_Move, to, to - from);
        Queue(Engine::e_Platform_Event_Kind::Pointer_Up, to);
        Runtime.Run_Frame();
    }
};

TEST_F(Screen_Touch_Test, Passes_Positions_And_Movements_On_Unchanged_Even_When_Released_Outside) {
    Drag({100.0f, 200.0f}, {130.0f, 900.0f}); // released in the upper half, off the surface
    EXPECT_EQ(Listener.Calls, (std::vector<std::string>{"down", "drag", "up"}));
    ASSERT_EQ(Listener.Values.size(), 3u);
    EXPECT_EQ(Listener.Values[0], glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(Listener.Values[1], glm::vec2(30.0f, 700.0f));
    EXPECT_EQ(Listener.Values[2], glm::vec2(130.0f, 900.0f));
}

TEST_F(Screen_Touch_Test, A_Press_Off_The_Surface_Or_On_A_Control_Above_It_Reaches_No_Listener) {
    Drag({100.0f, 800.0f}, {100.0f, 700.0f}); // above the surface
    Engine::Scene_Object* button = Canvas_Object->Create_Child("Button");
    auto* layout = button->Add_Component<Engine::Rect_Layout>();
    layout->Set_Anchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout->Pivot = {0.0f, 0.0f};
    layout->Size_Delta = {400.0f, 400.0f};
    button->Add_Component<Engine::Ui_Image>();
    Drag({50.0f, 50.0f}, {60.0f, 60.0f});
    EXPECT_TRUE(Listener.Calls.empty());
}

// The surface is 540 pixels high (half of 1080) while the canvas lays out in its own units: a drag over
// the surface's full height is 10 scene units, half of it 5, whatever the canvas scaling.
TEST_F(Screen_Touch_Test, A_Drag_Over_The_Surfaces_Height_Is_Ten_Scene_Units) {
    Runtime.Run_Frame();
    EXPECT_FLOAT_EQ(Surface->Get_Height(), 540.0f);
    EXPECT_NE(Canvas->Get_Scale_Factor(), 1.0f);
    Drag({100.0f, 10.0f}, {100.0f, 280.0f});
    ASSERT_EQ(Listener.Values.size(), 3u);
    EXPECT_FLOAT_EQ(Input_Control::To_Scene_Units(Listener.Values[1]).y, 5.0f);
    EXPECT_FLOAT_EQ(Input_Control::To_Scene_Units(540.0f), 10.0f);
}

TEST_F(Screen_Touch_Test, A_Resized_Window_Is_Measured_Again_Before_The_Next_Event) {
    Runtime.Run_Frame();
    ASSERT_FLOAT_EQ(Surface->Get_Height(), 540.0f);
    Engine::Platform_Event resize;
    resize.Kind = Engine::e_Platform_Event_Kind::Window_Resized;
    resize.Drawable_Size = {540, 1920};
    Runtime.Find_Service<Engine::Ui_Event_System>()->Queue(resize);
    Drag({100.0f, 10.0f}, {100.0f, 970.0f}); // resized and dragged in the same frame
    EXPECT_FLOAT_EQ(Surface->Get_Height(), 960.0f);
    ASSERT_EQ(Listener.Values.size(), 3u);
    EXPECT_FLOAT_EQ(Input_Control::To_Scene_Units(Listener.Values[1]).y, 10.0f);
    Ui.Set_Screen_Size({540.0f, 600.0f});
    Runtime.Run_Frame(); // measured again in its frame even with no event
    EXPECT_FLOAT_EQ(Surface->Get_Height(), 300.0f);
    EXPECT_FLOAT_EQ(Input_Control::To_Scene_Units(150.0f), 5.0f);
}

TEST(Screen_Touch_Conversion, Without_A_Surface_Nothing_Converts) {
    Tazu::UI_Control.Reset();
    Tazu::Screen_Touch.Reset();
    EXPECT_EQ(Input_Control::To_Scene_Units(glm::vec2(540.0f, 10.0f)), glm::vec2(0.0f));
}

} // namespace
