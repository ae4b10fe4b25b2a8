// Running a level's steps: the play order, the hiding of steps until they start, the analytics reports
// around each step's own start and end, and the completion of the level.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/audio/Audio_Service.h"
#include "engine/haptics/Haptics_Service.h"
#include "engine/particles/Particle_System.h"
#include "game/play/Game_Elements.h"
#include "game/play/Plate_Control.h"
#include "game/ui/Game_Screen.h"
#include "tests/game/support/Enable_Probe.h"

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Level_Sequence_Test : Frame_Fixture {
    // Launch, go home, press play and wait until the level is playable.
    void Start(const std::vector<Step_Spec>& steps) {
        Go_Home(steps);
        Play();
    }
    void Go_Home(const std::vector<Step_Spec>& steps) {
        Levels = {"Level"};
        Level_Layouts["Level"] = steps;
        Launch();
        Frames(3);
    }
    void Play() {
        Press_Play();
        ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    }
    // Journals "<label>" when the screen shows, after the feedback given so far; then runs also.
    void Probe(Engine::Component& screen, std::string label, std::function<void()> also = {}) {
        auto* probe = screen.Get_Object().Add_Component<Enable_Probe>();
        probe->On_Enabled = [this, label = std::move(label), also = std::move(also)] {
            Journal_New_Feedback();
            Journal.push_back(label);
            if (also) also();
        };
    }
    void Tap() {
        Queue_Tap({100.0f, 100.0f});
        Frames(1);
    }
};

TEST_F(Level_Sequence_Test, Steps_Play_In_Pre_Order_Inactive_Ones_Included_Each_Hidden_Until_Started) {
    // A, B with D below it, and C whose object is inactive in the scene.
    Start({{"A"}, {"B", true, {{"D"}}}, {"C", false}});
    Frosting::Player_Control& player = *Tazu::Player_Control;
    ASSERT_EQ(player.Get_Level_Sections().size(), 4u);
    EXPECT_EQ(Journal, (std::vector<std::string>{"A.create(hidden)", "B.create(hidden)", "A.start"}));
    EXPECT_FALSE(Find_Step("B")->Get_Object().Is_Active_Self());
    EXPECT_TRUE(Find_Step("A")->Get_Object().Is_Active_Self());
    Journal.clear();
    for (int i = 0; i < 4; ++i)
        Tap();
    EXPECT_EQ(Journal,
              (std::vector<std::string>{
                  "A.down", "A.end", "D.create(hidden)", "B.start", // D is created with B, and hides
                  "B.up", "B.down", "B.end", "D.start",             // the release goes to the new step
                  "D.up", "D.down", "D.end", "C.create(started)", "C.start", // C, first active now, stays
                  "C.up", "C.down", "C.end"}));
    EXPECT_FALSE(Playing());
    // The last step stays current and the index one past the end; the steps stay as they were left.
    EXPECT_EQ(player.Current_Section_Index, 4);
    EXPECT_EQ(player.Current_Level_Section.Get(), Find_Step("C"));
    for (const char* label : {"A", "B", "D", "C"})
        EXPECT_TRUE(Find_Step(label)->Get_Object().Is_Active_In_Hierarchy());
}

TEST_F(Level_Sequence_Test, Analytics_Start_Follows_The_Steps_Own_Start_And_Complete_Precedes_The_Next) {
    Journal_Analytics = true;
    Start({{"A"}, {"B"}});
    Tap();
    Tap();
    Journal_New_Analytics();
    const std::string path = "Level000_Level";
    EXPECT_EQ(Journal, (std::vector<std::string>{"A.create(hidden)", "B.create(hidden)", "A.start",      //
                                                 "analytics.level_started.Tap_Step",                     //
                                                 "analytics.progression_start." + path + ".Tap_Step",    //
                                                 "A.down", "A.end",                                      //
                                                 "analytics.level_complete.Tap_Step",                    //
                                                 "analytics.progression_complete." + path + ".Tap_Step", //
                                                 "B.start",                                              //
                                                 "analytics.level_started.Tap_Step",                     //
                                                 "analytics.progression_start." + path + ".Tap_Step",    //
                                                 "B.up", "B.down", "B.end",                              //
                                                 "analytics.level_complete.Tap_Step",                    //
                                                 "analytics.progression_complete." + path + ".Tap_Step"}));
}

TEST_F(Level_Sequence_Test, A_One_Step_Level_Rings_The_Bell_After_Its_Start_And_Completes_With_Its_End) {
    Start({{"Only"}});
    const auto& played = Runtime->Find_Service<Engine::Audio_Service>()->Get_Played();
    const auto& pulses = Runtime->Find_Service<Engine::Haptics_Service>()->Get_Recorded();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].Clip_Name, "Bell");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].Kind, Engine::e_Haptic_Kind::Medium_Impact);
    Tap();
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Tazu::UI_Control->Level_Completed_Screen->Get_Object().Is_Active_Self());
    std::vector<std::string> clips;
    for (const auto& record : played)
        clips.push_back(record.Clip_Name);
    EXPECT_EQ(clips, (std::vector<std::string>{"Bell", "Confetti", "Cheers"}));
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[1].Kind, Engine::e_Haptic_Kind::Success);
}

