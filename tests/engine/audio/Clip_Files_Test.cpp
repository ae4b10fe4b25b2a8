// The generated sound clips: well-formed files, the right length, audible, clean edges and loops.
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "Wav_Reader.h"

namespace {

// The build supplies the directory of generated clips. The tests read the files there and do not
// write to it.
const std::filesystem::path Clip_Dir = FROSTING_CLIP_DIR;

// Every clip the game's audio controller names; the two poured continuously are loops.
const std::vector<std::string> One_Shots = {"Bell",  "Click",          "Confetti",      "Cheers",
                                            "Pop",   "Chocolate_Blob", "Balloon_Burst", "Sprinkle_Rattle",
                                            "Squish"};
const std::vector<std::string> Loops = {"Sauce_Loop", "Powder_Loop"};

std::vector<std::string> All_Clips() {
    std::vector<std::string> all = One_Shots;
    all.insert(all.end(), Loops.begin(), Loops.end());
    return all;
}

bool Is_Loop(const std::string& name) {
    return std::find(Loops.begin(), Loops.end(), name) != Loops.end();
}

// Root mean square of count samples beginning at from. The range must lie inside the vector and
// count must not be zero, since it is the divisor.
double Rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Read in binary mode, so that no byte is translated and two files can be compared exactly.
std::vector<char> Read_Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Clip_File : public ::testing::TestWithParam<std::string> {
protected:
    std::filesystem::path File() const { return Clip_Dir / (GetParam() + ".wav"); }
};
// The two derived suites inherit File() but not the tests written for Clip_File. Each clip
// therefore runs the common tests once, plus those for its own kind.
class One_Shot_Clip : public Clip_File {};
class Loop_Clip : public Clip_File {};

TEST_P(Clip_File, Has_A_Valid_16_Bit_Mono_44k_Header) {
    const auto wav = Read_Wav(File());
    ASSERT_TRUE(wav.Ok) << wav.Error;
    EXPECT_EQ(wav.Format, 1) << "PCM";
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.Sample_Rate, 44100u);
    EXPECT_EQ(wav.Bits, 16);
    EXPECT_EQ(wav.Block_Align, 2);
    // Follows from the fields above: 44100 samples a second of 1 channel and 2 bytes make 88200
    // bytes a second.
    EXPECT_EQ(wav.Byte_Rate, 88200u);
    // The plain header takes 44 bytes, so this also rules out extra chunks in the file. The RIFF
    // size below leaves out the first 8 bytes, which are the RIFF tag and the size field itself.
    EXPECT_EQ(wav.Data_Size, wav.File_Size - 44);
    EXPECT_EQ(wav.Riff_Size, wav.File_Size - 8);
}

TEST_P(Clip_File, Decodes_With_SDL_To_The_Same_Length) {
    const auto file = File();
    SDL_AudioSpec wav_format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // A second, independent decoder must agree with Read_Wav. SDL allocates the buffer on success,
    // and SDL_FreeWAV has to release it.
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &wav_format, &buffer, &bytes), nullptr) << SDL_GetError();
    EXPECT_EQ(wav_format.freq, 44100);
    EXPECT_EQ(wav_format.channels, 1);
    EXPECT_EQ(wav_format.format, AUDIO_S16LSB);
    EXPECT_EQ(bytes, Read_Wav(file).Data_Size);
    SDL_FreeWAV(buffer);
}

TEST_P(Clip_File, Is_Short_Audible_And_Unclipped) {
    const auto wav = Read_Wav(File());
    ASSERT_TRUE(wav.Ok) << wav.Error;
    const double seconds = static_cast<double>(wav.Samples.size()) / 44100.0;
    if (Is_Loop(GetParam())) {
        EXPECT_NEAR(seconds, 1.0, 0.1);
    } else {
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.5);
    }
    double peak = 0;
    for (double v : wav.Samples)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3) << "too quiet to be heard beside the other effects";
    EXPECT_LT(peak, 0.99) << "touches full scale: clipped";
    // The peak can come from a single spike, so the level over the whole clip is checked too.
    EXPECT_GT(Rms(wav.Samples, 0, wav.Samples.size()), 0.01) << "mostly silence";
}

