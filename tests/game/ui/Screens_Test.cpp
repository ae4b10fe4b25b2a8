/*
 * Checks the game's screens by calling their press methods directly instead of simulating touches.
 * The screens with a single callback share one templated check, while the six HUD buttons are
 * described by a table of member pointers that the button tests loop over. Hud_Scene builds a
 * Game_Screen with those buttons, a progress bar and a coin text, all linked by hand before a test
 * starts. The remaining tests cover the coin text, the scaling and easing of the progress bar, and
 * the tutorial hints.
 */
#include "Ui_Fixture.h"

#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Text.h"
#include "game/app/Game_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <functional>
#include <memory>

using namespace Frosting;
using Frosting::Testing::Ui_Scene;

namespace {

// The two screens with one callback: Show keeps it and shows the screen, the press invokes it and
// leaves the screen shown, Hide hides it.
template <class Screen> void Check_One_Callback_Screen(Ui_Scene& scene, void (Screen::*press)()) {
    // The object is made inactive before the screen is added, so that the first Show has a visible
    // effect and a press before it can be seen to change nothing.
    Engine::Scene_Object* object = scene.Make_Element("Screen");
    object->Set_Active(false);
    Screen* screen = object->Add_Component<Screen>();
    // Show and Hide go through the shared interface, while the press is a method of the concrete
    // screen, since each screen names its own.
    Screen_1_Callback& as_interface = *screen;

    (screen->*press)(); // never shown: no callback, nothing happens
    EXPECT_FALSE(object->Is_Active_Self());

    int first = 0, second = 0;
    as_interface.Show([&] { ++first; });
    EXPECT_TRUE(object->Is_Active_Self());
    (screen->*press)();
    (screen->*press)();
    EXPECT_EQ(first, 2) << "the callback stays after a press";
    EXPECT_TRUE(object->Is_Active_Self()) << "the screen does not hide itself";

    as_interface.Hide();
    EXPECT_FALSE(object->Is_Active_Self());
    as_interface.Show([&] { ++second; });
    (screen->*press)();
    // The count of the replaced callback stays at 2 from the two earlier presses, so the last
    // press reached the new one only.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1) << "a new Show replaces the callback";
}

TEST_F(Ui_Scene, Home_Screen_Show_Press_Hide) {
    Check_One_Callback_Screen<Home_Screen>(*this, &Home_Screen::Play_Button_Clicked);
}

TEST_F(Ui_Scene, Level_Completed_Screen_Show_Press_Hide) {
    Check_One_Callback_Screen<Level_Completed_Screen>(*this, &Level_Completed_Screen::Next_Clicked);
}

// The first press records 7, stores a new callback in place of the running one and records 7
// again; the second press runs the replacement and records 2. That gives 7, 7, 2.
TEST_F(Ui_Scene, A_Press_Whose_Callback_Shows_The_Screen_Again_Runs_Safely) {
    Home_Screen* screen = Make_Element("Home")->Add_Component<Home_Screen>();
    std::vector<int> calls;
    // A callback that replaces itself while it runs (the capture must outlive the call).
    auto payload = std::make_shared<int>(7);
    screen->Show([&calls, screen, payload] {
        calls.push_back(*payload);
        screen->Show([&calls] { calls.push_back(2); });
        calls.push_back(*payload);
    });
    // From here the stored callback holds the last reference to the number. If replacing the
    // callback destroyed the running one, its second read of the payload would touch freed memory.
    payload.reset();
    screen->Play_Button_Clicked();
    screen->Play_Button_Clicked();
    EXPECT_EQ(calls, (std::vector<int>{7, 7, 2}));
}

// One HUD button as pointers to members of Game_Screen: the reference to its object and the
// methods that show, hide and press it. Applied to a screen with ->*, they let one test body serve
// every row.
struct Button_Case {
    const char* Name;
    Engine::Ref<Engine::Scene_Object> Game_Screen::*Button;
    void (Game_Screen::*Show)(Callback);
    void (Game_Screen::*Hide)();
    void (Game_Screen::*Click)();
};

// A button is linked by Make_Hud and covered by the looping tests only if it has a row here. The
// name serves for the test object and for failure messages.
const Button_Case Buttons[] = {
    {"Rotate", &Game_Screen::Rotate_Button, &Game_Screen::Show_Rotate_Button,
     &Game_Screen::Hide_Rotate_Button, &Game_Screen::Rotate_Button_Clicked},
    {"Flow", &Game_Screen::Flow_Button, &Game_Screen::Show_Flow_Button, &Game_Screen::Hide_Flow_Button,
     &Game_Screen::Flow_Button_Clicked},
    {"Next", &Game_Screen::Next_Button, &Game_Screen::Show_Next_Button, &Game_Screen::Hide_Next_Button,
     &Game_Screen::Next_Button_Clicked},
    {"Sprinkle", &Game_Screen::Sprinkle_Button, &Game_Screen::Show_Sprinkle_Button,
     &Game_Screen::Hide_Sprinkle_Button, &Game_Screen::Sprinkle_Button_Clicked},
    {"Dip", &Game_Screen::Dip_Button, &Game_Screen::Show_Dip_Button, &Game_Screen::Hide_Dip_Button,
     &Game_Screen::Dip_Button_Clicked},
    {"Pop", &Game_Screen::Pop_Button, &Game_Screen::Show_Pop_Button, &Game_Screen::Hide_Pop_Button,
     &Game_Screen::Pop_Button_Clicked},
};

// The order of the two fields matters: Hud must exist before Make_Hud runs to initialize Screen,
// because it adds the component to Hud and parents every element to it. The base scene is built
// before both, so Make_Element can already be used.
struct Hud_Scene : Ui_Scene {
    Engine::Scene_Object* Hud = Make_Element("Game_Screen");
    Game_Screen* Screen = Make_Hud();

