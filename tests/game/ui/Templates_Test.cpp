// The screens as content lays them out (content/templates): they load, wire their buttons to the
// screens' operations, start hidden where the app flow expects, and keep touches for the touch surface.
#include "Ui_Fixture.h"

#include "engine/content/Content_Library.h"
#include "engine/render/Render_Types.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Text.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/Ui_Types.h"

using namespace Frosting;
using Frosting::Testing::Ui_World;

namespace {

// Ui_World is built first, so the runtime, the UI and the canvas exist by the time the content is
// installed and the constructor below runs. The tests then instantiate a template under that
// canvas and tap it through the base's pointer events.
struct Template_World : Ui_World {
    Engine::Content_Library& Library =
        Engine::Install_Content(Runner, std::string(FROSTING_SOURCE_DIR) + "/content");

    Template_World() {
        // No renderer is installed in this world, so its types are registered on their own.
        Engine::Register_Render_Types(Runner); // the sprite assets
        Register_Ui_Types(Runner.Get_Types());
        // The reference portrait phone: one layout unit per pixel.
        auto* canvas = Canvas_Object->Get_Component<Engine::Canvas>();
        // Replaces the constant pixel size that Make_Canvas set. At 1080 x 1920 the window equals
        // the reference, so the scale is 1.
        canvas->Scale_Mode = Engine::e_Canvas_Scale_Mode::Scale_With_Screen_Size;
        canvas->Reference_Resolution = {1080, 1920};
        canvas->Match_Width_Or_Height = 0.5f;
    }
    // A missing template is reported by name but does not stop the test; the caller asserts on the
    // returned pointer before using it.
    Engine::Scene_Object* Instantiate(const char* name) {
        auto made = Library.Get_Template(name);
        EXPECT_NE(made, nullptr) << name;
        return made ? made->Instantiate(*Canvas_Object) : nullptr;
    }
    // Reports a missing path by name and still returns null. The root itself must not be null.
    Engine::Scene_Object* Find(Engine::Scene_Object* root, const char* path) {
        Engine::Scene_Object* found = root->Find_Path(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    static glm::vec2 Center_Of(Engine::Scene_Object& object) {
        return object.Get_Component<Engine::Rect_Layout>()->Get_Screen_Rect().Center();
    }
    // A press and release in the middle of the object, as a finger would make them.
    void Tap(Engine::Scene_Object& object) {
        // Taken once, so the release lands where the press did even if the press moved the object
        // or hid it. Press and Release each run a frame, so a tap takes two frames, 0.1 s.
        const glm::vec2 at = Center_Of(object);
        Press(at);
        Release(at);
    }
    // Whether the whole of the object lies on the window.
    bool On_Screen(Engine::Scene_Object& object) const {
        const Engine::Ui_Rect rect = object.Get_Component<Engine::Rect_Layout>()->Get_Screen_Rect();
        const glm::vec2 window = Ui.Get_Screen_Size();
        // Touching the edge counts as inside: a rect from (0, 0) to (1080, 1920) passes. An empty
        // rect would satisfy the four bounds too, so the size is checked as well.
        return rect.Min.x >= 0 && rect.Min.y >= 0 && rect.Max.x <= window.x && rect.Max.y <= window.y &&
               rect.Width() > 0 && rect.Height() > 0;
    }
};
// GoogleTest builds a new world for each test, and the base's destructor clears the registry after
// it.
struct Templates : ::testing::Test, Template_World {};

TEST_F(Templates, Home_Screen_Play_Button_Invokes_The_Play_Callback) {
    Engine::Scene_Object* root = Instantiate("Home_Screen");
    ASSERT_NE(root, nullptr);
    auto* home = root->Get_Component<Home_Screen>();
    ASSERT_NE(home, nullptr);
    int plays = 0;
    home->Show([&] { ++plays; });
    Engine::Scene_Object* play = Find(root, "Play_Button");
    ASSERT_NE(play, nullptr);
    // Checked before the tap, so that a button laid out beyond the window is reported as such and
    // not just as a missing press.
    EXPECT_TRUE(On_Screen(*play));
    Tap(*play);
    EXPECT_EQ(plays, 1);
    Tap(*Find(root, "Title_Group/Title")); // the title takes no touches
    EXPECT_EQ(plays, 1);
}

TEST_F(Templates, Level_Completed_Next_Button_Invokes_The_Next_Callback) {
    Engine::Scene_Object* root = Instantiate("Level_Completed_Screen");
    ASSERT_NE(root, nullptr);
    auto* screen = root->Get_Component<Level_Completed_Screen>();
    ASSERT_NE(screen, nullptr);
    int nexts = 0;
    screen->Show([&] { ++nexts; });
    Engine::Scene_Object* next = Find(root, "Next_Button");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(On_Screen(*next));
    Tap(*next);
    EXPECT_EQ(nexts, 1);
    Tap(*Find(root, "Card")); // the card is not a button
    EXPECT_EQ(nexts, 1);
}

TEST_F(Templates, Game_Screen_Wires_Its_Six_Buttons_Its_Bar_And_Its_Coin_Text) {
    Engine::Scene_Object* root = Instantiate("Game_Screen");
    ASSERT_NE(root, nullptr);
    auto* hud = root->Get_Component<Game_Screen>();
    ASSERT_NE(hud, nullptr);
    // Fatal checks, because the lines below reach through these references.
    ASSERT_TRUE(hud->Coins_Indicator);
    ASSERT_TRUE(hud->Progress_Bar);
    ASSERT_TRUE(hud->Progress_Bar->Progress_Fill);
    EXPECT_FALSE(hud->Progress_Bar->Get_Object().Is_Active_Self()) << "the bar starts hidden";
    EXPECT_FALSE(hud->Coins_Indicator->Raycast_Target);

    // Pairs a button's field with the operation that shows it, as pointers to members, so that one
    // loop can put all six through the same checks.
    struct Button {
        Engine::Ref<Engine::Scene_Object> Game_Screen::*Field;
        void (Game_Screen::*Show)(Callback);
    };
    const Button buttons[] = {{&Game_Screen::Rotate_Button, &Game_Screen::Show_Rotate_Button},
                              {&Game_Screen::Flow_Button, &Game_Screen::Show_Flow_Button},
                              {&Game_Screen::Next_Button, &Game_Screen::Show_Next_Button},
                              {&Game_Screen::Sprinkle_Button, &Game_Screen::Show_Sprinkle_Button},
                              {&Game_Screen::Dip_Button, &Game_Screen::Show_Dip_Button},
                              {&Game_Screen::Pop_Button, &Game_Screen::Show_Pop_Button}};
    for (const Button& b : buttons) {
        // The parentheses are needed: `.Get()` binds tighter than `->*`.
        Engine::Scene_Object* object = (hud->*b.Field).Get();
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->Is_Active_Self()) << object->Name << " starts hidden";
        // A new counter for each button, so a count of 1 means this button's own callback ran
        // exactly once.
        int presses = 0;
        (hud->*b.Show)([&] { ++presses; });
        EXPECT_TRUE(On_Screen(*object)) << object->Name;
        Tap(*object);
        EXPECT_EQ(presses, 1) << object->Name;
        // This also keeps the loop sound: with each button hidden after its turn, the next tap
        // cannot land on an earlier one.
        EXPECT_FALSE(object->Is_Active_Self()) << object->Name << " hides after its press";
    }
    // The balloon step shows dip and pop together: each press reaches its own button.
    int dips = 0, pops = 0;
    // New callbacks are needed, since those given in the loop refer to a counter that went out of
    // scope.
    hud->Show_Dip_Button([&] { ++dips; });
    hud->Show_Pop_Button([&] { ++pops; });
    Tap(*hud->Pop_Button);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(dips, 0);
    // Pressing one button must leave the other shown, or the next tap would have nothing to hit.
    EXPECT_TRUE(hud->Dip_Button->Is_Active_Self());
    Tap(*hud->Dip_Button);
    EXPECT_EQ(dips, 1);
}

TEST_F(Templates, Hud_Decorations_And_Hints_Leave_Touches_To_The_Surface_Beneath) {
    Engine::Scene_Object* hud = Instantiate("Game_Screen");
    Engine::Scene_Object* hints_root = Instantiate("Tutorial_Elements");
    ASSERT_TRUE(hud && hints_root);
    auto* hints = hints_root->Get_Component<Tutorial_Elements>();
    ASSERT_TRUE(hints && hints->Swipe_Freely && hints->Drag_Drop);
    EXPECT_FALSE(hints->Swipe_Freely->Is_Active_Self());
    EXPECT_FALSE(hints->Drag_Drop->Is_Active_Self());
    // The bar and the hints start hidden and are shown first; otherwise the raycasts below could
    // find nothing merely because the objects are inactive.
    hud->Get_Component<Game_Screen>()->Progress_Bar->Show();
    hints->Show_Swipe_Freely();
    hints->Show_Drag_Drop();
    for (Engine::Scene_Object* object : {Find(hud, "Coins_Panel"), Find(hud, "Progress_Bar"),
                                         hints->Swipe_Freely.Get(), hints->Drag_Drop.Get()}) {
        EXPECT_TRUE(On_Screen(*object)) << object->Name;
        // This world has no touch surface, so an element that ignores touches leaves the ray with
        // no hit at all. Only the centre of each is probed.
        EXPECT_EQ(Ui.Raycast(Center_Of(*object)), nullptr) << object->Name;
    }
}

TEST_F(Templates, Loading_Screen_Starts_Opaque_And_Blocking_Then_Lets_Touches_Through) {
    Engine::Scene_Object* root = Instantiate("Loading_Screen");
    ASSERT_NE(root, nullptr);
    auto* screen = root->Get_Component<Loading_Screen>();
    ASSERT_NE(screen, nullptr);
    // 0.25 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(screen->Fade_Duration, 0.25f);
    ASSERT_NE(screen->Fade_Image(), nullptr);
    EXPECT_EQ(screen->Fade_Image()->Get_Alpha(), 1.0f);
    // The fade image itself must be the hit, which shows that it lies over whatever else the
    // screen holds at that point.
    EXPECT_EQ(Ui.Raycast({300, 300}), screen->Fade_Image());
    screen->Hide();
    // At 0.05 s a frame this is about six frames, one more than the 0.25 s fade needs.
    Runner.Run_For(0.3);
    // An exact comparison: the fade has to end on 0, not just close to it.
    EXPECT_EQ(screen->Fade_Image()->Get_Alpha(), 0.0f);
    EXPECT_EQ(Ui.Raycast({300, 300}), nullptr);
}

} // namespace
