#pragma once
// Runs the built runner with --autoplay as a separate process, headless on a fixed frame, in a folder
// of its own, on the shipped content or on a content folder made for the test: the shipped assets,
// templates and scenes with a level list of the test's choosing and levels written by the test.
#include "engine/core/Component.h"
#include "engine/core/Type_Registry.h"
#include "engine/storage/Key_Value_Store.h"
#include "game/app/Game_Types.h"
#include "game/play/Level_Section.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Autoplay_Test {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline fs::path Shipped_Content() {
    return fs::path(FROSTING_SOURCE_DIR) / "content";
}

inline nlohmann::json Shipped_Scene(const std::string& name) {
    return nlohmann::json::parse(Read(Shipped_Content() / "scenes" / (name + ".json")));
}

// The level list of the shipped main scene, in play order.
inline std::vector<std::string> Shipped_Level_Names() {
    std::vector<std::string> names;
    const nlohmann::json main = Shipped_Scene("Main");
    for (const auto& object : main["objects"])
        if (object.value("name", "") == "Game_Control")
            for (const auto& name : object["components"][0]["fields"]["Levels"])
                names.push_back(name.get<std::string>());
    return names;
}

// The coins a level scene awards: its root Level_Control's Coin_Award (0 when not set).
inline int Coin_Award(const nlohmann::json& scene) {
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "Level_Control")
            for (const auto& component : object.value("components", nlohmann::json::array()))
                if (component.value("type", "") == "Level_Control")
                    return component.value("fields", nlohmann::json::object()).value("Coin_Award", 0);
    return 0;
}

// Whether a component type name is a level step, by the game's own registry.
inline bool Is_Step_Kind(const std::string& type) {
    static const std::map<std::string, bool> kinds = [] {
        Engine::Type_Registry types;
        Frosting::Register_Game_Types(types);
        std::map<std::string, bool> result;
        for (const auto& entry : types.Get_All())
            result[entry->Name] = dynamic_cast<Frosting::Level_Section*>(entry->Create().get()) != nullptr;
        return result;
    }();
    const auto found = kinds.find(type);
    return found != kinds.end() && found->second;
}

// A level's steps in play order (pre-order of the objects, overrides where they stand), by their kind.
inline std::vector<std::string> Step_Kinds(const nlohmann::json& scene) {
    std::vector<std::string> steps;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (Is_Step_Kind(component.value("type", ""))) steps.push_back(component["type"]);
        for (const auto& child : object.value("children", nlohmann::json::array()))
            walk(child);
        // A step may be added to a template's object by an override.
        if (const auto overrides = object.find("overrides");
            overrides != object.end() && overrides->is_object())
            for (const auto& change : *overrides)
                walk(change);
    };
    for (const auto& object : scene["objects"])
        walk(object);
    return steps;
}

// Every step component of a scene, to be changed in place.
inline std::vector<nlohmann::json*> Step_Components(nlohmann::json& scene) {
    std::vector<nlohmann::json*> steps;
    const std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (Is_Step_Kind(component.value("type", ""))) steps.push_back(&component);
        if (object.contains("children"))
            for (auto& child : object["children"])
                walk(child);
    };
    for (auto& object : scene["objects"])
        walk(object);
    return steps;
}

// How most runs are played: in a window a third of the real one (540x960) each way, the same shape, at
// 30 frames a second instead of 60. At the real size the window (the cake view and the UI) is about half
// of a frame's software rendering, and the same game time takes half the frames at 30. The checks read
// the game's state, the reports and the off-screen paint layers, whose size does not follow the window,
// and the game's rules run on game time, so a level plays through at either rate (the package check
// plays at 30 too). The frames differ, not the checks: the UI's drag threshold is in pixels and the bot
// moves once a frame, so a step may end some frames apart. A few cases play at the real size and rate.
inline const std::string Quick_Play = "--window-size 180x320 --fixed-dt 0.033333";

struct Run_Result {
    int Exit_Code = -1;
    std::string Output;
    std::vector<nlohmann::json> Reports; // the analytics rows
};

struct Autoplay_Fixture : ::testing::Test {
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

