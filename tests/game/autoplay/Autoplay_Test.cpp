// The built runner with --autoplay plays the shipped levels by touch: one case per level (a level list of
// that level alone), so the levels run side by side and a failure names the level and the step it
// stopped on. Afterwards the analytics file holds every step's start and completion, whatever its kind,
// and the store the level counter one past the list. The same seed replays the same run.
#include "Autoplay_Runner.h"

#include <algorithm>
#include <set>

namespace {

using namespace Autoplay_Test;

struct Shipped_Level : Autoplay_Fixture, ::testing::WithParamInterface<std::string> {};

// Played at the real window size and frame rate: a painting level with a swipe, an object level and a
// physics level, none of them the three the sanitizer build plays (.ci/run), where a frame costs more.
// The others are quick plays.
bool Is_Played_At_Real_Size(const std::string& level) {
    return level == "Level_07" || level == "Level_11" || level == "Level_16";
}

TEST_P(Shipped_Level, Is_Played_Through) {
    const std::string level = GetParam();
    const std::vector<std::string> steps = Step_Kinds(Shipped_Scene(level));
    ASSERT_FALSE(steps.empty()) << level << " has no step";
    std::map<std::string, int> counts;
    for (const std::string& kind : steps)
        ++counts[kind];
    for (const auto& [kind, count] : counts)
        std::cout << level << ": " << count << " x " << kind << "\n";

    const fs::path data = Folder / "data";
    const std::string play = Is_Played_At_Real_Size(level) ? "" : " " + Quick_Play;
    const Run_Result run = Run(data, "--seed 7 --seconds 120" + play, Make_Content({{level, nullptr}}));
    Expect_Played_Through(run, data, {{level, steps}});
}

INSTANTIATE_TEST_SUITE_P(Autoplay, Shipped_Level, ::testing::ValuesIn(Shipped_Level_Names()),
                         [](const ::testing::TestParamInfo<std::string>& case_info) {
                             return case_info.param;
                         });

// Every kind of step the game knows is played by the bot somewhere in the shipped levels.
TEST(Autoplay_Content, Every_Step_Kind_Is_In_A_Shipped_Level) {
    const std::vector<std::string> levels = Shipped_Level_Names();
    ASSERT_GE(levels.size(), 4u);
    std::set<std::string> shipped;
    for (const std::string& level : levels)
        for (const std::string& kind : Step_Kinds(Shipped_Scene(level)))
            shipped.insert(kind);
    Engine::Type_Registry types;
    Frosting::Register_Game_Types(types);
    std::vector<std::string> missing;
    for (const auto& type : types.Get_All())
        if (Is_Step_Kind(type->Name) && !shipped.count(type->Name)) missing.push_back(type->Name);
    EXPECT_TRUE(missing.empty()) << "step kinds in no shipped level: " << ::testing::PrintToString(missing);
}

struct Autoplay : Autoplay_Fixture {};

// A list is played in order, one level after the other through the level-completed and home screens,
// and the bot stops after its last level.
TEST_F(Autoplay, Plays_A_Level_List_In_Order) {
    const std::string first = Shipped_Level_Names().at(0);
    const std::vector<std::string> steps = Step_Kinds(Shipped_Scene(first));
    const fs::path data = Folder / "data";
    const Run_Result run =
        Run(data, "--seed 7 --seconds 120 " + Quick_Play, Make_Content({{first, nullptr}, {first, nullptr}}));
    Expect_Played_Through(run, data, {{first, steps}, {first, steps}});
}

// --loops plays the list again from its start: a list of one level, twice.
TEST_F(Autoplay, Loops_Play_The_List_Again) {
    const std::string first = Shipped_Level_Names().at(0);
    const std::vector<std::string> steps = Step_Kinds(Shipped_Scene(first));
    const fs::path data = Folder / "data";
    const Run_Result run =
        Run(data, "--seed 7 --seconds 120 --loops 2 " + Quick_Play, Make_Content({{first, nullptr}}));
    Expect_Played_Through(run, data, {{first, steps}, {first, steps}});
}

// A run's analytics reports without their times, one per line: what two runs must share.
std::string Timeless_Reports(const Run_Result& run) {
    std::string events;
    for (const auto& report : run.Reports) {
        auto without_time = report;
        without_time.erase("time");
        events += without_time.dump() + "\n";
    }
    return events;
}

// Two runs with the same seed and frame time make the same frames: the same picture after the same
// game time, the same reports.
TEST_F(Autoplay, A_Seed_Replays_The_Run) {
    std::vector<std::string> pictures, reports;
    for (const char* name : {"first", "second"}) {
        const fs::path data = Folder / name;
        const Run_Result run = Run(data, "--seed 3 --seconds 12 " + Quick_Play + " --screenshot '" +
                                             (data / "end.png").string() + "'");
        ASSERT_EQ(run.Exit_Code, 0) << run.Output;
        pictures.push_back(Read(data / "end.png"));
        reports.push_back(Timeless_Reports(run));
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the two runs ended on different pictures";
    EXPECT_NE(reports[0].find("level_complete"), std::string::npos) << "12 s should complete the first step";
    EXPECT_EQ(reports[0], reports[1]);
}

// The coverage read through pixel buffers (the default) and the synchronous read give the same run:
// the same picture after the same game time, the same reports.
TEST_F(Autoplay, Pixel_Buffer_Reads_Replay_The_Synchronous_Run) {
    std::vector<std::string> pictures, reports;
    for (const char* mode : {"", " --synchronous-reads"}) {
        const fs::path data = Folder / (std::string("run") + std::to_string(pictures.size()));
        const Run_Result run = Run(data, "--seed 5 --seconds 14 " + Quick_Play + mode + " --screenshot '" +
                                             (data / "end.png").string() + "'");
        ASSERT_EQ(run.Exit_Code, 0) << run.Output;
        pictures.push_back(Read(data / "end.png"));
        reports.push_back(Timeless_Reports(run));
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the two reads ended on different pictures";
    EXPECT_NE(reports[0].find("level_complete"), std::string::npos) << "14 s should complete the first step";
    EXPECT_EQ(reports[0], reports[1]);
}

} // namespace
