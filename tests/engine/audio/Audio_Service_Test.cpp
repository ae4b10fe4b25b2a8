// The audio service on SDL's dummy driver: loading, playing, stopping and what is recorded.
#include <SDL_mixer.h>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Audio_Fixture.h"

using namespace Engine;

namespace {

// Every test gets a new service, so its records start empty and its sequence numbers start at 1.
// The service is built after the base's log capture and destroyed before it, so the capture covers
// the service's whole life. Sources must not outlive the service; as locals of the test body they
// are gone before the fixture is.
struct Audio_Device : Audio_Fixture {
    Audio_Service Audio{Clip_Dir};
};

TEST_F(Audio_Device, Opens_The_Dummy_Device_With_Room_For_Ten_Sources) {
    EXPECT_TRUE(Audio.Is_Device_Open());
    EXPECT_GE(Audio.Get_Channel_Count(), 10);
}

TEST_F(Audio_Device, Loads_A_Clip_Once_With_Its_Length) {
    const Sound_Clip bell = Audio.Load_Clip("Bell");
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell.Get_Name(), "Bell");
    EXPECT_NEAR(bell.Get_Length(), 1.4, 0.01);
    EXPECT_TRUE(Audio.Load_Clip("Bell") == bell) << "a second load shares the first";
    EXPECT_FALSE(Audio.Load_Clip("Pop") == bell);
}

TEST_F(Audio_Device, Records_A_Loop_Played_And_Stopped) {
    // Update takes the current time, not the time passed since the last call: the play is recorded
    // at 2.5, and after Update(3.0) the stop is recorded at 3.0, not 5.5.
    Audio.Update(2.5);
    Sound_Source sauce(Audio, Audio.Load_Clip("Sauce_Loop"), 0.8f, true);
    sauce.Play();
    EXPECT_TRUE(sauce.Is_Playing());
    Audio.Update(3.0);
    EXPECT_TRUE(sauce.Is_Playing()) << "a loop goes on past its length";
    sauce.Stop();
    EXPECT_FALSE(sauce.Is_Playing());

    ASSERT_EQ(Audio.Get_Played().size(), 1u);
    ASSERT_EQ(Audio.Get_Stopped().size(), 1u);
    const auto& played = Audio.Get_Played()[0];
    const auto& stopped = Audio.Get_Stopped()[0];
    EXPECT_EQ(played.Clip_Name, "Sauce_Loop");
    EXPECT_TRUE(played.Looping);
    EXPECT_FLOAT_EQ(played.Volume, 0.8f);
    EXPECT_DOUBLE_EQ(played.Time, 2.5);
    EXPECT_EQ(stopped.Clip_Name, "Sauce_Loop");
    EXPECT_DOUBLE_EQ(stopped.Time, 3.0);
    // Plays and stops draw their numbers from one sequence, so entries of the two lists can be put
    // in order against each other.
    EXPECT_LT(played.Sequence, stopped.Sequence);
}

TEST_F(Audio_Device, Ten_Sources_Play_At_Once_And_More_Get_Channels_Too) {
    const char* names[] = {"Bell",           "Click",         "Confetti",   "Cheers",      "Pop",
                           "Chocolate_Blob", "Balloon_Burst", "Sauce_Loop", "Powder_Loop", "Sprinkle_Rattle"};
    std::vector<std::unique_ptr<Sound_Source>> sources;
    for (int round = 0; round < 3; ++round) // 30 sources: more than the first channel allocation
        for (const char* name : names) {
            // Looping, so that none finishes while the test runs on the real-time dummy device.
            sources.push_back(std::make_unique<Sound_Source>(Audio, Audio.Load_Clip(name), 1.0f, true));
            sources.back()->Play();
        }
    for (const auto& source : sources)
        EXPECT_TRUE(source->Is_Playing()) << source->Get_Clip().Get_Name();
    // The channel count has to grow with demand: 10 clips in 3 rounds make 30 sources sounding at
    // the same time, each needing a channel of its own.
    EXPECT_GE(Audio.Get_Channel_Count(), 30);
    EXPECT_EQ(Audio.Get_Played().size(), 30u);
    Audio.Stop_All();
    for (const auto& source : sources)
        EXPECT_FALSE(source->Is_Playing());
    // Stop_All leaves one stop record for each source that was sounding, just as separate stops
    // would.
    EXPECT_EQ(Audio.Get_Stopped().size(), 30u);
}