    Game_Screen* Make_Hud() {
        auto* screen = Hud->Add_Component<Game_Screen>();
        for (const Button_Case& b : Buttons) {
            Engine::Scene_Object* button = Make_Element(std::string(b.Name) + "_Button", Hud);
            // Buttons start hidden, so one that is active later was shown by the test itself.
            button->Set_Active(false);
            screen->*b.Button = button;
        }
        Engine::Scene_Object* bar = Make_Element("Progress_Bar", Hud);
        auto* fill = Make_Element("Fill", bar)->Add_Component<Engine::Ui_Image>();
        auto* progress = bar->Add_Component<Progress_Bar>();
        progress->Progress_Fill = fill;
        screen->Progress_Bar = progress;
        screen->Coins_Indicator = Make_Element("Coins", Hud)->Add_Component<Engine::Ui_Text>();
        return screen;
    }
    // Looks the object up through the screen's own reference, so the tests observe the same object
    // that the screen switches on and off.
    Engine::Scene_Object& Object_Of(const Button_Case& b) { return *(Screen->*b.Button); }
};

// Follows each button through show, press, a second press while hidden, and a show with an empty
// callback. The count goes 1, 2 and then stays at 2.
TEST_F(Hud_Scene, Each_Button_Shows_Invokes_Then_Hides_And_Keeps_Its_Callback) {
    for (const Button_Case& b : Buttons) {
        int calls = 0;
        // Sampled inside the callback, because after the press the button is hidden whichever of
        // the two steps came first.
        bool shown_during_call = false;
        (Screen->*b.Show)([&] {
            ++calls;
            shown_during_call = Object_Of(b).Is_Active_Self();
        });
        EXPECT_TRUE(Object_Of(b).Is_Active_Self()) << b.Name;
        // This holds for later rows too, because each pass of the outer loop ends with its own
        // button hidden.
        for (const Button_Case& other : Buttons) {
            if (&other == &b) continue;
            EXPECT_FALSE(Object_Of(other).Is_Active_Self()) << b.Name << " showed " << other.Name;
        }

        (Screen->*b.Click)();
        EXPECT_EQ(calls, 1) << b.Name;
        EXPECT_TRUE(shown_during_call) << b.Name << ": the callback runs before the button goes";
        EXPECT_FALSE(Object_Of(b).Is_Active_Self()) << b.Name;

        (Screen->*b.Click)(); // a hidden button's callback is still there
        EXPECT_EQ(calls, 2) << b.Name;

        (Screen->*b.Show)(nullptr);
        (Screen->*b.Hide)();
        EXPECT_FALSE(Object_Of(b).Is_Active_Self()) << b.Name;
        (Screen->*b.Click)();
        EXPECT_EQ(calls, 2) << b.Name << ": showing with an empty callback replaced it";
    }
}

TEST_F(Hud_Scene, A_Press_Without_A_Callback_Only_Hides_The_Button) {
    for (const Button_Case& b : Buttons) {
        // Activating the object directly, not through Show, leaves the screen without a callback
        // for this button.
        Object_Of(b).Set_Active(true);
        (Screen->*b.Click)();
        EXPECT_FALSE(Object_Of(b).Is_Active_Self()) << b.Name;
    }
}

TEST_F(Hud_Scene, A_Callback_That_Shows_Its_Button_Again_Is_Undone_By_The_Hide) {
    for (const Button_Case& b : Buttons) {
        // The first press runs the outer callback, which stores the inner one and shows the
        // button, and then the press hides it. The second press finds the inner callback and
        // raises the count to 1.
        int second = 0;
        (Screen->*b.Show)([&] { (Screen->*b.Show)([&] { ++second; }); });
        (Screen->*b.Click)();
        EXPECT_FALSE(Object_Of(b).Is_Active_Self()) << b.Name;
        (Screen->*b.Click)();
        EXPECT_EQ(second, 1) << b.Name << ": the callback stored during the press is the one kept";
    }
}

TEST_F(Hud_Scene, Showing_And_Hiding_The_Hud_Leaves_The_Buttons_As_They_Are) {
    int rotate = 0;
    Screen->Show_Rotate_Button([&] { ++rotate; });
    Screen->Hide();
    EXPECT_FALSE(Hud->Is_Active_Self());
    // Hiding the HUD clears only the HUD object's own flag. The button keeps its flag and is
    // inactive merely through its parent, which is why showing the HUD brings it back without
    // another Show_Rotate_Button.
    EXPECT_TRUE(Screen->Rotate_Button->Is_Active_Self());
    EXPECT_FALSE(Screen->Rotate_Button->Is_Active_In_Hierarchy());
    Screen->Show();
    EXPECT_TRUE(Hud->Is_Active_Self());
    EXPECT_TRUE(Screen->Rotate_Button->Is_Active_In_Hierarchy()) << "comes back with the next level's HUD";
    EXPECT_FALSE(Screen->Pop_Button->Is_Active_Self());
    Screen->Rotate_Button_Clicked();
    EXPECT_EQ(rotate, 1);
}

TEST_F(Hud_Scene, Coin_Text_Shows_The_Game_State_In_Plain_Digits) {
    Engine::Scene_Object* state = Main.Create_Object("Game_Control");
    state->Set_Active(false); // only its fields are wanted
    auto* game = state->Add_Component<Game_Control>();
    // Update_Screen takes no argument, so the game state has to be linked here before the coin
    // text is refreshed.
    Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>(game));
    auto* ui = Main.Create_Object("UI_Control")->Add_Component<UI_Control>();
    ui->Game_Screen = Screen;
    // The large value shows that digits are neither grouped nor shortened, and the negative one
    // that the sign is kept.
    for (const auto& [coins, text] :
         {std::pair{0, "0"}, std::pair{7, "7"}, std::pair{1234567, "1234567"}, std::pair{-25, "-25"}}) {
        game->Coins = coins;
        Screen->Update_Screen();
        EXPECT_EQ(Screen->Coins_Indicator->Text, text);
        // Without overwriting the text first, the check below would pass on what Update_Screen
        // wrote, even if Update_All did nothing.
        Screen->Coins_Indicator->Text = "stale";
        ui->Update_All();
        EXPECT_EQ(Screen->Coins_Indicator->Text, text) << "through UI_Control";
    }
}

