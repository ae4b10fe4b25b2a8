// The shipped main scene, content/scenes/Main.json, driven by real taps on its buttons and its touch
// surface, with a test level from tests/game/content/scenes.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/core/Log.h"
#include "engine/particles/Particle_System.h"
#include "engine/render/Render_Target.h"
#include "engine/ui/Rect_Layout.h"
#include "game/app/Main_Game_Control.h"
#include "game/base/Settings.h"
#include "game/play/Game_Elements.h"

#include "game/play/Input_Control.h"
#include "game/ui/Game_Screen.h"
#include <set>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Main_Scene_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Test_Level_Two_Steps"};
    }
    // The centre of a UI object of the main scene, in window pixels.
    glm::vec2 Centre_Of(const std::string& path) const {
        Engine::Scene* main = Runtime->Get_Scenes().Find_Scene("Main");
        Engine::Scene_Object* object = main ? main->Find_Path(path) : nullptr;
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        return layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
    }
    void Tap(glm::vec2 at) {
        Queue_Tap(at);
        Frames(1);
    }
};

TEST_F(Main_Scene_Test, Opens_Without_Errors_And_Fills_The_Registry) {
    Launch();
    Frames(1);
    for (const auto& line : Log.Lines())
        EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
    ASSERT_TRUE(Tazu::Main_Game_Control);
    const Frosting::Main_Game_Control& main = *Tazu::Main_Game_Control;
    EXPECT_TRUE(main.UI_Control && main.Input_Control && main.Audio_Control && main.Section_Control &&
                main.Game_Control && main.Camera_Control && main.Game_Elements && main.Settings &&
                main.Analytics_Control && main.Monetization_Control);
    EXPECT_EQ(Tazu::UI_Control.Get(), main.UI_Control.Get());
    EXPECT_TRUE(Tazu::Game_Elements->Turntable);
    EXPECT_TRUE(Tazu::Game_Elements->Confetti);
    const Frosting::Settings& settings = *Tazu::Settings;
    EXPECT_GE(settings.Paint_Layers.size(), 4u);
    std::set<const Engine::Render_Target*> layers{settings.Guide_Layer.get(),
                                                  settings.Object_Shadow_Layer.get()};
    for (const auto& layer : settings.Paint_Layers)
        layers.insert(layer.get());
    EXPECT_EQ(layers.size(), settings.Paint_Layers.size() + 2) << "every layer is a target of its own";
    EXPECT_EQ(layers.count(nullptr), 0u);
    EXPECT_TRUE(settings.Plate_Paint_Regular && settings.Plate_Paint_Colorful &&
                settings.Paint_Camera_Template);
    EXPECT_NE(settings.Plate_Paint_Regular, settings.Plate_Paint_Colorful);
    EXPECT_EQ(Tazu::Input_Control->Get_Pointer_Down_Listener_Count(), 1u);
    EXPECT_GT(Tazu::UI_Control->Screen_Touch->Get_Height(), 0.0f);
}

// Levels come with the level content; test levels live with the tests.
TEST_F(Main_Scene_Test, The_Shipped_Level_List_Holds_No_Test_Levels) {
    Levels = {};
    Launch();
    Frames(1);
    for (const std::string& level : Tazu::Game_Control->Levels) {
        EXPECT_EQ(level.find("Test"), std::string::npos) << level;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FROSTING_SOURCE_DIR) / "content/scenes" /
                                            (level + ".json")))
            << level;
    }
}

// The loading screen covers the touch surface while it is shown and lets touches through once it hides.
TEST_F(Main_Scene_Test, Touches_Reach_The_Dispatcher_Only_After_The_Loading_Screen_Hides) {
    struct Probe : Frosting::Pointer_Down_Listener {
        int Downs = 0;
        void On_Pointer_Down(glm::vec2) override { ++Downs; }
    } probe;
    Launch();
    Frames(1);
    Tazu::Input_Control->Add_Pointer_Down_Listener(probe);
    Tap({100.0f, 700.0f}); // frame 2: loading
    EXPECT_EQ(probe.Downs, 0);
    Frames(1); // frame 3: the loading screen starts fading out and stops blocking
    Tap({100.0f, 700.0f});
    EXPECT_EQ(probe.Downs, 1);
    Tazu::Input_Control->Remove_Pointer_Down_Listener(probe);
}

TEST_F(Main_Scene_Test, A_Level_Is_Played_Through_By_Taps_On_The_Buttons_And_The_Surface) {
    Launch();
    Frames(1);
    const glm::vec2 play = Centre_Of("Canvas/Home_Screen/Play_Button");
    Tap(play); // during loading: the opaque loading screen takes it
    Frames(1);
    ASSERT_TRUE(Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self());
    Tap(play);
    EXPECT_FALSE(Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self());
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    EXPECT_EQ(Journal, (std::vector<std::string>{"First.create(hidden)", "First.start"}));

    // A HUD button lies above the surface: its press does not reach the step.
    int rotate_presses = 0;
    Tazu::UI_Control->Game_Screen->Show_Rotate_Button([&] { ++rotate_presses; });
    Tap(Centre_Of("Canvas/Game_Screen/Rotate_Button"));
    EXPECT_EQ(rotate_presses, 1);
    EXPECT_EQ(Find_Step("First")->Downs, 0);

    Tap({100.0f, 700.0f});
    Tap({100.0f, 700.0f});
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(Tazu::UI_Control->Level_Completed_Screen->Get_Object().Is_Active_Self());
    Tap(Centre_Of("Canvas/Level_Completed_Screen/Next_Button"));
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 1);
    EXPECT_EQ(Log.Count("Game Data Saved!"), 1);
    EXPECT_TRUE(Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self());
}

