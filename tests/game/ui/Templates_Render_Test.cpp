// The screens drawn for real in the headless portrait window (540 x 960): their pictures are written
// to the build folder (ui_screens/*.png) for review, and a few colours are checked where they must be.
#include "engine/content/Content_Library.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "engine/ui/Ui_Text.h"
#include "game/app/Game_Control.h"
#include "game/base/Tazu.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/Ui_Types.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Frosting;

namespace {

// SetUp hooks a window capture into the frame, the tests call Run_Frame, and Save and At_Center_Of
// then read the Picture it left. Picture has no content until the first frame has run.
struct Screen_Render : ::testing::Test {
    // Each Run_Frame advances the same 1/60 s however long the drawing took, so the pictures do
    // not depend on the machine's speed.
    Engine::Runtime Runner{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Gl = nullptr;
    Engine::Scene_Object* Canvas_Object = nullptr;
    Engine::Cpu_Image Picture;

    // A failed ASSERT here makes GoogleTest skip the test body, so the tests use Gl and
    // Canvas_Object without checking them again.
    void SetUp() override {
        Library = &Engine::Install_Content(Runner, std::string(FROSTING_SOURCE_DIR) + "/content");
        ASSERT_NE(Engine::Install_Platform(Runner, Engine::Window_Options{.Headless = true}), nullptr);
        Gl = Engine::Install_Renderer(Runner);
        ASSERT_NE(Gl, nullptr);
        Engine::Install_Ui(Runner);
        Register_Ui_Types(Runner.Get_Types());
        Engine::Scene& scene = Runner.Get_Scenes().Create_Scene("Main");
        // A soft backdrop where the 3D scene would be.
        Canvas_Object = scene.Create_Object("Canvas");
        auto* canvas = Canvas_Object->Add_Component<Engine::Canvas>();
        // The 540 x 960 window is half of this on both axes (540 / 1080 = 960 / 1920 = 0.5), so
        // the match weight below favours neither side.
        canvas->Reference_Resolution = {1080, 1920};
        canvas->Match_Width_Or_Height = 0.5f;
        Engine::Scene_Object* backdrop = Canvas_Object->Create_Child("Backdrop");
        backdrop->Add_Component<Engine::Rect_Layout>()->Stretch();
        auto* backdrop_image = backdrop->Add_Component<Engine::Ui_Image>();
        backdrop_image->Tint = {0.99f, 0.93f, 0.95f, 1.0f}; // the main camera's clear colour
        backdrop_image->Raycast_Target = false;
        // Runs within every Run_Frame and replaces Picture with that frame's window. The captured
        // `this` owns Runner, so it is there whenever a frame runs.
        Runner.Add_Hook(
            Engine::e_Frame_Stage::Render, [this] { Picture = Gl->Capture_Window(); }, -1);
    }
    // Hangs the screen under the canvas; null when the library has no such template, which the
    // tests assert on before they go on.
    Engine::Scene_Object* Instantiate(const char* name) {
        auto made = Library->Get_Template(name);
        return made ? made->Instantiate(*Canvas_Object) : nullptr;
    }
    void Save(const char* name) {
        const std::filesystem::path folder = std::filesystem::path(FROSTING_BINARY_DIR) / "ui_screens";
        // Succeeds when the folder is already there, so each test can save without caring which
        // one ran first.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Picture.Write_Png(folder / (std::string(name) + ".png")));
    }
    // The colour drawn at the middle of an element.
    glm::u8vec4 At_Center_Of(Engine::Scene_Object& object) const {
        // The element needs a Rect_Layout and a frame behind it. Screen units are used as picture
        // texels with the fraction cut off: a centre of (270.5, 480.0) reads texel (270, 480).
        const glm::vec2 c = object.Get_Component<Engine::Rect_Layout>()->Get_Screen_Rect().Center();
        return Picture.Get_Texel(static_cast<int>(c.x), static_cast<int>(c.y));
    }
};

// Compares red, green and blue and ignores alpha. With the default tolerance a wanted 0x8f (143)
// accepts 131 to 155. The channels are widened to int so that a difference can go below zero
// before abs.
bool Near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(got[i]) - int(want[i])) > tolerance) return false;
    return true;
}

