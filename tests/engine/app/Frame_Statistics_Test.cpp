/*
 * Checks the percentile arithmetic on its own, then takes a statistics object from Open through
 * its frames to Close and parses the JSON lines it wrote, once from a temporary file and once from
 * captured standard output. Frames go in either with given figures through Record or timed between
 * Begin_Frame and End_Frame. The summary is the last line of the output, so both output tests call
 * Close before they read anything back.
 */
#include "engine/app/Frame_Statistics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace Engine;

namespace {

TEST(Frame_Statistics_Test, Percentiles_Are_Nearest_Rank) {
    std::vector<double> values;
    for (int i = 100; i >= 1; --i)
        values.push_back(i); // 1..100, unsorted
    // Nearest rank picks a value that is really in the list: 50% of 100 values is rank 50, so the
    // answer is 50, where interpolation would give 50.5.
    EXPECT_EQ(Frame_Statistics::Percentile(values, 50), 50);
    EXPECT_EQ(Frame_Statistics::Percentile(values, 95), 95);
    EXPECT_EQ(Frame_Statistics::Percentile(values, 99), 99);
    EXPECT_EQ(Frame_Statistics::Percentile({7.0}, 99), 7.0);
    EXPECT_EQ(Frame_Statistics::Percentile({}, 50), 0.0);
}

TEST(Frame_Statistics_Test, The_File_Holds_One_Line_Per_Frame_And_A_Summary_Last) {
    const auto file = std::filesystem::path(testing::TempDir()) / "frosting_stats_test.jsonl";
    Frame_Statistics stats;
    ASSERT_TRUE(stats.Open(file));
    // 20 frames: 10, 11, ..., 29 ms; every other one presented.
    for (int i = 0; i < 20; ++i)
        stats.Record(10.0 + i, 1.0, i % 2 == 0);
    // The 21st frame carries the optional figures: a start time of 500 ms, 2000 sprites and 14
    // draw calls. It is presented, so the total is the 10 even frames plus this one, 11.
    stats.Record(40.0, 2.0, true, 500.0, {2000, 14});
    stats.Close();

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line)); // throws (fails the test) on a malformed line
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[0]["wall_ms"], 10.0);
    EXPECT_EQ(lines[0]["main_cpu_ms"], 1.0);
    EXPECT_EQ(lines[1]["presented"], false);
    EXPECT_EQ(lines[20]["start_ms"], 500.0);
    EXPECT_EQ(lines[20]["sprites"], 2000);
    EXPECT_EQ(lines[20]["draw_calls"], 14);
    const nlohmann::json& summary = lines.back().at("summary");
    EXPECT_EQ(summary["frames"], 21);
    EXPECT_EQ(summary["presented"], 11);
    // Sorted, the 21 times are 10 to 29 and then 40. The median has rank 11 (10.5 rounded up),
    // which is 20; p95 has rank 20 (19.95 rounded up), which is 29; p99 has rank 21, which is 40.
    EXPECT_EQ(summary["median_ms"], 20.0);
    EXPECT_EQ(summary["p95_ms"], 29.0);
    EXPECT_EQ(summary["p99_ms"], 40.0);
    EXPECT_EQ(summary["max_ms"], 40.0);
    EXPECT_EQ(summary["over_16_7_ms"], 14); // 17..29 and 40
    EXPECT_EQ(summary["over_33_ms"], 1);
    // These depend on the machine and the run, so they are only required to be present and above
    // zero.
    for (const char* key : {"wall_s", "process_cpu_s", "process_cpu_per_presented_ms", "peak_rss_mb"})
        EXPECT_GT(summary[key].get<double>(), 0.0) << key;
    std::filesystem::remove(file);
}

TEST(Frame_Statistics_Test, A_Dash_Writes_The_Lines_To_Standard_Output) {
    testing::internal::CaptureStdout();
    Frame_Statistics stats;
    ASSERT_TRUE(stats.Open("-"));
    stats.Begin_Frame();
    stats.End_Frame(true, {3, 2});
    stats.Close();
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(out, line);)
        if (line.rfind('{', 0) == 0) lines.push_back(nlohmann::json::parse(line)); // not the log's lines
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[0]["sprites"], 3);
    EXPECT_GE(lines[0]["start_ms"].get<double>(), 0.0);
    EXPECT_EQ(lines[1].at("summary")["presented"], 1);
    // The dash must select standard output and not be taken as the name of a file to create.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

} // namespace
