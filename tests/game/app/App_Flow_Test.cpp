// The app flow from a cold start through two levels, checked after the exact frames at which each
// transition is due (fixed 0.05 s frames: the loader's 0.1 s is two frames, the 0.25 s fade five).
#include "tests/game/support/Frame_Fixture.h"

#include "engine/audio/Audio_Service.h"
#include "engine/haptics/Haptics_Service.h"
#include "engine/particles/Particle_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Text.h"
#include "game/app/Main_Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Message_Toast.h"

#include <algorithm>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct App_Flow_Test : Frame_Fixture {
    bool Shown(const Engine::Component* screen) const {
        return screen && screen->Get_Object().Is_Active_Self();
    }
    bool Home_Shown() const { return Shown(Tazu::UI_Control->Home_Screen.Get()); }
    bool Hud_Shown() const { return Shown(Tazu::UI_Control->Game_Screen.Get()); }
    bool Completed_Shown() const { return Shown(Tazu::UI_Control->Level_Completed_Screen.Get()); }
    Engine::Ui_Image* Fade_Image() const { return Tazu::UI_Control->Loading_Screen->Fade_Image(); }
    bool Input_On() const { return Tazu::Input_Control->Input_Enabled; }
    Engine::Camera* View() const { return Tazu::Camera_Control->Get_Cur_Camera(); }
    int Played(const std::string& clip) const {
        const auto& played = Runtime->Find_Service<Engine::Audio_Service>()->Get_Played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(),
                          [&](const Engine::Sound_Record& r) { return r.Clip_Name == clip; }));
    }
    int Pulses(Engine::e_Haptic_Kind kind) const {
        const auto& recorded = Runtime->Find_Service<Engine::Haptics_Service>()->Get_Recorded();
        return static_cast<int>(
            std::count_if(recorded.begin(), recorded.end(),
                          [&](const Engine::Haptic_Record& r) { return r.Kind == kind; }));
    }
};

