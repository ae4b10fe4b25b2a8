/*
 * Drives an Analytics_Service against a scratch folder and checks what each report leaves behind:
 * a record in memory, an information line, and a JSON line in analytics.jsonl. The clock and both
 * sinks are lambdas over the fixture's members, so a test moves time by setting Frame and reads
 * the log from Infos and Errors. File lines are queued until Flush or the service's destructor, so
 * tests that read the file flush first or close the service's block. Failure tests check that a
 * file that can't be written costs one error line while memory and log go on.
 */
#include "engine/analytics/Analytics_Service.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

using Engine::Analytics_Params;
using Engine::Analytics_Service;
using Engine::Analytics_Settings;
using Engine::e_Analytics_Kind;
using Engine::e_Progression_Status;
using Json = nlohmann::ordered_json;

namespace {

// Each test gets its own fixture object and folder. The lambdas made by Settings hold this
// fixture's address, and a service declared in a test body is destroyed before the fixture, so its
// last write can still use them.
class Analytics_Service_Test : public testing::Test {
protected:
    Analytics_Service_Test() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests apart, even when several processes run them
        // at once.
        Folder = std::filesystem::temp_directory_path() /
                 ("frosting-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        // The service appends to its file, so a folder left by an earlier process with the same id
        // would add lines to the counts checked below.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    ~Analytics_Service_Test() override {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // A service on a fixed 0.02 s frame clock that the test advances, with its log lines captured.
    Analytics_Settings Settings(const std::filesystem::path& directory) {
        Analytics_Settings settings;
        settings.Directory = directory;
        // Reads Frame when called, not when the settings are made, so a change to Frame shows in
        // the next report: Frame 3 gives 0.06.
        settings.Clock = [this] { return Frame * 0.02; };
        // The view may not outlive the call, so the text is copied into a string.
        settings.Info_Sink = [this](std::string_view line) { Infos.emplace_back(line); };
        settings.Error_Sink = [this](std::string_view line) { Errors.emplace_back(line); };
        return settings;
    }

    // A missing file gives an empty list, because getline fails at once on a stream that did not
    // open. An empty result therefore does not tell a missing file from an empty one.
    std::vector<std::string> File_Lines() const {
        std::ifstream in(Folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path Folder;
    int Frame = 0;
    std::vector<std::string> Infos;
    std::vector<std::string> Errors;
};

// What one level step reports, as the game sends it: start, then complete.
void Send_Step(Analytics_Service& analytics, const std::string& event, e_Progression_Status status) {
    // Each call makes two reports, the event and then the progression; the counts in the tests
    // rest on that.
    analytics.Send_Event(event,
                         {{"level", "Level007"}, {"level_name", "Cake_07"}, {"section", "Regular_Paint"}});
    analytics.Send_Progression(status, "Level007_Cake_07", "Regular_Paint");
}

TEST_F(Analytics_Service_Test, Records_Reports_In_Order_With_Parameters_As_Given) {
    Analytics_Service analytics(Settings(Folder));
    analytics.Initialize();
    Send_Step(analytics, "level_started", e_Progression_Status::Start);
    Frame = 3;
    Send_Step(analytics, "level_complete", e_Progression_Status::Complete);
    analytics.Send_Event("custom", {{"zeta", "1"}, {"alpha", "2"}, {"zeta", "3"}}); // order and repeats kept

    const auto& recorded = analytics.Get_Recorded();
    // One from Initialize, two from each of the two steps and one custom event. ASSERT stops the
    // test here if the count is off, before the indexing below.
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_EQ(recorded[0].Kind, e_Analytics_Kind::Initialize);
    EXPECT_EQ(recorded[1].Kind, e_Analytics_Kind::Event);
    EXPECT_EQ(recorded[1].Name, "level_started");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        recorded[1].Params,
        (Analytics_Params{{"level", "Level007"}, {"level_name", "Cake_07"}, {"section", "Regular_Paint"}}));
    EXPECT_EQ(recorded[2].Kind, e_Analytics_Kind::Progression);
    EXPECT_EQ(recorded[2].Status, e_Progression_Status::Start);
    EXPECT_EQ(recorded[2].Progression_01, "Level007_Cake_07");
    EXPECT_EQ(recorded[2].Progression_02, "Regular_Paint");
    EXPECT_EQ(recorded[3].Name, "level_complete");
    EXPECT_EQ(recorded[4].Status, e_Progression_Status::Complete);
    EXPECT_DOUBLE_EQ(recorded[2].Time, 0.0);
    EXPECT_DOUBLE_EQ(recorded[3].Time, 0.06);
    EXPECT_EQ(recorded[5].Params, (Analytics_Params{{"zeta", "1"}, {"alpha", "2"}, {"zeta", "3"}}));

    ASSERT_EQ(Infos.size(), 6u); // one information line per report
    // Information lines stand at the same index as the records: 1 is the first event, 4 the
    // completed progression.
    EXPECT_NE(Infos[1].find("level_started"), std::string::npos);
    EXPECT_NE(Infos[4].find("complete"), std::string::npos);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Analytics_Service_Test, File_Holds_One_Json_Line_Per_Report) {
    {
        // The inner block destroys the service, which writes the queue, before the file is read.
        Analytics_Service analytics(Settings(Folder));
        analytics.Initialize();
        Frame = 1;
        // The quote, newline and tab must be escaped in the file; a raw newline would split this
        // report into two lines.
        analytics.Send_Event(
            "level_started",
            {{"section", "Choco_Balloon"}, {"level", "Level1234"}, {"note", "say \"hi\"\n\tbye"}});
        Frame = 2;
        for (const auto status :
             {e_Progression_Status::Start, e_Progression_Status::Complete, e_Progression_Status::Fail})
            analytics.Send_Progression(status, "Level1234_Ünïcode 🎂", "Choco_Balloon");
        // 0xff and 0xfe can't occur in UTF-8. Each comes back as one replacement character, the
        // bytes EF BF BD, instead of making the write fail.
        analytics.Send_Event("bad_bytes", {{"value", std::string("ok\xff\xfe", 4)}});
    }
    const auto lines = File_Lines();
    ASSERT_EQ(lines.size(), 6u);
    // A braced list whose entries are all pairs starting with a string becomes a JSON object, so
    // the nested params are objects too.
    const std::vector<Json> expected = {
        {{"kind", "initialize"}, {"time", 0.0}},
        {{"kind", "event"},
         {"name", "level_started"},
         {"params", {{"section", "Choco_Balloon"}, {"level", "Level1234"}, {"note", "say \"hi\"\n\tbye"}}},
         {"time", 0.02}},
        {{"kind", "progression"},
         {"status", "start"},
         {"progression_01", "Level1234_Ünïcode 🎂"},
         {"progression_02", "Choco_Balloon"},
         {"time", 0.04}},
        {{"kind", "progression"},
         {"status", "complete"},
         {"progression_01", "Level1234_Ünïcode 🎂"},
         {"progression_02", "Choco_Balloon"},
         {"time", 0.04}},
        {{"kind", "progression"},
         {"status", "fail"},
         {"progression_01", "Level1234_Ünïcode 🎂"},
         {"progression_02", "Choco_Balloon"},
         {"time", 0.04}},
        {{"kind", "event"},
         {"name", "bad_bytes"},
         {"params", {{"value", "ok\xEF\xBF\xBD\xEF\xBF\xBD"}}},
         {"time", 0.04}},
    };
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Json parsed = Json::parse(lines[index]);
        EXPECT_EQ(parsed, expected[index]) << lines[index]; // ordered_json: field order counts too
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Analytics_Service_Test, Lines_Reach_The_File_On_Flush_And_At_Destruction) {
    {
        Analytics_Service analytics(Settings(Folder));
        Send_Step(analytics, "level_started", e_Progression_Status::Start);
        EXPECT_TRUE(File_Lines().empty());
        analytics.Flush();
        EXPECT_EQ(File_Lines().size(), 2u);
        analytics.Flush(); // nothing queued: nothing written twice
        EXPECT_EQ(File_Lines().size(), 2u);
        Send_Step(analytics, "level_complete", e_Progression_Status::Complete);
        // The second step is still queued, so the file stays at two lines until the destructor
        // brings it to four.
        EXPECT_EQ(File_Lines().size(), 2u);
    }
    EXPECT_EQ(File_Lines().size(), 4u);
    {
        Analytics_Service analytics(Settings(Folder)); // a later run appends
        analytics.Send_Event("level_started", {});
    }
    const auto lines = File_Lines();
    ASSERT_EQ(lines.size(), 5u);
    // Empty parameters are written as an empty object. A missing key would read as null here and
    // fail the comparison.
    EXPECT_EQ(Json::parse(lines[4])["params"], Json::object());
}

TEST_F(Analytics_Service_Test, Unwritable_Folder_Is_Reported_Once_And_Never_Throws) {
    // A regular file in place of a parent folder makes creating the folder fail for any user,
    // which permissions would not do for root.
    const auto blocker = Folder / "blocker";
    { std::ofstream(blocker) << "a file where the folder should be"; }
    Analytics_Service analytics(Settings(blocker / "sub"));
    analytics.Initialize();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NO_THROW(Send_Step(analytics, "level_started", e_Progression_Status::Start));
        EXPECT_NO_THROW(analytics.Flush());
    }
    // Three failed flushes, one error line.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("blocker"), std::string::npos) << Errors[0];
    // One from Initialize plus three steps of two: a failed write takes nothing from memory or
    // from the log.
    EXPECT_EQ(analytics.Get_Recorded().size(), 7u);
    EXPECT_EQ(Infos.size(), 7u);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));