TEST_F(Audio_Device, Playing_A_Playing_Source_Restarts_It) {
    Sound_Source powder(Audio, Audio.Load_Clip("Powder_Loop"), 1.0f, true);
    powder.Play();
    powder.Play();
    EXPECT_TRUE(powder.Is_Playing());
    // The restart adds a second play record but no stop record, so the two lists need not have
    // equal lengths.
    EXPECT_EQ(Audio.Get_Played().size(), 2u);
    EXPECT_TRUE(Audio.Get_Stopped().empty()) << "a restart is not a stop";
    powder.Stop();
    EXPECT_FALSE(powder.Is_Playing());
}

TEST_F(Audio_Device, Stopping_A_Silent_Source_Does_Nothing) {
    Sound_Source never_played(Audio, Audio.Load_Clip("Sauce_Loop"));
    never_played.Stop();
    Sound_Source stopped_twice(Audio, Audio.Load_Clip("Sauce_Loop"), 1.0f, true);
    stopped_twice.Play();
    stopped_twice.Stop();
    stopped_twice.Stop();
    EXPECT_FALSE(stopped_twice.Is_Playing());
    // Of the three Stop calls only the one that ended a sound is recorded; the stop before any
    // play and the repeated stop leave no trace.
    EXPECT_EQ(Audio.Get_Stopped().size(), 1u);
    EXPECT_FALSE(Log.Contains("", e_Log_Level::Error));
}

TEST_F(Audio_Device, A_Stale_Stop_Leaves_Another_Sources_Sound_Alone) {
    // A's sound ends by itself (here: the mixer is told directly, as when a clip runs out), B gets the
    // free channel, and A's late Stop must not silence B.
    Sound_Source a(Audio, Audio.Load_Clip("Sauce_Loop"), 1.0f, true);
    Sound_Source b(Audio, Audio.Load_Clip("Powder_Loop"), 1.0f, true);
    a.Play();
    // Channel -1 means all channels in SDL_mixer. The call goes past the service, which therefore
    // has to ask the mixer whether A still sounds and writes no stop record.
    Mix_HaltChannel(-1);
    EXPECT_FALSE(a.Is_Playing()) << "a sound that ended is not playing";
    b.Play();
    a.Stop();
    EXPECT_TRUE(b.Is_Playing());
    EXPECT_FALSE(a.Is_Playing());
    EXPECT_TRUE(Audio.Get_Stopped().empty()) << "A had ended; its Stop is not a stop";
}

TEST_F(Audio_Device, Clip_And_Looping_Apply_From_The_Next_Play) {
    Sound_Source source(Audio, Audio.Load_Clip("Sauce_Loop"), 1.0f, true);
    source.Play();
    // Both setters run while Sauce_Loop is sounding. They must leave that sound as it is, so the
    // following Stop still names Sauce_Loop and only the second Play uses the new clip without
    // looping.
    source.Set_Clip(Audio.Load_Clip("Powder_Loop"));
    source.Set_Looping(false);
    source.Stop();
    source.Play();
    ASSERT_EQ(Audio.Get_Played().size(), 2u);
    EXPECT_EQ(Audio.Get_Stopped().at(0).Clip_Name, "Sauce_Loop") << "the stop names what was sounding";
    EXPECT_EQ(Audio.Get_Played()[1].Clip_Name, "Powder_Loop");
    EXPECT_FALSE(Audio.Get_Played()[1].Looping);
}