TEST_F(Screen_Render, Home_Screen) {
    Engine::Scene_Object* home = Instantiate("Home_Screen");
    ASSERT_NE(home, nullptr);
    Runner.Run_Frame();
    Save("Home_Screen");
    EXPECT_TRUE(Near(At_Center_Of(*home->Find_Path("Play_Button/Face/Middle")), {0xff, 0x8f, 0xb4, 255}))
        << "the play button is pink";
}

TEST_F(Screen_Render, Game_Screen_With_Hints) {
    Engine::Scene_Object* hud_object = Instantiate("Game_Screen");
    Engine::Scene_Object* hints_object = Instantiate("Tutorial_Elements");
    ASSERT_TRUE(hud_object && hints_object);
    auto* hud = hud_object->Get_Component<Game_Screen>();
    hud->Progress_Bar->Show();
    hud->Progress_Bar->Set_Progress(0.6f);
    // The registry outlives a single test, so the game control is unlinked here; the coin text is
    // then set by hand.
    Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>());
    hud->Coins_Indicator->Text = "1250";
    // The buttons are only drawn in this test, never pressed, so they need no callback.
    hud->Show_Dip_Button(nullptr);
    hud->Show_Pop_Button(nullptr);
    hints_object->Get_Component<Tutorial_Elements>()->Show_Swipe_Freely();
    Runner.Run_Frame();
    Save("Game_Screen_Balloon");
    // White or pink passes, but not a blend of the two: their greens are 255 and 143, and a green
    // of 199 is 56 away from both.
    EXPECT_TRUE(Near(At_Center_Of(*hud->Pop_Button->Find_Path("Face")), {0xff, 0xff, 0xff, 255}) ||
                Near(At_Center_Of(*hud->Pop_Button->Find_Path("Face")), {0xff, 0x8f, 0xb4, 255}));

    hud->Hide_Dip_Button();
    hud->Hide_Pop_Button();
    hud->Show_Rotate_Button(nullptr);
    hud->Progress_Bar->Set_Progress(1.0f);
    hints_object->Get_Component<Tutorial_Elements>()->Hide_Swipe_Freely();
    Runner.Run_Frame();
    Save("Game_Screen_Rotate");
    // Each name is both the child's path and the picture's file name. The buttons are activated
    // directly, without a callback, and hidden again so that each picture shows one of them.
    for (const char* button : {"Flow_Button", "Next_Button", "Sprinkle_Button"}) {
        hud->Hide_Rotate_Button();
        hud_object->Find_Path(button)->Set_Active(true);
        Runner.Run_Frame();
        Save(button);
        hud_object->Find_Path(button)->Set_Active(false);
    }
}

TEST_F(Screen_Render, Level_Completed_Screen) {
    Engine::Scene_Object* screen = Instantiate("Level_Completed_Screen");
    ASSERT_NE(screen, nullptr);
    Runner.Run_Frame();
    Save("Level_Completed_Screen");
    EXPECT_TRUE(Near(At_Center_Of(*screen->Find_Path("Next_Button/Face/Middle")), {0x7f, 0xdc, 0xbc, 255}));
}

TEST_F(Screen_Render, Loading_Screen) {
    Engine::Scene_Object* screen = Instantiate("Loading_Screen");
    ASSERT_NE(screen, nullptr);
    Runner.Run_Frame();
    Save("Loading_Screen");
    // The middle of the 540 x 960 window. The backdrop's green, 0.93 * 255 = 237, is 26 away from
    // the wanted 211, so a bare backdrop would not pass for the loading screen.
    EXPECT_TRUE(Near(Picture.Get_Texel(270, 480), {0xff, 0xd3, 0xe1, 255}));
}

} // namespace