    // Once the folder can be made, later reports reach the file; the dropped ones do not come back.
    std::filesystem::remove(blocker);
    analytics.Send_Event("level_complete", {});
    analytics.Flush();
    std::ifstream in(blocker / "sub" / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(Json::parse(line)["name"], "level_complete");
    // Only one line is there, so the seven reports of the failed flushes were dropped, not kept
    // for a retry.
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(Analytics_Service_Test, Full_Disk_Is_Reported_Once) {
    // On Linux this device opens normally and fails every write with "no space left", so the error
    // shows up while writing, not while opening.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::filesystem::create_symlink("/dev/full", Folder / "analytics.jsonl");
    Analytics_Service analytics(Settings(Folder));
    analytics.Initialize();
    for (int frame = 0; frame < 3; ++frame) {
        Send_Step(analytics, "level_started", e_Progression_Status::Start);
        analytics.Flush();
    }
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("analytics.jsonl"), std::string::npos);
    EXPECT_EQ(analytics.Get_Recorded().size(), 7u);
}

TEST_F(Analytics_Service_Test, Progression_Before_Initialize_Is_Reported_Once_And_Still_Sent) {
    Analytics_Service analytics(Settings({})); // no file: memory and log only
    analytics.Send_Progression(e_Progression_Status::Start, "a", "b");
    analytics.Send_Progression(e_Progression_Status::Complete, "a", "b");
    // Two early progressions give one error line, yet both are recorded.
    EXPECT_EQ(Errors.size(), 1u);
    analytics.Initialize();
    analytics.Initialize();
    EXPECT_TRUE(analytics.Is_Initialized());
    // Two progressions and one Initialize; the second Initialize call adds no record.
    ASSERT_EQ(analytics.Get_Recorded().size(), 3u);
    EXPECT_EQ(analytics.Get_Recorded()[2].Kind, e_Analytics_Kind::Initialize);
    analytics.Flush();
    EXPECT_FALSE(std::filesystem::exists(Folder / "analytics.jsonl"));
}

TEST_F(Analytics_Service_Test, Times_Are_Rounded_To_Milliseconds_In_The_File) {
    Analytics_Settings settings = Settings(Folder);
    double now = 1.23456;
    // Replaces the frame clock with one that reads a local, which must outlive the service; the
    // inner block sees to that.
    settings.Clock = [&now] { return now; };
    {
        Analytics_Service analytics(std::move(settings));
        analytics.Send_Event("a", {});
        now = 61.0004;
        analytics.Send_Event("b", {});
        EXPECT_DOUBLE_EQ(analytics.Get_Recorded()[0].Time, 1.23456); // memory keeps the clock's value
    }
    const auto lines = File_Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The closing brace in the pattern pins two things: no digits follow the rounded value, and
    // time is the last field. 1.23456 becomes 1.235 and 61.0004 becomes 61.0.
    EXPECT_NE(lines[0].find("\"time\":1.235}"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"time\":61.0}"), std::string::npos) << lines[1];
}

} // namespace