TEST_F(Audio_Device, Volume_Is_Kept_Between_0_And_1) {
    Sound_Source source(Audio, Audio.Load_Clip("Pop"));
    // Values outside the range go to the nearer end. NaN needs a case of its own, because every
    // ordered comparison with it is false and a plain clamp would let it through; it becomes 0,
    // which is silence.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        source.Set_Volume(given);
        EXPECT_FLOAT_EQ(source.Get_Volume(), kept) << given;
    }
}

TEST_F(Audio_Device, A_Source_Destroyed_While_Playing_Stops) {
    {
        // The inner scope ends the source's life while the service still exists, so the destructor
        // can stop the sound and the record can be read afterwards.
        Sound_Source source(Audio, Audio.Load_Clip("Sauce_Loop"), 1.0f, true);
        source.Play();
    }
    ASSERT_EQ(Audio.Get_Stopped().size(), 1u);
    EXPECT_EQ(Audio.Get_Stopped()[0].Clip_Name, "Sauce_Loop");
}

TEST_F(Audio_Device, Keeps_Only_The_Latest_Records) {
    Sound_Source source(Audio, Audio.Load_Clip("Click"));
    // With 40 plays beyond the limit the oldest 40 records are dropped: the first one kept has
    // number 41 and the last has Record_Limit + 40. Numbers go on counting and are not reused when
    // records fall out.
    const std::size_t plays = Audio_Service::Record_Limit + 40;
    for (std::size_t i = 0; i < plays; ++i)
        source.Play();
    EXPECT_EQ(Audio.Get_Played().size(), Audio_Service::Record_Limit);
    EXPECT_EQ(Audio.Get_Played().back().Sequence, plays);
    EXPECT_EQ(Audio.Get_Played().front().Sequence, plays - Audio_Service::Record_Limit + 1);
    Audio.Clear_Records();
    EXPECT_TRUE(Audio.Get_Played().empty());
}

TEST_F(Audio_Device, A_Missing_Clip_Gives_An_Error_Line_And_Plays_Nothing) {
    const Sound_Clip missing = Audio.Load_Clip("No_Such_Clip");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Log.Contains("No_Such_Clip", e_Log_Level::Error));
    // A source may be built on an empty clip. Playing it is then an error that is logged once for
    // the source, however often Play is called, and stopping it is harmless.
    Sound_Source source(Audio, missing);
    source.Play();
    source.Play();
    EXPECT_FALSE(source.Is_Playing());
    EXPECT_TRUE(Audio.Get_Played().empty());
    EXPECT_EQ(Log.Count("Sound source has no clip; nothing to play"), 1) << "one line, not one per play";
    source.Stop();
}

TEST_F(Audio_Device, Clip_Names_Cannot_Reach_Outside_The_Clip_Directory) {
    for (const char* name :
         {"", "../sounds/Bell", "/etc/passwd", "Bell.wav", "Bell/..", "sub/Bell", "C:\\Bell"}) {
        // Cleared for each name, so that the message for an earlier name cannot satisfy the check
        // for this one.
        Log.Clear();
        EXPECT_FALSE(Audio.Load_Clip(name)) << name;
        EXPECT_TRUE(Log.Contains("not allowed", e_Log_Level::Error)) << name;
    }
}

TEST(Audio_Broken_File, Is_Reported_And_Not_Loaded) {
    // This test does not use the fixture, so it chooses the dummy driver itself; the 0 keeps a
    // driver that the caller has already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("frosting_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // service tries to load it.
    std::ofstream(dir / "Broken.wav") << "RIFF not really a wave file";
    Log_Capture log;
    // A broken file has to be reported in the same way whether or not the service opened a device.
    // The log is cleared after the service is built, so messages from opening it do not count.
    for (bool device : {true, false}) {
        Audio_Service audio(dir, {.Open_Device = device});
        log.Clear();
        EXPECT_FALSE(audio.Load_Clip("Broken"));
        EXPECT_TRUE(log.Contains("Cannot load sound clip \"Broken\"", e_Log_Level::Error)) << device;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
