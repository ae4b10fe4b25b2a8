/*
 * Checks how a loading screen covers and uncovers the game, read from its image's opacity and from
 * whether a press still reaches a button beneath it. Loading_World builds that pair in a UI world
 * of its own, and Loading_Scene turns the world into a test fixture. Each test calls Make_Screen
 * first, then drives Show and Hide and, where a fade takes time, runs frames of 0.05 s to look at
 * it before and at its end.
 */
#include "Ui_Fixture.h"

#include "engine/ui/Ui_Image.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Tap_Button.h"

using namespace Frosting;
using Frosting::Testing::Ui_World;

namespace {

struct Loading_World : Ui_World {
    int Taps = 0;
    Engine::Scene_Object* Screen_Object = nullptr;
    Engine::Ui_Image* Image = nullptr;

    // A tap button below a full-screen loading screen; the screen is created inactive so that its
    // fields can be set first, as content does.
    Loading_Screen* Make_Screen(bool start_black, bool prevent_touch) {
        Engine::Scene_Object* below = Make_Element("Below");
        below->Add_Component<Engine::Ui_Image>();
        // The listener keeps this world's address, so a world must not be copied or moved once its
        // button exists.
        below->Add_Component<Tap_Button>()->Button_Event.Add_Listener([this] { ++Taps; });
        Screen_Object = Make_Element("Loading");
        Screen_Object->Set_Active(false);
        Image = Screen_Object->Add_Component<Engine::Ui_Image>();
        Image->Set_Enabled(false); // the screen enables its image itself
        auto* screen = Screen_Object->Add_Component<Loading_Screen>();
        screen->Start_Black = start_black;
        screen->Prevent_Touch = prevent_touch;
        Screen_Object->Set_Active(true);
        return screen;
    }
    // Whether a press in the middle of the window reaches the button beneath the screen.
    bool Touch_Passes() {
        // Comparing with the count before the press, not with zero, lets a test ask more than
        // once. The release ends the press, so the next call starts with a new one.
        const int before = Taps;
        Press({540, 960});
        Release({540, 960});
        return Taps > before;
    }
};
struct Loading_Scene : ::testing::Test, Loading_World {};

TEST_F(Loading_Scene, Start_State_Follows_Start_Black) {
    struct Case {
        bool Start_Black;
        float Alpha;
        bool Passes;
    };
    // Each case builds a fresh world, because the start state is taken when the screen is created.
    for (const Case c : {Case{true, 1.0f, false}, Case{false, 0.0f, true}}) {
        Loading_World scene;
        Loading_Screen* screen = scene.Make_Screen(c.Start_Black, true);
        EXPECT_TRUE(scene.Image->Is_Enabled()) << c.Start_Black;
        EXPECT_EQ(scene.Image->Get_Alpha(), c.Alpha) << "at once, at creation: " << c.Start_Black;
        EXPECT_EQ(scene.Touch_Passes(), c.Passes) << c.Start_Black;
        EXPECT_EQ(screen->Fade_Image(), scene.Image);
    }
}

TEST_F(Loading_Scene, Show_Zero_Is_Opaque_At_Once_And_Hide_Takes_The_Fade_Duration) {
    Loading_Screen* screen = Make_Screen(false, true);
    Runner.Run_Frame();
    screen->Show(0.0f);
    EXPECT_EQ(Image->Get_Alpha(), 1.0f) << "in the same frame";
    EXPECT_FALSE(Touch_Passes());

    screen->Hide(); // 0.25 s = 5 frames of 0.05 s
    EXPECT_TRUE(Image->Raycast_Target == false) << "touches pass from the moment the fade-out starts";
    // Four frames make 0.2 s of the 0.25 s, so the fade must still be under way; the fifth ends it
    // at exactly 0.
    Runner.Run_Frames(4);
    EXPECT_GT(Image->Get_Alpha(), 0.0f);
    EXPECT_LT(Image->Get_Alpha(), 1.0f);
    Runner.Run_Frame();
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);

    screen->Show(); // fades back in over the same 0.25 s
    Runner.Run_Frames(4);
    EXPECT_LT(Image->Get_Alpha(), 1.0f);
    Runner.Run_Frame();
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
    EXPECT_FALSE(Touch_Passes());
}

TEST_F(Loading_Scene, Fades_Run_In_Game_Time_From_The_Current_Opacity) {
    Loading_Screen* screen = Make_Screen(true, true);
    Runner.Get_Time().Time_Scale = 0.5f; // 0.25 s of game time take 10 frames
    screen->Hide();
    // At half speed a frame adds 0.025 s of game time: nine make 0.225 s, and the tenth reaches
    // 0.25 s.
    Runner.Run_Frames(9);
    EXPECT_GT(Image->Get_Alpha(), 0.0f);
    Runner.Run_Frame();
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);

    Runner.Get_Time().Time_Scale = 1.0f;
    screen->Show(1.0f);
    Runner.Run_Frames(4); // part way in, then a new fade replaces it and starts from there
    const float reached = Image->Get_Alpha();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    screen->Hide(0.5f);
    // The replacing fade lasts 0.5 s, ten frames counted from its own Hide: one here and nine
    // below.
    Runner.Run_Frame();
    EXPECT_LT(Image->Get_Alpha(), reached);
    EXPECT_GT(Image->Get_Alpha(), 0.0f);
    Runner.Run_Frames(9);
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
}

TEST_F(Loading_Scene, Without_Prevent_Touch_A_Shown_Screen_Lets_Touches_Through) {
    Loading_Screen* screen = Make_Screen(false, false);
    screen->Hide();
    screen->Show(0.0f);
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
    // Full opacity alone does not block touches; Prevent_Touch must be set as well.
    EXPECT_FALSE(Image->Raycast_Target);
    EXPECT_TRUE(Touch_Passes());
}

TEST_F(Loading_Scene, The_Screen_Object_Stays_Active_When_Hidden) {
    Loading_Screen* screen = Make_Screen(true, true);
    screen->Hide(0.0f);
    Runner.Run_Frames(3);
    EXPECT_TRUE(Screen_Object->Is_Active_Self());
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
    EXPECT_TRUE(Touch_Passes());
}

} // namespace