TEST_P(One_Shot_Clip, Starts_And_Ends_On_Silence) {
    const auto wav = Read_Wav(File());
    ASSERT_TRUE(wav.Ok) << wav.Error;
    // A jump from or to a non-zero sample is an audible click.
    EXPECT_LT(std::abs(wav.Samples.front()), 0.005);
    EXPECT_LT(std::abs(wav.Samples.back()), 0.005);
    // 441 samples are 10 ms at 44100 Hz. The subtraction is unsigned and needs a clip at least
    // that long; the shortest length accepted above, 0.05 s, is 2205 samples.
    EXPECT_LT(Rms(wav.Samples, wav.Samples.size() - 441, 441), 0.01)
        << "the last 10 ms should have died away";
}

TEST_P(Loop_Clip, Joins_Its_End_To_Its_Start_Without_A_Click_Or_A_Gap) {
    const auto wav = Read_Wav(File());
    ASSERT_TRUE(wav.Ok) << wav.Error;
    const auto& x = wav.Samples;
    const std::size_t n = x.size(), window = 441; // 10 ms
    // Looser than for one-shots, because a loop need not end on silence; what matters is that its
    // two ends meet.
    EXPECT_LT(std::abs(x.front()), 0.02);
    EXPECT_LT(std::abs(x.back()), 0.02);
    // The step across the seam is no larger than the steps inside the clip usually are.
    double step_sum = 0;
    for (std::size_t i = 1; i < n; ++i)
        step_sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    // The clip's typical step from one sample to the next; n samples have n - 1 steps. With a
    // typical step of 0.01, the jump from the last sample back to the first may be at most 0.03.
    const double rms_step = std::sqrt(step_sum / static_cast<double>(n - 1));
    EXPECT_LE(std::abs(x.front() - x.back()), 3 * rms_step);
    // And the level carries on across it: no fade to silence at either end.
    const double overall = Rms(x, 0, n);
    const double head = Rms(x, 0, window), tail = Rms(x, n - window, window);
    EXPECT_GT(head, 0.1 * overall);
    EXPECT_GT(tail, 0.1 * overall);
    // Larger over smaller, so it does not matter which end is louder: levels of 0.2 and 0.1 give 2
    // and pass.
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0);
}

// Puts the clip's name in the test's name in place of an index. GoogleTest allows only letters,
// digits and underscores there, so clip names must keep to these.
const auto Clip_Name = [](const auto& test) { return test.param; };
// The suites are filled from the lists at the top, so a new clip is tested only once it is added
// to One_Shots or Loops.
INSTANTIATE_TEST_SUITE_P(Generated, Clip_File, ::testing::ValuesIn(All_Clips()), Clip_Name);
INSTANTIATE_TEST_SUITE_P(Generated, One_Shot_Clip, ::testing::ValuesIn(One_Shots), Clip_Name);
INSTANTIATE_TEST_SUITE_P(Generated, Loop_Clip, ::testing::ValuesIn(Loops), Clip_Name);

TEST(Clip_Generator, Writes_The_Same_Bytes_Every_Run) {
    const auto out =
        std::filesystem::temp_directory_path() / ("frosting_clipgen_" + std::to_string(::getpid()));
    // Files left over from an earlier run must not stand in for ones the generator failed to
    // write.
    std::filesystem::remove_all(out);
    // Both paths are quoted for the shell, as they may contain spaces. With no clip names after
    // the directory, the generator is expected to write all the clips.
    const std::string command = std::string("\"") + FROSTING_CLIPGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& clip : All_Clips()) {
        const std::string file = clip + ".wav";
        EXPECT_EQ(Read_Bytes(out / file), Read_Bytes(Clip_Dir / file)) << file;
    }
    std::filesystem::remove_all(out);
}

TEST(Clip_Generator, Refuses_A_Clip_Name_It_Has_No_Recipe_For) {
    const auto out =
        std::filesystem::temp_directory_path() / ("frosting_clipgen_bad_" + std::to_string(::getpid()));
    // One known name stands before the unknown one: a single bad name must be enough for a
    // non-zero exit. The expected error message is kept out of the test output.
    const std::string command =
        std::string("\"") + FROSTING_CLIPGEN + "\" \"" + out.string() + "\" Bell No_Such_Clip 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::filesystem::remove_all(out);
}

} // namespace