TEST_F(Hud_Scene, Progress_Is_Clamped_And_A_Full_Bar_Fills_96_Percent) {
    Progress_Bar& bar = *Screen->Progress_Bar;
    // The ratio is limited to 0 to 1 and then scaled by 0.96: 1.5 becomes 1 and fills 0.96, while
    // 0.25 fills 0.24. Without an easing time the fill is there at once, so no frame is run.
    for (const auto& [ratio, fill] :
         {std::pair{1.5f, 0.96f}, std::pair{-1.0f, 0.0f}, std::pair{0.5f, 0.48f}, std::pair{1.0f, 0.96f},
          std::pair{0.0f, 0.0f}, std::pair{0.25f, 0.24f}}) {
        bar.Set_Progress(ratio);
        EXPECT_NEAR(bar.Progress_Fill->Get_Fill_Amount(), fill, 1e-6f) << ratio;
    }
    // NaN fails every ordered comparison, so a limit built from comparisons alone can let it
    // through. The bar stood at 0.24 before this call, so 0 shows that NaN empties it.
    bar.Set_Progress(std::nanf(""));
    EXPECT_EQ(bar.Progress_Fill->Get_Fill_Amount(), 0.0f);
}

TEST_F(Hud_Scene, Progress_Bar_Show_Starts_Empty_And_Hide_Hides) {
    Progress_Bar& bar = *Screen->Progress_Bar;
    bar.Hide();
    EXPECT_FALSE(bar.Get_Object().Is_Active_Self());
    // Set while the bar is hidden, this leaves a value that Show has to clear.
    bar.Set_Progress(0.7f);
    bar.Show();
    EXPECT_TRUE(bar.Get_Object().Is_Active_Self());
    EXPECT_EQ(bar.Progress_Fill->Get_Fill_Amount(), 0.0f);
}

