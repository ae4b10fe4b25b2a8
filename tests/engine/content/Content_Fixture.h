#pragma once
#include "Content_Test_Types.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// A copy of the fixture content in a fresh folder per test (so that tests may add files), a runtime on a
// fixed frame step with the test types and the content installed, and a capture of the log.
struct Content_Fixture : ::testing::Test {
    std::filesystem::path Root;
    std::vector<std::string> Journal;
    std::vector<std::string> Loaded;
    Engine::Log_Capture Log;
    std::unique_ptr<Engine::Runtime> Runtime;
    Engine::Content_Library* Library = nullptr;

    Content_Fixture() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "frosting-content-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                           "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        Root = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(Root);
        std::filesystem::copy(std::filesystem::path(FROSTING_SOURCE_DIR) /
                                  "tests/engine/content/fixtures/content",
                              Root, std::filesystem::copy_options::recursive);
        Engine::Log_Set_Console(false);
        Content_Test::Journal = &Journal;
    }
    ~Content_Fixture() override {
        Runtime.reset();
        Content_Test::Journal = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    // Installs the content; tests that change fixture files before the library reads them call it late.
    void Start() {
        Runtime =
            std::make_unique<Engine::Runtime>(Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f});
        Content_Test::Register_Types(*Runtime);
        Library = &Engine::Install_Content(*Runtime, Root);
        Content_Test::Register_Assets(*Library);
        Runtime->Get_Scenes().Scene_Loaded.Subscribe(
            [this](Engine::Scene* scene, Engine::e_Load_Scene_Mode) { Loaded.push_back(scene->Get_Name()); });
    }
    void SetUp() override { Start(); }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Loads a scene the way the game does (the load completes in the next frame).
    Engine::Scene* Load(const std::string& name) {
        auto operation = Runtime->Get_Scenes().Load_Scene_Additive(name);
        Runtime->Run_Frame();
        EXPECT_TRUE(operation->Done);
        if (operation->Failed) return nullptr;
        Engine::Scene_Manager& scenes = Runtime->Get_Scenes();
        for (std::size_t i = scenes.Get_Scene_Count(); i-- > 0;) // the newest of that name
            if (scenes.Get_Scene_At(i)->Get_Name() == name) return scenes.Get_Scene_At(i);
        return nullptr;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& line : Log.Lines())
            if (line.Level == Engine::e_Log_Level::Error) lines.push_back(line.Text);
        return lines;
    }
};
