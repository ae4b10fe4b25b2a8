// Feeds arbitrary bytes to the game as its one level file, beside the shipped main scene, and fails on a
// wedge: a level that, once play is pressed, neither becomes playable nor returns to the home screen with
// input on within a bounded number of frames. Every input runs in a runtime of its own, on a fixed frame,
// without a window (the paint steps then measure nothing, which is enough to start and leave a level).
#include "engine/analytics/Analytics_Service.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/particles/Particle_Types.h"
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
#include <memory>
#include <string>

namespace {

using Frosting::Tazu;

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
    Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = Frame});
    Engine::Analytics_Settings analytics;
    analytics.Info_Sink = [](std::string_view) {};
    runtime.Add_Service<Engine::Analytics_Service>(std::move(analytics));
    Engine::Install_Audio(runtime, FROSTING_CLIP_DIR, Engine::Audio_Options{.Open_Device = false});
    Engine::Install_Haptics(runtime, Engine::Haptics_Options{.Use_Devices = false});
    Engine::Install_Ui(runtime, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
    Engine::Install_Tweens(runtime);
    Frosting::Register_Game_Types(runtime.Get_Types());
    Engine::Register_Render_Types(runtime);
    Engine::Register_Particle_Types(runtime);
    Engine::Content_Library& content = Engine::Install_Content(runtime, FROSTING_SOURCE_DIR "/content");
    Engine::Register_Render_Asset_Kinds(content);
    runtime.Get_Scenes().Set_Scene_Source([&](Engine::Scene& scene, const std::string& name) {
        if (name != "Main") return content.Load_Scene_Text(scene, text, "content/scenes/Fuzz.json");
        if (!content.Load_Scene(scene, name)) return false;
        Engine::Scene_Object* holder = scene.Find_Root("Game_Control");
        auto* game = holder ? holder->Get_Component<Frosting::Game_Control>() : nullptr;
        if (game) game->Levels = {"Fuzz"};
        return game != nullptr;
    });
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
