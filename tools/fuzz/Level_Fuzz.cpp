// Feeds arbitrary bytes to the game as its one level file and fails on a wedge: a level that, once play
// is pressed, neither becomes playable nor returns to the home screen with input on within a bounded
// number of frames. The bytes are written as a level scene file of a content folder that is the shipped
// one but for the main scene's level list, which names that level alone, so the game reads the level the
// way it always does (the content library's scene source, from the file). Every input runs in a runtime
// of its own, on a fixed frame, with the services the runner installs but the window (the paint steps then
// measure nothing, which is enough to start and leave a level). The engine and game libraries are built
// with libFuzzer's coverage in a fuzz build, so their branches guide the inputs.
#include "engine/analytics/Analytics_Service.h"
#include "engine/animation/Animation_System.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/particles/Particle_Types.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Runtime.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Types.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/UI_Control.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Frosting::Tazu;

const std::string Level_Name = "Fuzz_Level";

// The content folder the game reads: the shipped folders linked, the shipped scenes linked but the main
// scene, written with the one level; the level's file is written per input. Made once per process.
fs::path Content;

bool Make_Content(std::string& problem) {
    const fs::path shipped = fs::path(FROSTING_SOURCE_DIR) / "content";
    std::error_code error;
    Content = fs::temp_directory_path(error) / ("frosting_fuzz_level_" + std::to_string(::getpid()));
    fs::remove_all(Content, error);
    fs::create_directories(Content / "scenes", error);
    for (const auto& entry : fs::directory_iterator(shipped, error))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), Content / entry.path().filename(), error);
    for (const auto& entry : fs::directory_iterator(shipped / "scenes", error))
        if (entry.path().filename() != "Main.json")
            fs::create_symlink(entry.path(), Content / "scenes" / entry.path().filename(), error);
    std::ifstream in(shipped / "scenes" / "Main.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json main = nlohmann::json::parse(text.str(), nullptr, false);
    bool listed = false;
    if (main.is_object() && main.contains("objects"))
        for (auto& object : main["objects"])
            if (object.value("name", "") == "Game_Control" && object.contains("components"))
                for (auto& component : object["components"])
                    if (component.value("type", "") == "Game_Control") {
                        component["fields"]["Levels"] = nlohmann::json::array({Level_Name});
                        listed = true;
                    }
    if (!listed) {
        problem = "the shipped main scene has no Game_Control with a level list";
        return false;
    }
    std::ofstream(Content / "scenes" / "Main.json") << main.dump(1);
    return true;
}

// Frames of 0.05 s: the loading screen and the home section take well under 2 s, a level load and
// its fade or the return home a few seconds; 20 s of game time without either is a wedge.
constexpr float Frame = 0.05f;
constexpr int Frames_To_Home = 100;
constexpr int Frames_To_Settle = 400;

bool Home_Ready() {
    const Frosting::UI_Control* ui = Tazu::UI_Control.Get();
    const Frosting::Input_Control* input = Tazu::Input_Control.Get();
    return ui && ui->Home_Screen && ui->Home_Screen->Get_Object().Is_Active_Self() && input &&
           input->Input_Enabled;
}

bool Playing() {
    return Tazu::Game_Control && Tazu::Game_Control->Playing;
}

// Runs the game with text as its only level: the main scene opens, play is pressed, and the level must
// settle. False, with what was seen, on a wedge.
bool Level_Settles(const std::string& text, std::string& seen) {
    {
        std::ofstream level(Content / "scenes" / (Level_Name + ".json"), std::ios::binary | std::ios::trunc);
        level.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = Frame});
    Engine::Analytics_Settings analytics;
    analytics.Info_Sink = [](std::string_view) {};
    runtime.Add_Service<Engine::Analytics_Service>(std::move(analytics));
    Engine::Install_Audio(runtime, FROSTING_CLIP_DIR, Engine::Audio_Options{.Open_Device = false});
    Engine::Install_Haptics(runtime, Engine::Haptics_Options{.Use_Devices = false});
    Engine::Install_Ui(runtime, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
    Engine::Install_Tweens(runtime);
    Engine::Install_Physics(runtime);
    Engine::Install_Animation(runtime);
    Frosting::Register_Game_Types(runtime.Get_Types());
    Engine::Register_Render_Types(runtime);
    Engine::Register_Particle_Types(runtime);
    Engine::Content_Library& content = Engine::Install_Content(runtime, Content);
    Engine::Register_Render_Asset_Kinds(content);
    runtime.Get_Scenes().Load_Scene("Main", Engine::e_Load_Scene_Mode::Single);
    int frames = 0;
    while (!Home_Ready() && frames++ < Frames_To_Home)
        runtime.Run_Frame();
    if (!Home_Ready()) {
        seen = "the shipped main scene never reached the home screen";
        return false;
    }
    Tazu::UI_Control->Home_Screen->Play_Button_Clicked();
    runtime.Run_Frame(); // the press disables input and leaves home: settling starts after it
    for (frames = 0; frames < Frames_To_Settle; ++frames) {
        runtime.Run_Frame();
        if (Playing() || Home_Ready()) return true;
    }
    seen = "after " + std::to_string(Frames_To_Settle) + " frames of " + std::to_string(Frame) +
           " s the level is not playing and the home screen is " + (Home_Ready() ? "" : "not ") +
           "back with input on";
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log_Set_Console(false);
    std::string problem;
    if (!Make_Content(problem)) {
        std::fprintf(stderr, "fuzz_level: %s\n", problem.c_str());
        std::abort();
    }
    std::atexit([] {
        std::error_code error;
        fs::remove_all(Content, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string seen;
    if (!Level_Settles(text, seen)) {
        std::fprintf(stderr, "fuzz_level: wedge: %s\n", seen.c_str());
        std::abort();
    }
    return 0;
}