TEST_F(App_Flow_Test, Rows_1_To_8_Happen_At_Their_Frames) {
    Levels = {"Level_A", "Level_B"};
    Add_Level("Level_A", {"A1", "A2"});
    Add_Level("Level_B", {"B1"});
    Launch();

    // Rows 1-2, frame 1: the main scene opens, the registry is filled, the loader runs.
    Frames(1);
    ASSERT_TRUE(Tazu::Main_Game_Control && Tazu::Game_Control && Tazu::Input_Control && Tazu::UI_Control &&
                Tazu::Section_Control && Tazu::Camera_Control && Tazu::Audio_Control &&
                Tazu::Analytics_Control && Tazu::Monetization_Control && Tazu::Settings &&
                Tazu::Game_Elements);
    EXPECT_FALSE(Tazu::Level_Control);
    EXPECT_EQ(Tazu::Input_Control->Get_Pointer_Down_Listener_Count(), 1u);
    EXPECT_EQ(Tazu::Input_Control->Get_Pointer_Up_Listener_Count(), 1u);
    EXPECT_EQ(Tazu::Input_Control->Get_Drag_Listener_Count(), 1u);
    EXPECT_EQ(Log.Count("Game data invalid!"), 1);
    EXPECT_FLOAT_EQ(Fade_Image()->Get_Alpha(), 1.0f);
    EXPECT_TRUE(Fade_Image()->Raycast_Target);
    EXPECT_FALSE(Home_Shown());

    // Row 3: 0.1 s after the first frame (frame 3) the fade-out and the home section begin.
    Frames(1);
    EXPECT_FALSE(Home_Shown());
    EXPECT_EQ(View(), nullptr);
    Frames(1);
    EXPECT_TRUE(Home_Shown());
    EXPECT_EQ(View(), Tazu::Camera_Control->Home_Camera.Get());
    EXPECT_FALSE(Fade_Image()->Raycast_Target);
    Frames(4); // frame 7: still fading
    EXPECT_GT(Fade_Image()->Get_Alpha(), 0.0f);
    Frames(1); // frame 8: 0.25 s after frame 3
    EXPECT_FLOAT_EQ(Fade_Image()->Get_Alpha(), 0.0f);

    // Row 4: a play press at the end of frame 10 hides home and disables input at once.
    Frames(2);
    ASSERT_EQ(Frame_Count(), 10u);
    Press_Play();
    EXPECT_FALSE(Home_Shown());
    EXPECT_FALSE(Input_On());

    // Row 5: the level scene is requested 0.25 s later, in frame 15.
    Frames(4);
    EXPECT_EQ(Tazu::Game_Control->Current_Scene_Name, "");
    Frames(1);
    EXPECT_EQ(Tazu::Game_Control->Current_Scene_Name, "Level_A");
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Runtime->Get_Scenes().Find_Scene("Level_A"), nullptr);

    // Row 6, frame 16: loaded, linked, first step started with bell and pulse, then playable.
    Frames(1);
    ASSERT_TRUE(Tazu::Level_Control);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(Input_On());
    EXPECT_TRUE(Hud_Shown());
    EXPECT_EQ(View(), Tazu::Camera_Control->Game_Camera.Get());
    EXPECT_EQ(Played("Bell"), 1);
    EXPECT_EQ(Pulses(Engine::e_Haptic_Kind::Medium_Impact), 1);
    EXPECT_EQ(Journal, (std::vector<std::string>{"A1.create(hidden)", "A2.create(hidden)", "A1.start"}));

    // Row 7: the last step ends.
    Queue_Tap({270.0f, 480.0f});
    Frames(1);
    EXPECT_TRUE(Playing()); // A2 is current now
    EXPECT_EQ(Played("Confetti"), 0);
    EXPECT_EQ(Tazu::Game_Elements->Confetti->Get_Particle_Count(), 0u);
    Queue_Tap({270.0f, 480.0f});
    Frames(1);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Input_On());
    EXPECT_FALSE(Hud_Shown());
    EXPECT_TRUE(Completed_Shown());
    EXPECT_EQ(Played("Confetti"), 1);
    EXPECT_EQ(Tazu::Game_Elements->Confetti->Get_Particle_Count(),
              static_cast<std::size_t>(Frosting::Game_Elements::Confetti_Burst));
    EXPECT_EQ(Played("Cheers"), 1);
    EXPECT_EQ(Pulses(Engine::e_Haptic_Kind::Success), 1);
    EXPECT_EQ(View(), Tazu::Camera_Control->Game_Camera.Get()); // the game view stays

    // Row 8: next raises and saves the index and goes home; the played level stays loaded.
    Press_Next();
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 1);
    EXPECT_EQ(Log.Count("Game Data Saved!"), 1);
    EXPECT_FALSE(Completed_Shown());
    EXPECT_TRUE(Home_Shown());
    EXPECT_EQ(View(), Tazu::Camera_Control->Home_Camera.Get());
    Engine::Scene* played = Runtime->Get_Scenes().Find_Scene("Level_A");
    EXPECT_NE(played, nullptr);

    // The second pass: the previous level unloads while the next one loads.
    Frames(2);
    Press_Play();
    Frames(5);
    EXPECT_EQ(Tazu::Game_Control->Current_Scene_Name, "Level_B");
    EXPECT_EQ(Runtime->Get_Scenes().Find_Scene("Level_A"), played);
    EXPECT_FALSE(Tazu::Level_Control);
    Frames(1);
    EXPECT_EQ(Runtime->Get_Scenes().Find_Scene("Level_A"), nullptr);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Tazu::Level_Control->Get_Object().Get_Scene().Get_Name(), "Level_B");
}

TEST_F(App_Flow_Test, Pointer_Events_During_Loading_And_Level_Start_Reach_No_Step) {
    Levels = {"Level_A"};
    Add_Level("Level_A", {"A1"});
    Launch();
    Frames(1);
    Queue_Tap({270.0f, 480.0f}); // the opaque loading screen takes it
    Frames(3);
    Press_Play();
    for (int i = 0; i < 5; ++i) { // input disabled until the level is ready
        Queue_Tap({270.0f, 480.0f});
        Frames(1);
    }
    Frames(1);
    ASSERT_TRUE(Playing());
    ASSERT_NE(Find_Step("A1"), nullptr);
    EXPECT_EQ(Find_Step("A1")->Downs, 0);
    Queue_Tap({270.0f, 480.0f});
    Frames(1);
    EXPECT_EQ(Find_Step("A1")->Downs, 1);
}

