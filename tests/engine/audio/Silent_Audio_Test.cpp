// Without a device the service goes on silently: clips load, sources keep time, all is recorded.
#include <cstdlib>
#include <memory>
#include <string>

#include "Audio_Fixture.h"

using namespace Engine;

namespace {

// Gives each test a service told not to open a device, so no sound hardware is needed. Time in
// these tests is whatever value they pass to Audio.Update, so nothing waits for real playback.
struct Silent_Audio : Audio_Fixture {
    Audio_Service Audio{Clip_Dir, {.Open_Device = false}};
};

TEST_F(Silent_Audio, Loads_Clips_With_Their_Length) {
    EXPECT_FALSE(Audio.Is_Device_Open());
    EXPECT_EQ(Audio.Get_Channel_Count(), 0);
    const Sound_Clip pop = Audio.Load_Clip("Pop");
    ASSERT_TRUE(pop);
    EXPECT_NEAR(pop.Get_Length(), 0.25, 0.01);
}

TEST_F(Silent_Audio, A_One_Shot_Plays_For_Its_Length_On_The_Service_Clock) {
    Audio.Update(10.0);
    Sound_Source pop(Audio, Audio.Load_Clip("Pop"));
    const double length = pop.Get_Clip().Get_Length();
    pop.Play();
    // The two updates straddle the end of the clip: with a length of 0.25 the source must still
    // play at 10.24 and be finished at 10.26.
    Audio.Update(10.0 + length - 0.01);
    EXPECT_TRUE(pop.Is_Playing());
    Audio.Update(10.0 + length + 0.01);
    EXPECT_FALSE(pop.Is_Playing());
    pop.Stop();
    EXPECT_TRUE(Audio.Get_Stopped().empty()) << "it had already finished";
    ASSERT_EQ(Audio.Get_Played().size(), 1u);
    // The record holds the clock as it stood at Play, 10.0, not the time of a later update.
    EXPECT_DOUBLE_EQ(Audio.Get_Played()[0].Time, 10.0);
    EXPECT_FALSE(Audio.Get_Played()[0].Looping);
}

TEST_F(Silent_Audio, A_Loop_Plays_Until_Stopped) {
    Sound_Source sauce(Audio, Audio.Load_Clip("Sauce_Loop"), 1.0f, true);
    sauce.Play();
    // 100 seconds in a single step, to show that a looping source does not end by itself.
    Audio.Update(100.0);
    EXPECT_TRUE(sauce.Is_Playing());
    sauce.Stop();
    EXPECT_FALSE(sauce.Is_Playing());
    ASSERT_EQ(Audio.Get_Stopped().size(), 1u);
    EXPECT_DOUBLE_EQ(Audio.Get_Stopped()[0].Time, 100.0);
}

TEST_F(Silent_Audio, Restarting_A_One_Shot_Starts_Its_Length_Again) {
    Sound_Source bell(Audio, Audio.Load_Clip("Bell"));
    const double length = bell.Get_Clip().Get_Length();
    bell.Play();
    Audio.Update(length - 0.1);
    bell.Play();
    // The second Play moves the end to twice the length minus 0.1. For a length of 1.0 that is
    // 1.9, while the first start would have ended at 1.0, before this check at 1.1. The clip must
    // be longer than 0.2 for this to hold.
    Audio.Update(length + 0.1);
    EXPECT_TRUE(bell.Is_Playing());
    EXPECT_EQ(Audio.Get_Played().size(), 2u);
}

TEST_F(Audio_Fixture, A_Driver_That_Cannot_Open_Leaves_The_Service_Silent_But_Recording) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        // Lives in its own block so that the service is gone before the variable is restored.
        Audio_Service audio(Clip_Dir);
        EXPECT_FALSE(audio.Is_Device_Open());
        Sound_Source bell(audio, audio.Load_Clip("Bell"));
        bell.Play();
        EXPECT_TRUE(bell.Is_Playing());
        EXPECT_EQ(audio.Get_Played().size(), 1u);
    }
    // A variable that was not set is removed again rather than left as an empty string, which
    // later tests could see as a value.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(Log.Contains("sounds are recorded, not heard", e_Log_Level::Info));
}

TEST_F(Audio_Fixture, A_Second_Service_Does_Not_Steal_The_Device) {
    Audio_Service first(Clip_Dir);
    ASSERT_TRUE(first.Is_Device_Open());
    Sound_Source sauce(first, first.Load_Clip("Sauce_Loop"), 1.0f, true);
    sauce.Play();
    {
        Audio_Service second(Clip_Dir);
        EXPECT_FALSE(second.Is_Device_Open());
        EXPECT_TRUE(Log.Contains("another audio service holds the device", e_Log_Level::Error));
    }
    EXPECT_TRUE(sauce.Is_Playing()) << "the second service closing must not close the first one's mixer";
}

TEST_F(Audio_Fixture, Sources_That_Outlive_Their_Service_Do_Nothing) {
    auto audio = std::make_unique<Audio_Service>(Clip_Dir);
    Sound_Source sauce(*audio, audio->Load_Clip("Sauce_Loop"), 1.0f, true);
    sauce.Play();
    // From here the source refers to a destroyed service, and each call on it must be harmless.
    audio.reset();
    EXPECT_FALSE(sauce.Is_Playing());
    sauce.Play();
    sauce.Stop();
    sauce.Set_Volume(0.5f);
    EXPECT_FALSE(sauce.Is_Playing());
}

} // namespace
