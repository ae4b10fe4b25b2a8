/*
 * Checks the audio controller through the records that the audio and haptics services keep, with
 * no sound device opened and no haptic device used. The fixture builds a runtime, both services, a
 * scene and one controller whose sources sit on child objects. Tests call the controller, run
 * fixed 0.01 s frames where timing matters, and compare the recorded plays, stops and pulses.
 * Records pile up within a test until cleared, so several tests clear them or subtract an earlier
 * count.
 */
#include "game/services/Audio_Control.h"

#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Source.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics_Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Frosting;

namespace {

// Pairs a source field with its clip through a pointer to member, so that one loop can fill the
// controller's fields and a further source needs just another row.
struct Source_Case {
    Engine::Ref<Engine::Audio_Source> Audio_Control::*Field;
    const char* Clip;
};

// The controller's sources with the generated clips the main scene gives them.
const Source_Case Sources[] = {
    {&Audio_Control::Bell, "Bell"},
    {&Audio_Control::Button_Click, "Click"},
    {&Audio_Control::Confetti, "Confetti"},
    {&Audio_Control::Cheers, "Cheers"},
    {&Audio_Control::Pop, "Pop"},
    {&Audio_Control::Blob, "Chocolate_Blob"},
    {&Audio_Control::Ball_Explode, "Balloon_Burst"},
    {&Audio_Control::Sauce, "Sauce_Loop"},
    {&Audio_Control::Powder, "Powder_Loop"},
    {&Audio_Control::Sprinkle, "Sprinkle_Rattle"},
    {&Audio_Control::Squish, "Squish"},
};

// Members initialise in declaration order and lean on earlier ones: the services and Main need
// Run, and Make_Control needs Main. Keep Control after them.
struct Audio_Scene : ::testing::Test {
    static constexpr float Frame = 0.01f;
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Audio_Service& Audio = Engine::Install_Audio(Run, FROSTING_CLIP_DIR, {.Open_Device = false});
    Engine::Haptics_Service& Haptics = Engine::Install_Haptics(Run, {.Use_Devices = false});
    Engine::Scene& Main = Run.Get_Scenes().Create_Scene("Main");
    Audio_Control* Control = Make_Control();

    Audio_Control* Make_Control() {
        Engine::Scene_Object* object = Main.Create_Object("Audio_Control");
        auto* control = object->Add_Component<Audio_Control>();
        for (const Source_Case& s : Sources) {
            auto* source = object->Create_Child(s.Clip)->Add_Component<Engine::Audio_Source>();
            source->Clip = s.Clip;
            // In the table only Sauce_Loop and Powder_Loop end this way, so the two pours loop and
            // the other clips do not.
            source->Loop = std::string(s.Clip).ends_with("_Loop");
            control->*s.Field = source;
        }
        return control;
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& record : Audio.Get_Played())
            names.push_back(record.Clip_Name);
        return names;
    }
    std::vector<std::string> Stopped() const {
        std::vector<std::string> names;
        for (const auto& record : Audio.Get_Stopped())
            names.push_back(record.Clip_Name);
        return names;
    }
    int Pulses(Engine::e_Haptic_Kind kind) const {
        int count = 0;
        for (const auto& record : Haptics.Get_Recorded())
            if (record.Kind == kind) ++count;
        return count;
    }
    int Medium_Pulses() const { return Pulses(Engine::e_Haptic_Kind::Medium_Impact); }
    int Squishes() const {
        int count = 0;
        for (const auto& record : Audio.Get_Played())
            if (record.Clip_Name == "Squish") ++count;
        return count;
    }
};

TEST_F(Audio_Scene, Each_Play_Operation_Plays_Its_Own_Source) {
    const std::pair<void (Audio_Control::*)(), const char*> plays[] = {
        {&Audio_Control::Play_Bell, "Bell"},
        {&Audio_Control::Play_Button_Click, "Click"},
        {&Audio_Control::Play_Confetti, "Confetti"},
        {&Audio_Control::Play_Cheers, "Cheers"},
        {&Audio_Control::Play_Pop, "Pop"},
        {&Audio_Control::Play_Blob, "Chocolate_Blob"},
        {&Audio_Control::Play_Ball_Explode, "Balloon_Burst"},
        {&Audio_Control::Play_Sprinkle, "Sprinkle_Rattle"},
        {&Audio_Control::Play_Sauce, "Sauce_Loop"},
        {&Audio_Control::Play_Powder, "Powder_Loop"},
    };
    for (const auto& [play, clip] : plays) {
        Audio.Clear_Records();
        (Control->*play)();
        EXPECT_EQ(Played(), std::vector<std::string>{clip});
        EXPECT_TRUE(Stopped().empty()) << clip;
    }
    // The loop never clears the haptics records, so this one check covers all ten plays.
    EXPECT_TRUE(Haptics.Get_Recorded().empty()) << "sounds give no pulses of their own";
}