// The level start waits as long as the loading screen's fade, taken as the duration stands at the press.
TEST_F(App_Flow_Test, The_Level_Start_Waits_The_Fade_Duration_Of_The_Moment_Of_The_Press) {
    struct Case {
        float Duration;
        int Frames; // from the press to the frame the level scene is requested in
    };
    for (const Case& c : {Case{0.5f, 10}, Case{0.1f, 2}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.Duration);
        Levels = {"Level_A"};
        Add_Level("Level_A");
        Launch();
        Frames(10); // home, the loader's fade over
        Frosting::Loading_Screen& loading = *Tazu::UI_Control->Loading_Screen;
        loading.Fade_Duration = c.Duration;
        Press_Play();
        loading.Fade_Duration = 2.0f; // the wait has begun: a later change does not move it
        EXPECT_EQ(Run_Until([&] { return !Tazu::Game_Control->Current_Scene_Name.empty(); }), c.Frames);
    }
}

// What only the previous level held is released once that level has unloaded, while the next one loads.
TEST_F(App_Flow_Test, Unused_Assets_Are_Released_After_The_Previous_Level_Has_Unloaded) {
    Levels = {"Level_A", "Level_B"};
    Add_Level("Level_A");
    Add_Level("Level_B");
    Launch();
    std::vector<bool> a_loaded_at_release;
    Runtime->Get_Scenes().Set_Asset_Releaser(
        [&] { a_loaded_at_release.push_back(Runtime->Get_Scenes().Find_Scene("Level_A") != nullptr); });
    Frames(3);
    Play_Level_Through();
    EXPECT_TRUE(a_loaded_at_release.empty()) << "the first level start has nothing to unload";
    Press_Next();
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    Frames(2);
    EXPECT_EQ(a_loaded_at_release, std::vector<bool>{false});
}

// A level that cannot be played (a file that fails to build, no "Level_Control" root, no step) logs why,
// shows a message and returns to the home screen with input on; the level counter stays, and the next
// play press tries again rather than finding the game wedged.
TEST_F(App_Flow_Test, Unplayable_Level_Returns_Home_With_A_Message) {
    struct Case {
        const char* Name;
        std::function<void(Engine::Scene&)> Build; // empty: the file tests/game/content/scenes/<Name>.json,
                                                   // beside the shipped main scene
        const char* Line;
    };
    const Case cases[] = {
        {"No_Root", [](Engine::Scene& scene) { scene.Create_Object("Something_Else"); },
         "content/scenes/No_Root.json: no root object \"Level_Control\" with a Level_Control: the level "
         "cannot be "
         "linked"},
        {"No_Steps", [this](Engine::Scene& scene) { Build_Level(scene, {}); },
         "content/scenes/No_Steps.json: object \"Level_Control/Player/Level_Sections_Group\": has no step to "
         "start"},
        {"Test_Level_Bad_Field", {}, "unknown field \"Plate_Speed\""},
        {"Test_Level_Huge_Rate", {}, "field \"Plate_Rotation_Rate\": must be between -3600 and 3600"},
        {"Test_Level_Bad_Award", {}, "field \"Coin_Award\": must be between 0 and 10000"},
        {"Main",
         {},
         "content/scenes/Main.json: object \"Game_Control\": component Game_Control: field \"Levels\": names "
         "the "
         "main scene \"Main\" as a level"},
        {"No_Such_Level",
         {},
         "content/scenes/Main.json: object \"Game_Control\": component Game_Control: field \"Levels\": level "
         "scene \"No_Such_Level\" could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Use_Main_Content = !c.Build; // the shipped main scene, with its message toast
        Levels = {c.Name};
        if (c.Build) Custom_Scenes[c.Name] = c.Build;
        Editor_Level_Index = 0;
        Launch();
        Frames(3);
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            Log.Clear();
            Press_Play();
            Frames(10);
            EXPECT_TRUE(Log.Contains(c.Line, Engine::e_Log_Level::Error));
            EXPECT_FALSE(Playing());
            EXPECT_TRUE(Input_On());
            EXPECT_FALSE(Hud_Shown());
            EXPECT_TRUE(Home_Shown());
            EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);
            if (const Frosting::Message_Toast* toast = Tazu::UI_Control->Message_Toast.Get()) {
                EXPECT_TRUE(toast->Is_Shown());
                EXPECT_FALSE(toast->Message_Text->Text.empty());
            } else {
                EXPECT_TRUE(c.Build) << "the shipped main scene has no message toast";
            }
        }
    }
}

} // namespace
} // namespace Frosting_Test