// With an easing time the fill glides to each new value on the fixed frame step and is there when the
// time is up; asking for the same value on every frame does not start the glide over; Show empties the bar
// at once, even in the middle of a glide.
TEST_F(Hud_Scene, Progress_Eases_To_Its_Value_Over_The_Easing_Time) {
    Engine::Install_Tweens(Runner);
    Progress_Bar& bar = *Screen->Progress_Bar;
    const Engine::Ui_Image& fill = *bar.Progress_Fill;
    bar.Ease_Duration = 0.3f; // six frames of 0.05 s
    bar.Show();
    bar.Set_Progress(0.5f);
    EXPECT_EQ(fill.Get_Fill_Amount(), 0.0f) << "no jump";
    // The target is the scaled value, 0.5 x 0.96, and is known at once although the drawn fill has
    // not moved yet.
    EXPECT_NEAR(bar.Get_Target_Fill(), 0.48f, 1e-6f);
    float last = 0.0f;
    for (int frame = 1; frame <= 6; ++frame) {
        bar.Set_Progress(0.5f); // the measure is read again and again
        Runner.Run_Frame();
        SCOPED_TRACE(frame);
        // Only the first five frames must lie strictly between the ends; the sixth arrives and is
        // checked after the loop with a tolerance.
        if (frame < 6) {
            EXPECT_GT(fill.Get_Fill_Amount(), last);
            EXPECT_LT(fill.Get_Fill_Amount(), 0.48f);
        }
        // An even glide would cover a sixth of the way, 0.08, in the first frame; more than that
        // shows the easing.
        if (frame == 1) {
            EXPECT_GT(fill.Get_Fill_Amount(), 0.48f / 6.0f) << "eased out: fast at first";
        }
        last = fill.Get_Fill_Amount();
    }
    EXPECT_NEAR(fill.Get_Fill_Amount(), 0.48f, 1e-6f) << "there when the easing time is up";
    Runner.Run_For(0.5);
    EXPECT_NEAR(fill.Get_Fill_Amount(), 0.48f, 1e-6f) << "and it stays";

    bar.Set_Progress(0.25f); // down again, from where it stands
    Runner.Run_Frame();
    EXPECT_LT(fill.Get_Fill_Amount(), 0.48f);
    EXPECT_GT(fill.Get_Fill_Amount(), 0.24f);
    bar.Show();
    EXPECT_EQ(fill.Get_Fill_Amount(), 0.0f);
    // The stopped glide had five frames left, 0.25 s, so running 0.5 s would reveal it if it were
    // still going.
    Runner.Run_For(0.5);
    EXPECT_EQ(fill.Get_Fill_Amount(), 0.0f) << "the glide it stopped does not come back";
}

TEST_F(Ui_Scene, Tutorial_Hints_Show_And_Hide_One_At_A_Time) {
    auto* hints = Make_Element("Tutorial")->Add_Component<Tutorial_Elements>();
    Engine::Scene_Object* swipe = Make_Element("Swipe", &hints->Get_Object());
    Engine::Scene_Object* drag = Make_Element("Drag", &hints->Get_Object());
    swipe->Set_Active(false);
    drag->Set_Active(false);
    hints->Swipe_Freely = swipe;
    hints->Drag_Drop = drag;

    hints->Show_Swipe_Freely();
    EXPECT_TRUE(swipe->Is_Active_Self());
    EXPECT_FALSE(drag->Is_Active_Self());
    hints->Show_Drag_Drop();
    // The drag hint is already shown at this point, so the checks below also prove that hiding one
    // hint leaves the other alone.
    hints->Hide_Swipe_Freely();
    EXPECT_FALSE(swipe->Is_Active_Self());
    EXPECT_TRUE(drag->Is_Active_Self());
    hints->Hide_Drag_Drop();
    EXPECT_FALSE(drag->Is_Active_Self());
}

} // namespace