// Every completed step gets one sparkle burst over the cake, the last one too; nothing else emits it.
TEST_F(Main_Scene_Test, A_Sparkle_Bursts_Once_For_Each_Completed_Step) {
    Launch();
    Frames(3);
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    const Frosting::Game_Elements& elements = *Tazu::Game_Elements;
    ASSERT_TRUE(elements.Sparkle);
    const Engine::Particle_System& sparkle = *elements.Sparkle;
    ASSERT_GT(elements.Sparkle_Burst, 0);
    EXPECT_EQ(sparkle.Get_Particle_Count(), 0u) << "not on the level's start";
    const auto burst = static_cast<std::size_t>(elements.Sparkle_Burst);

    Tap({100.0f, 700.0f}); // the first step completes
    EXPECT_EQ(sparkle.Get_Particle_Count(), burst);
    Frames(5);
    EXPECT_LE(sparkle.Get_Particle_Count(), burst) << "one burst, no stream";
    Frames(40); // two seconds: the burst has died away
    EXPECT_EQ(sparkle.Get_Particle_Count(), 0u);

    Tap({100.0f, 700.0f}); // the second and last
    EXPECT_FALSE(Playing());
    EXPECT_EQ(sparkle.Get_Particle_Count(), burst);
    Frames(40);
    EXPECT_EQ(sparkle.Get_Particle_Count(), 0u) << "the level-completed screen adds none";
}

// The main scene's links without which the game would call through an empty reference are checked
// when it loads: a link left out or set to null is one error line naming file, object and field, and no
// scene is made.
TEST_F(Main_Scene_Test, A_Missing_Or_Null_Link_Fails_The_Load_With_The_Field_Named) {
    struct Case {
        const char* Line_In_File;
        const char* Replacement;
        const char* Error;
    };
    const Case cases[] = {
        {"\"Game_Control\": \"Game_Control\",", "",
         "content/scenes/Main.json: object \"Main_Game_Control\": component Main_Game_Control: field "
         "\"Game_Control\" is required"},
        {"\"Input_Control\": \"Input_Control\",", "\"Input_Control\": null,",
         "content/scenes/Main.json: object \"Main_Game_Control\": component Main_Game_Control: field "
         "\"Input_Control\": is required and must not be null"},
        {"\"Home_Section\": \"Section_Control/Home_Section\",", "",
         "content/scenes/Main.json: object \"Section_Control\": component Section_Control: field "
         "\"Home_Section\" is required"},
        {"\"Game_Screen\": \"Canvas/Game_Screen\",", "",
         "content/scenes/Main.json: object \"Canvas\": component UI_Control: field \"Game_Screen\" is "
         "required"},
    };
    Launch(); // the game's types and services, to build the scene with
    Engine::Content_Library* content = Runtime->Find_Service<Engine::Content_Library>();
    ASSERT_NE(content, nullptr);
    const auto root = std::filesystem::path(FROSTING_SOURCE_DIR) / "content";
    std::string text, error;
    ASSERT_TRUE(Engine::Read_Content_File(root / "scenes/Main.json", text, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line_In_File);
        const std::size_t at = text.find(c.Line_In_File);
        ASSERT_NE(at, std::string::npos) << "the shipped main scene changed; update the case";
        std::string broken = text;
        broken.replace(at, std::string(c.Line_In_File).size(), c.Replacement);

        Log.Clear();
        Engine::Scene scene(*Runtime, "Broken_Main");
        EXPECT_FALSE(content->Load_Scene_Text(scene, broken, "content/scenes/Main.json"));
        ASSERT_EQ(Log.Lines().size(), 1u);
        EXPECT_EQ(Log.Lines()[0].Text, c.Error);
    }
}

// A game with no level to play is an error at load, not a silent run.
TEST_F(Main_Scene_Test, An_Empty_Level_List_Fails_The_Load) {
    Launch();
    Engine::Content_Library* content = Runtime->Find_Service<Engine::Content_Library>();
    ASSERT_NE(content, nullptr);
    std::string text, error;
    ASSERT_TRUE(Engine::Read_Content_File(
        std::filesystem::path(FROSTING_SOURCE_DIR) / "content/scenes/Main.json", text, error));
    const std::size_t from = text.find("\"Levels\": [");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = text.find(']', from);
    text.replace(from, to + 1 - from, "\"Levels\": []");
    Log.Clear();
    Engine::Scene scene(*Runtime, "Empty_Main");
    EXPECT_FALSE(content->Load_Scene_Text(scene, text, "content/scenes/Main.json"));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Text,
              "content/scenes/Main.json: object \"Game_Control\": component Game_Control: "
              "field \"Levels\": needs at least one level scene");
}

} // namespace
} // namespace Frosting_Test