TEST_F(Audio_Scene, Pours_Start_And_Stop_Their_Loops_And_A_Silent_Stop_Is_Harmless) {
    Control->Stop_Sauce();
    Control->Stop_Powder();
    EXPECT_TRUE(Stopped().empty());
    Control->Play_Sauce();
    Control->Play_Powder();
    Run.Run_For(1.0);
    EXPECT_TRUE(Control->Sauce->Is_Playing()) << "a pour of any length keeps sounding";
    Control->Stop_Sauce();
    EXPECT_EQ(Stopped(), std::vector<std::string>{"Sauce_Loop"});
    EXPECT_TRUE(Control->Powder->Is_Playing());
    Control->Stop_Powder();
    // The second stop finds the loop already silent and must not add another Powder_Loop to the
    // list below.
    Control->Stop_Powder();
    EXPECT_EQ(Stopped(), (std::vector<std::string>{"Sauce_Loop", "Powder_Loop"}));
}

TEST_F(Audio_Scene, Unset_Or_Destroyed_Sources_Are_Skipped) {
    // Two ways to lack a source are tried: a reference that is reset, and one whose object was
    // destroyed with a frame run since.
    Control->Bell.Reset();
    Control->Play_Bell();
    Control->Pop->Get_Object().Destroy();
    Run.Run_Frame();
    Control->Play_Pop();
    // Cheers comes last to show that the controller still plays its other sources after the two
    // skips.
    Control->Play_Cheers();
    EXPECT_EQ(Played(), std::vector<std::string>{"Cheers"});
}