    // A content folder: the shipped one but for the main scene's level list, and the given levels
    // written as scenes of their own (a null scene is the shipped level of that name).
    fs::path Make_Content(const std::vector<std::pair<std::string, nlohmann::json>>& levels) const {
        const fs::path content = Folder / "content";
        fs::create_directories(content / "scenes");
        for (const auto& entry : fs::directory_iterator(Shipped_Content()))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), content / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(Shipped_Content() / "scenes"))
            if (entry.path().filename() != "Main.json")
                fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
        nlohmann::json main = Shipped_Scene("Main");
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [name, scene] : levels) {
            list.push_back(name);
            if (scene.is_null()) continue;
            fs::remove(content / "scenes" / (name + ".json"));
            std::ofstream(content / "scenes" / (name + ".json")) << scene.dump(1);
        }
        for (auto& object : main["objects"])
            if (object.value("name", "") == "Game_Control")
                object["components"][0]["fields"]["Levels"] = list;
        std::ofstream(content / "scenes" / "Main.json") << main.dump(1);
        return content;
    }

    // Runs the game in its own data folder, on a frame step of 1/60 s unless extra gives its own.
    Run_Result Run(const fs::path& data, const std::string& extra,
                   const fs::path& content = Shipped_Content()) const {
        fs::create_directories(data);
        const std::string step = extra.find("--fixed-dt") == std::string::npos ? "--fixed-dt 0.016667 " : "";
        const std::string command = std::string("'") + FROSTING_RUNNER + "' --headless --autoplay " + step +
                                    "--content '" + content.string() + "' --data-dir '" + data.string() +
                                    "' " + extra + " > '" + (data / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        Run_Result result;
        result.Exit_Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.Output = Read(data / "output.txt");
        std::istringstream in(Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) result.Reports.push_back(nlohmann::json::parse(line));
        return result;
    }

    // The bot's own lines: the steps it met and the levels it completed, the last one first in a failure.
    static std::string Bot_Lines(const std::string& output) {
        std::istringstream in(output);
        std::string lines;
        for (std::string line; std::getline(in, line);)
            if (line.find("Autoplay:") != std::string::npos) lines += line + "\n";
        return lines;
    }

    // The level list was played through: the bot says so, logged no error, every step of every level
    // reported its start and completion in order, and the level counter was saved one past the list.
    static void
    Expect_Played_Through(const Run_Result& run, const fs::path& data,
                          const std::vector<std::pair<std::string, std::vector<std::string>>>& levels) {
        ASSERT_EQ(run.Exit_Code, 0) << run.Output;
        EXPECT_NE(run.Output.find("Autoplay: every level completed"), std::string::npos)
            << "the bot did not finish; its last lines name the step it was on:\n"
            << Bot_Lines(run.Output);
        EXPECT_EQ(run.Output.find("[error]"), std::string::npos) << run.Output;

        std::vector<std::string> expected;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            char index[32];
            std::snprintf(index, sizeof index, "Level%03zu", i);
            for (const std::string& kind : levels[i].second)
                for (const char* event : {"level_started", "level_complete"})
                    expected.push_back(std::string(event) + " " + index + " " + levels[i].first + " " + kind);
        }
        std::vector<std::string> events;
        int progressions = 0;
        for (const auto& report : run.Reports) {
            if (report["kind"] == "event")
                events.push_back(report["name"].get<std::string>() + " " +
                                 report["params"]["level"].get<std::string>() + " " +
                                 report["params"]["level_name"].get<std::string>() + " " +
                                 report["params"]["section"].get<std::string>());
            if (report["kind"] == "progression") ++progressions;
        }
        EXPECT_EQ(events, expected) << Bot_Lines(run.Output);
        EXPECT_EQ(progressions, static_cast<int>(expected.size()));

        Engine::Key_Value_Store store;
        ASSERT_TRUE(store.Open(data / "save.db"));
        EXPECT_EQ(store.Get_Int("Current_Level_Index", -1), static_cast<int>(levels.size()));
        EXPECT_EQ(store.Get_Int("Save_Data_Version", -1), 1);
        // Each level completed pays its award once; the last press on next saved them all.
        int coins = 0;
        for (const auto& level : levels) {
            const fs::path written = data.parent_path() / "content" / "scenes" / (level.first + ".json");
            coins += Coin_Award(fs::exists(written) ? nlohmann::json::parse(Read(written))
                                                    : Shipped_Scene(level.first));
        }
        EXPECT_EQ(store.Get_Int("Coins", -1), coins);
    }
};

} // namespace Autoplay_Test
