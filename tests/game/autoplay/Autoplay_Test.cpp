// The built runner with --autoplay: the bot plays every shipped level by touch, headless, on a fixed
// frame; afterwards the analytics file holds every step's start and completion and the store the level
// counter one past the last level. The same seed replays the same run.
#include "engine/content/Content_File.h"
#include "engine/storage/Key_Value_Store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Autoplay : ::testing::Test {
    fs::path Folder;
    void SetUp() override {
        std::random_device seed;
        Folder = fs::temp_directory_path() /
                 ("frosting_autoplay_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        fs::create_directories(Folder);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(Folder, error);
    }

    // Runs the game in its own data folder; the exit code.
    int Run(const fs::path& data, const std::string& extra) const {
        fs::create_directories(data);
        const std::string command =
            std::string("'") + FROSTING_RUNNER + "' --headless --autoplay --fixed-dt 0.016667 --content '" +
            std::string(FROSTING_SOURCE_DIR) + "/content' --data-dir '" + data.string() + "' " + extra +
            " > '" + (data / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The level list and each level's painting steps, from the shipped content.
    // Each shipped level with its steps' type names, in play order (the order the level file lists them).
    static std::vector<std::pair<std::string, std::vector<std::string>>> Shipped_Levels() {
        const fs::path scenes = fs::path(FROSTING_SOURCE_DIR) / "content/scenes";
        const auto main = nlohmann::json::parse(Read(scenes / "Main.json"));
        std::vector<std::pair<std::string, std::vector<std::string>>> levels;
        for (const auto& object : main["objects"])
            if (object["name"] == "Game_Control")
                for (const auto& name : object["components"][0]["fields"]["Levels"]) {
                    const std::string text = Read(scenes / (name.get<std::string>() + ".json"));
                    std::vector<std::string> steps;
                    for (std::size_t at = text.find("\"type\": \""); at != std::string::npos;
                         at = text.find("\"type\": \"", at + 1)) {
                        const std::size_t begin = at + 9, end = text.find('"', begin);
                        const std::string type = text.substr(begin, end - begin);
                        if (type == "Regular_Paint" || type == "Centrifugal_Swipe_Effect" ||
                            type == "Directional_Swipe_Effect")
                            steps.push_back(type);
                    }
                    levels.emplace_back(name.get<std::string>(), steps);
                }
        return levels;
    }
    static std::vector<nlohmann::json> Reports(const fs::path& data) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(Autoplay, Plays_Every_Shipped_Level) {
    const fs::path data = Folder / "full";
    ASSERT_EQ(Run(data, "--seed 7 --seconds 900"), 0) << Read(data / "output.txt");
    const std::string output = Read(data / "output.txt");
    EXPECT_NE(output.find("Autoplay: every level completed"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    const auto levels = Shipped_Levels();
    ASSERT_GE(levels.size(), 4u);
    // Every step of every level reports its start and then its completion, in level order.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        char index[24];
        std::snprintf(index, sizeof index, "%03zu", i);
        ASSERT_FALSE(levels[i].second.empty()) << levels[i].first;
        for (const std::string& step : levels[i].second) {
            for (const char* event : {"level_started", "level_complete"})
                expected.push_back(std::string(event) + " Level" + index + " " + levels[i].first + " " +
                                   step);
        }
    }
    std::vector<std::string> events;
    int progressions = 0;
    for (const auto& report : Reports(data)) {
        if (report["kind"] == "event")
            events.push_back(report["name"].get<std::string>() + " " +
                             report["params"]["level"].get<std::string>() + " " +
                             report["params"]["level_name"].get<std::string>() + " " +
                             report["params"]["section"].get<std::string>());
        if (report["kind"] == "progression") ++progressions;
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(progressions, static_cast<int>(expected.size()));

    // Next was pressed after each level: the counter is one past the last level, and saved.
    Engine::Key_Value_Store store;
    ASSERT_TRUE(store.Open(data / "save.db"));
    EXPECT_EQ(store.Get_Int("Current_Level_Index", -1), static_cast<int>(levels.size()));
    EXPECT_EQ(store.Get_Int("Save_Data_Version", -1), 1);
    EXPECT_EQ(store.Get_Int("Coins", -1), 0);
}

// Two runs with the same seed and frame time make the same frames: the same picture after the same
// game time, the same reports.
TEST_F(Autoplay, A_Seed_Replays_The_Run) {
    std::vector<std::string> pictures, reports;
    for (const char* name : {"first", "second"}) {
        const fs::path data = Folder / name;
        ASSERT_EQ(Run(data, "--seed 3 --seconds 12 --screenshot '" + (data / "end.png").string() + "'"), 0)
            << Read(data / "output.txt");
        pictures.push_back(Read(data / "end.png"));
        std::string events;
        for (const auto& report : Reports(data)) {
            auto without_time = report;
            without_time.erase("time");
            events += without_time.dump() + "\n";
        }
        reports.push_back(events);
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the two runs ended on different pictures";
    EXPECT_NE(reports[0].find("level_complete"), std::string::npos) << "12 s should complete the first step";
    EXPECT_EQ(reports[0], reports[1]);
}

} // namespace