TEST_F(Audio_Scene, Each_Haptic_Operation_Asks_For_Its_Pulse_Kind) {
    const std::pair<void (Audio_Control::*)(), Engine::e_Haptic_Kind> pulses[] = {
        {&Audio_Control::Play_Haptic_Heavy, Engine::e_Haptic_Kind::Heavy_Impact},
        {&Audio_Control::Play_Haptic_Medium, Engine::e_Haptic_Kind::Medium_Impact},
        {&Audio_Control::Play_Haptic_Success, Engine::e_Haptic_Kind::Success},
        {&Audio_Control::Play_Haptic_Failure, Engine::e_Haptic_Kind::Failure},
    };
    for (const auto& [play, kind] : pulses) {
        Haptics.Clear_Records();
        (Control->*play)();
        // A wrong count ends the test here, since the next line reads element 0.
        ASSERT_EQ(Haptics.Get_Recorded().size(), 1u);
        EXPECT_EQ(Haptics.Get_Recorded()[0].Kind, kind);
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(Audio_Scene, Continuous_Haptic_Pulses_At_Once_Then_Every_012_Seconds_Until_Stopped) {
    EXPECT_FALSE(Control->Haptic_Continuous_Active);
    Control->Play_Haptic_Continuous();
    EXPECT_TRUE(Control->Haptic_Continuous_Active);
    EXPECT_EQ(Medium_Pulses(), 1) << "the first pulse comes before any wait";
    Run.Run_For(0.55); // further pulses near 0.12, 0.24, 0.36 and 0.48 s
    // One pulse at once plus four beats. Even with every beat a frame late the fourth falls by
    // 0.52 s, and a fifth cannot come before 0.60 s, so 0.55 s gives a firm count.
    EXPECT_EQ(Medium_Pulses(), 5);
    Control->Stop_Haptic_Continuous();
    EXPECT_FALSE(Control->Haptic_Continuous_Active);
    Run.Run_For(1.0);
    EXPECT_EQ(Medium_Pulses(), 5) << "no pulse after the stop";
}

TEST_F(Audio_Scene, Pulses_Keep_Their_Rate_Over_A_Long_Pour) {
    Control->Play_Haptic_Continuous();
    Run.Run_For(6.0);
    Control->Stop_Haptic_Continuous();
    // One every 0.12 s at best; a wait resumes in the first frame at or past its time, so each beat may
    // come one 0.01 s frame late.
    EXPECT_LE(Medium_Pulses(), 1 + static_cast<int>(6.0 / 0.12));
    // After truncation 6.0 / 0.12 gives 50 and 6.0 / 0.13 gives 46, so 47 to 51 pulses pass, the
    // immediate first one included.
    EXPECT_GE(Medium_Pulses(), 1 + static_cast<int>(6.0 / 0.13));
    const auto& recorded = Haptics.Get_Recorded();
    for (std::size_t i = 1; i < recorded.size(); ++i)
        EXPECT_GE(recorded[i].Time - recorded[i - 1].Time, 0.12 - 1e-6) << i;
}

TEST_F(Audio_Scene, Stop_Without_A_Running_Haptic_Changes_Nothing) {
    Control->Stop_Haptic_Continuous();
    Run.Run_For(0.5);
    EXPECT_FALSE(Control->Haptic_Continuous_Active);
    EXPECT_TRUE(Haptics.Get_Recorded().empty());
}

TEST_F(Audio_Scene, Each_Start_Runs_Its_Own_Routine_Until_The_Flag_Is_Next_Cleared) {
    Control->Play_Haptic_Continuous();
    Run.Run_For(0.05);
    Control->Play_Haptic_Continuous(); // a second one while the first runs
    EXPECT_EQ(Medium_Pulses(), 2);
    Run.Run_For(0.5); // both beat: about 2 x 4 more
    const int two_routines = Medium_Pulses() - 2;
    // From 0.05 to 0.55 s the first routine beats near 0.12, 0.24, 0.36 and 0.48 s and the second
    // near 0.17, 0.29, 0.41 and 0.53 s. That makes 8, but late frames can push the last beat past
    // the end, hence the slack.
    EXPECT_GE(two_routines, 7);
    EXPECT_LE(two_routines, 9);
    Control->Stop_Haptic_Continuous();
    Run.Run_For(0.5);
    const int after_stop = Medium_Pulses();
    EXPECT_EQ(after_stop, 2 + two_routines) << "one stop ends both";

    // A restart within 0.12 s of a stop: the old routine has not woken yet, finds the flag set again
    // and goes on beside the new one.
    Control->Play_Haptic_Continuous();
    Run.Run_For(0.03);
    Control->Stop_Haptic_Continuous();
    Control->Play_Haptic_Continuous();
    Run.Run_For(1.2);
    Control->Stop_Haptic_Continuous();
    const int pulses = Medium_Pulses() - after_stop;
    // The two starts give 2 immediate pulses. In 1.2 s a routine beats 10 times at best and 9
    // times when every beat is a frame late, so two routines give 20 to 22 in all. A lone routine
    // would bring the total to 12 at most.
    EXPECT_GE(pulses, 2 + 2 * 9) << "two routines beat through the 1.2 s";
    EXPECT_LE(pulses, 2 + 2 * 10);
}

TEST_F(Audio_Scene, The_Continuous_Routine_Ends_With_Its_Object) {
    Control->Play_Haptic_Continuous();
    Control->Get_Object().Destroy();
    Run.Run_Frame();
    // Counted after the frame that follows the destruction, so a pulse within that frame would not
    // matter. The 0.5 s that follow would hold about four beats.
    const int pulses = Medium_Pulses();
    Run.Run_For(0.5);
    EXPECT_EQ(Medium_Pulses(), pulses);
}

// Icing says it flows every frame; the squish and its tick come at once and then no more than one per
// Squish_Interval, on the fixed frame step.
TEST_F(Audio_Scene, A_Squish_And_Its_Tick_Come_At_Most_Once_Per_Interval_However_Often_Asked) {
    Control->Squish_Interval = 0.18f;
    std::vector<double> times;
    for (int frame = 0; frame < 100; ++frame) { // 1 s of 0.01 s frames, asked every frame
        // A grown record count marks a squish, and its time is noted before the frame moves the
        // clock on.
        const std::size_t before = Audio.Get_Played().size();
        Control->Play_Squish();
        Control->Play_Squish(); // twice in one frame counts once
        if (Audio.Get_Played().size() > before) times.push_back(Run.Get_Time().Game_Time);
        Run.Run_Frame();
    }
    // The 100 frames begin at 0 to 0.99 s, so the next squish, due at 1.08 s, is out of reach.
    ASSERT_EQ(times.size(), 6u) << "at 0, 0.18, 0.36, 0.54, 0.72 and 0.90 s";
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.18, 1e-6) << i;
    EXPECT_EQ(Pulses(Engine::e_Haptic_Kind::Light_Tick), 6) << "one tick with each squish";
    EXPECT_EQ(Medium_Pulses(), 0) << "a tick, not an impact";

    Run.Run_For(0.5); // a pause in the flow: the next one comes at once
    Control->Play_Squish();
    EXPECT_EQ(Squishes(), 7);
}

TEST_F(Audio_Scene, The_Squish_Honours_The_Sound_And_Vibration_Switches_Each_On_Its_Own) {
    struct Case {
        bool Sound, Haptics;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.Sound << " haptics " << c.Haptics);
        Audio.Clear_Records();
        Haptics.Clear_Records();
        Control->Set_Sound_On(c.Sound);
        Control->Set_Haptics_On(c.Haptics);
        // Lets any interval left from the previous case run out, so that the first request of each
        // case is due at once.
        Run.Run_For(1.0);
        for (int frame = 0; frame < 50; ++frame) {
            Control->Play_Squish();
            Run.Run_Frame();
        }
        // Frames 0 to 49 hold three squishes for an interval of 17 to 24 frames; at 18 they fall
        // on frames 0, 18 and 36. The interval is not set in this test, so changing the
        // controller's default can change the count.
        EXPECT_EQ(Squishes(), c.Sound ? 3 : 0);
        EXPECT_EQ(Pulses(Engine::e_Haptic_Kind::Light_Tick), c.Haptics ? 3 : 0);
    }
}

} // namespace
