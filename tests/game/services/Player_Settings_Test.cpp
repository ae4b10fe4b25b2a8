// F11, as the platform delivers it, toggles the window and the stored fullscreen choice together, so the
// next start opens the way the player left it.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage_Service.h"
#include "game/services/Player_Settings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace Frosting_Test {
namespace {

namespace fs = std::filesystem;

struct Player_Settings_Test : ::testing::Test {
    fs::path Folder;
    void SetUp() override {
        std::random_device seed;
        // The random suffix keeps the stores of different tests apart. The folder is only named
        // here, not made.
        Folder = fs::temp_directory_path() / ("frosting_settings_" + std::to_string(seed()));
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload reports a failure instead of throwing, and a missing folder is
        // no error.
        fs::remove_all(Folder, error);
    }
    // One run of the app: a headless window, the store, and the settings component.
    struct App {
        Engine::Runtime Runner{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
        Frosting::Player_Settings* Settings = nullptr;
        explicit App(const fs::path& store) {
            // EXPECT rather than ASSERT, because a failing ASSERT returns from its function and
            // cannot be used in a constructor.
            EXPECT_NE(Engine::Install_Platform(Runner, Engine::Window_Options{.Headless = true}), nullptr);
            Engine::Install_Storage(Runner, store);
            Runner.Get_Types().Register<Frosting::Player_Settings>("Player_Settings");
            Engine::Scene& scene = Runner.Get_Scenes().Create_Scene("Main");
            Settings = scene.Create_Object("Settings")->Add_Component<Frosting::Player_Settings>();
            // The first frame starts the component, so tests begin with the settings already
            // running.
            Runner.Run_Frame();
        }
        // The fallback of -1 tells a choice that was never stored from a stored 0 or 1.
        int Stored() const {
            return Runner.Find_Service<Engine::Storage_Service>()->Store.Get_Int(
                Frosting::Player_Settings::Fullscreen_Key, -1);
        }
        // Press and release are both pushed before the one frame, so a key has to count even when
        // it goes down and up between two frames.
        void Press(const char* key) {
            ASSERT_TRUE(Engine::Push_Key_Event(key, true));
            ASSERT_TRUE(Engine::Push_Key_Event(key, false));
            Runner.Run_Frame();
        }
    };
};

TEST_F(Player_Settings_Test, F11_Toggles_The_Stored_Fullscreen_Choice_And_It_Survives_A_Restart) {
    {
        // The block ends this App before the next one opens the same file, so the second can learn
        // the choice only from the store.
        App app(Folder / "save.db");
        EXPECT_FALSE(app.Settings->Is_Fullscreen());
        app.Press("F11");
        EXPECT_TRUE(app.Settings->Is_Fullscreen());
        EXPECT_EQ(app.Stored(), 1);
        app.Press("Escape"); // another key changes nothing
        EXPECT_EQ(app.Stored(), 1);
    }
    {
        App app(Folder / "save.db");
        EXPECT_TRUE(app.Settings->Is_Fullscreen());
        app.Press("F11");
        EXPECT_FALSE(app.Settings->Is_Fullscreen());
        EXPECT_EQ(app.Stored(), 0);
    }
}

} // namespace
} // namespace Frosting_Test