// The bell and the pulse come with the first step: after its own start, before the HUD shows the level.
TEST_F(Level_Sequence_Test, The_Bell_And_Medium_Pulse_Follow_The_First_Steps_Start_Before_The_Hud) {
    Journal_Feedback = true;
    Go_Home({{"A"}, {"B"}});
    Probe(*Tazu::UI_Control->Game_Screen, "hud.shown");
    Play();
    EXPECT_EQ(Journal, (std::vector<std::string>{"A.create(hidden)", "B.create(hidden)", "A.start",
                                                 "sound.Bell", "haptic.Medium_Impact", "hud.shown"}));
}

// The player sees the level-completed screen come up with the burst, not after it.
TEST_F(Level_Sequence_Test, Confetti_Sounds_And_Success_Pulse_Follow_The_Level_Completed_Screen) {
    Journal_Feedback = true;
    Go_Home({{"Only"}});
    std::size_t particles_at_show = 1;
    Probe(*Tazu::UI_Control->Level_Completed_Screen, "completed.shown",
          [&] { particles_at_show = Tazu::Game_Elements->Confetti->Get_Particle_Count(); });
    Play();
    Journal_New_Feedback();
    Journal.clear();
    Tap();
    Journal_New_Feedback();
    EXPECT_EQ(Journal, (std::vector<std::string>{"Only.down", "Only.end", "completed.shown", "sound.Confetti",
                                                 "sound.Cheers", "haptic.Success"}));
    EXPECT_EQ(particles_at_show, 0u);
    EXPECT_GT(Tazu::Game_Elements->Confetti->Get_Particle_Count(), 0u);
}

// The plate search passes over inactive objects and what is below them, even when they come first.
TEST_F(Level_Sequence_Test, The_Plate_Is_The_First_Plate_Control_On_An_Active_Object) {
    Levels = {"Level"};
    Frosting::Plate_Control* wanted = nullptr;
    Custom_Scenes["Level"] = [&](Engine::Scene& scene) {
        Build_Level(scene, {{"A"}});
        Engine::Scene_Object& player = *scene.Find_Root("Level_Control")->Find_Child("Player");
        Engine::Scene_Object* off = player.Create_Child("Inactive_Plate");
        off->Add_Component<Frosting::Plate_Control>();
        off->Set_Active(false);
        Engine::Scene_Object* holder = player.Create_Child("Inactive_Holder");
        holder->Create_Child("Plate_Below")->Add_Component<Frosting::Plate_Control>();
        holder->Set_Active(false);
        wanted = player.Create_Child("Active_Plate")->Add_Component<Frosting::Plate_Control>();
        player.Create_Child("Later_Plate")->Add_Component<Frosting::Plate_Control>();
    };
    Launch();
    Frames(3);
    Play();
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(Tazu::Player_Control->Plate_Control.Get(), wanted);
}

// The three gates behind the touch surface: input enabled, Playing, a current step.
TEST_F(Level_Sequence_Test, Pointer_Events_Reach_The_Step_Only_While_Playing) {
    Start({{"A", true}});
    Tap_Step& step = *Find_Step("A");
    step.Complete_On_Down = false;
    Frosting::Game_Control& game = *Tazu::Game_Control;
    const auto send_all = [&] {
        game.On_Pointer_Down({1, 1});
        game.On_Drag({2, 2});
        game.On_Pointer_Up({3, 3});
    };
    send_all();
    EXPECT_EQ(step.Downs + step.Drags + step.Ups, 3);
    game.Level_Failed(); // clears Playing and nothing else
    EXPECT_FALSE(game.Playing);
    send_all();
    EXPECT_EQ(step.Downs + step.Drags + step.Ups, 3);
    EXPECT_TRUE(Tazu::UI_Control->Game_Screen->Get_Object().Is_Active_Self());

    game.Play_Level();
    Tazu::Input_Control->Disable_Input(); // the dispatcher's gate, in front of Game_Control
    Queue_Tap({100.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(step.Downs, 1);
    Tazu::Input_Control->Enable_Input();
    Queue_Tap({100.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(step.Downs, 2);
    EXPECT_EQ(step.Ups, 2);
}

TEST_F(Level_Sequence_Test, Events_For_A_Current_Step_That_No_Longer_Exists_Are_Dropped) {
    Start({{"A"}, {"B"}});
    Find_Step("A")->Get_Object().Destroy();
    Frames(1);
    Journal.clear();
    Tazu::Game_Control->On_Pointer_Down({1, 1});
    Tazu::Game_Control->On_Drag({1, 1});
    Tazu::Game_Control->On_Pointer_Up({1, 1});
    EXPECT_TRUE(Journal.empty());
    EXPECT_TRUE(Tazu::Player_Control->Current_Level_Section.Is_Dangling());
}

} // namespace
} // namespace Frosting_Test
