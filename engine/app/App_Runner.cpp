#include "engine/app/App_Runner.h"

#include "engine/analytics/Analytics_Service.h"
#include "engine/animation/Animation_System.h"
#include "engine/app/Content_Locator.h"
#include "engine/app/Fps_Overlay.h"
#include "engine/app/Frame_Loop.h"
#include "engine/app/Frame_Pacer.h"
#include "engine/app/Frame_Statistics.h"
#include "engine/app/Input_Script.h"
#include "engine/app/Ui_Lookup.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/particles/Particle_Types.h"
#include "engine/physics/Physics_World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Data_Directory.h"
#include "engine/storage/Storage_Service.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace Engine {
namespace {

bool Has_Display() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

std::filesystem::path Clip_Directory(const App_Options& options) {
    // Clips are generated at build time; content may also ship its own.
    const auto shipped = options.Content_Dir / "sounds";
    if (std::filesystem::is_directory(shipped)) return shipped;
    return FROSTING_DEFAULT_CLIP_DIR;
}

// Installs every engine service; false with an error line when the window or renderer cannot start.
// Without a data folder (a content command) there is no analytics and no save store.
bool Install_Engine(Runtime& runtime, const App_Setup& setup, const App_Options& options,
                    const std::filesystem::path& data_dir) {
    // Content first: the other services register their asset kinds with it as they install.
    Install_Content(runtime, options.Content_Dir);
    Window_Options window;
    window.Title = setup.Title;
    window.Headless = options.Headless;
    Renderer_Options render;
    render.Check_Partial_Redraws = options.Check_Redraws;
    render.Partial_Redraws = !options.Whole_Redraws;
    render.Keep_Window_Picture = !options.Redraw_Still_Scenes;
    render.Pixel_Buffer_Reads = !options.Synchronous_Reads;
    if (options.Frames_In_Flight) render.Frames_In_Flight = *options.Frames_In_Flight;
    if (options.Window_Size) std::tie(window.Width, window.Height) = *options.Window_Size;
    if (!Install_Platform(runtime, window) || !Install_Renderer(runtime, render)) return false;
    // A running fade or tween needs the next frame even when this one showed nothing new (a tween's
    // delay, a fade's first frame): they keep a paced loop from waiting.
    constexpr double never = std::numeric_limits<double>::infinity();
    Ui_System& ui = Install_Ui(runtime);
    runtime.Add_Wake_Source([&ui] { return ui.Has_Fades() ? 0.0 : never; });
    Tween_Service& tweens = Install_Tweens(runtime);
    runtime.Add_Wake_Source([&tweens] { return tweens.Get_Active_Count() > 0 ? 0.0 : never; });
    Install_Physics(runtime);
    Install_Animation(runtime);
    Register_Particle_Types(runtime);
    Install_Audio(runtime, Clip_Directory(options), Audio_Options{.Open_Device = !options.Headless});
    Install_Haptics(runtime);
    if (data_dir.empty()) return true;
    Analytics_Settings analytics;
    analytics.Directory = data_dir;
    analytics.Clock = [&runtime] { return runtime.Get_Time().Real_Time; };
    auto& reports = runtime.Add_Service<Analytics_Service>(analytics);
    runtime.Add_Hook(e_Frame_Stage::End_Of_Frame, [&reports] { reports.Flush(); });
    Install_Storage(runtime, data_dir / "save.db");
    return true;
}

// A content command: the services over the content folder, the game's types, and the command instead
// of the frame loop. Nothing is written to the data folder.
int Run_Command(const App_Setup& setup, App_Options options) {
    const auto command =
        std::find_if(setup.Commands.begin(), setup.Commands.end(),
                     [&](const App_Command& entry) { return entry.Name == options.Command; });
    if (command == setup.Commands.end() || !command->Run) {
        Log_Error("No command \"" + options.Command + "\"");
        return 1;
    }
    options.Headless = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime runtime(Runtime_Options{.Fixed_Frame_Time = options.Fixed_Dt, .Seed = options.Seed});
    if (!Install_Engine(runtime, setup, options, {})) return 1;
    if (setup.Install_Game) setup.Install_Game(runtime, options);
    return command->Run(runtime, options);
}

} // namespace

int Run_App(int argc, char** argv, const App_Setup& setup) {
    App_Options options;
    std::vector<App_Flag> commands;
    for (const App_Command& command : setup.Commands)
        commands.push_back({command.Name, command.Help});
    if (const Parse_Result parsed =
            Parse_App_Options(argc, argv, options, setup.Description, setup.Flags, commands);
        parsed.Exit_Now)
        return parsed.Exit_Code;
    if (!options.Content_Dir_Given)
        options.Content_Dir = Content_Locator::Find(options.Content_Dir, setup.Data_Folder_Name);
    if (!options.Command.empty()) return Run_Command(setup, options);
    if (!options.Headless && !Has_Display()) options.Headless = true;
    if (options.Headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    const std::filesystem::path data_dir =
        options.Data_Dir.empty() ? Default_Data_Directory(setup.Data_Folder_Name) : options.Data_Dir;
    if (data_dir.empty()) {
        Log_Error("No data folder: set --data-dir");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (!setup.Log_Name.empty()) Log_Open_File(data_dir / setup.Log_Name);

    Input_Script script;
    if (!options.Input_Script.empty()) {
        std::string problem;
        if (!script.Load(options.Input_Script, problem)) {
            Log_Error(problem);
            return 2;
        }
    }

    Runtime runtime(Runtime_Options{.Fixed_Frame_Time = options.Fixed_Dt, .Seed = options.Seed});
    if (!Install_Engine(runtime, setup, options, data_dir)) return 1;
    if (setup.Install_Game) setup.Install_Game(runtime, options);

    bool main_loaded = false;
    runtime.Get_Scenes().Scene_Loaded.Subscribe([&](Scene* scene, e_Load_Scene_Mode) {
        if (scene->Get_Name() == setup.Main_Scene) main_loaded = true;
    });
    const auto opening = runtime.Get_Scenes().Load_Scene(setup.Main_Scene, e_Load_Scene_Mode::Single);
    Log_Info(setup.Title + " started (data in " + data_dir.string() + ")");

    const auto sink = [](Input_Script::e_Action action, std::int64_t pointer, glm::vec2 position) {
        const e_Pointer_Action kind = action == Input_Script::e_Action::Down ? e_Pointer_Action::Down
                                      : action == Input_Script::e_Action::Up ? e_Pointer_Action::Up
                                                                             : e_Pointer_Action::Move;
        Push_Pointer_Event(kind, pointer, position);
    };
    const auto resolver = [&runtime](const std::string& path) { return Find_Ui_Center(runtime, path); };
    const auto key_sink = [](const std::string& key_name) {
        if (!Push_Key_Event(key_name, true) || !Push_Key_Event(key_name, false))
            Log_Error("Input script: no key \"" + key_name + "\"");
    };

    // With a fixed frame time frames follow each other as fast as they can (tests, bots, recordings);
    // otherwise they follow the wall clock, paced to the display and waiting while nothing changes.
    const bool paced = options.Fixed_Dt <= 0.0f;
    Platform_Window& window = runtime.Find_Service<Platform>()->Get_Window();
    const Renderer& drawer = *runtime.Find_Service<Renderer>();
    Frame_Pacer pacer(Wall_Clock(window), window.Get_Refresh_Period());
    const auto next_wake = [&] {
        const Frame_Time& time = runtime.Get_Time();
        double wake = runtime.Get_Next_Wake();
        // The script runs on unscaled time, so a pause does not hold it back.
        const double script_at = script.Get_Next_Time(time.Real_Time);
        if (script_at != std::numeric_limits<double>::infinity())
            wake = std::min(wake, script_at - time.Real_Time);
        return wake;
    };

    Frame_Statistics stats;
    if (!options.Stats.empty() && !stats.Open(options.Stats)) return 2;
    Fps_Overlay overlay(runtime);
    using Steady = std::chrono::steady_clock;
    const Steady::time_point run_start = Steady::now();

    // One frame; false when the run ends (quit, --frames, --seconds, or an error in exit_code).
    int exit_code = 0;
    const auto frame = [&]() -> bool {
        if (runtime.Is_Quit_Requested()) return false;
        // Unscaled time: a paused game (time scale 0) still reads its script and still stops.
        script.Update(runtime.Get_Time().Real_Time, sink, resolver, key_sink);
        stats.Begin_Frame();
        const Steady::time_point frame_start = Steady::now();
        if (paced)
            pacer.Run_Frame(runtime);
        else
            runtime.Run_Frame();
        const Render_Stats& drawn = drawer.Get_Frame_Stats();
        const bool presented = drawn.Presented > 0;
        if (stats.Is_Open()) stats.End_Frame(presented, {drawn.Sprites, drawn.Draw_Calls});
        const Steady::time_point frame_end = Steady::now();
        overlay.Note_Frame(std::chrono::duration<double, std::milli>(frame_end - frame_start).count(),
                           presented, std::chrono::duration<double>(frame_end - run_start).count());
        if (opening->Done && !main_loaded) {
            Log_Error("The main scene \"" + setup.Main_Scene + "\" could not be opened");
            exit_code = 1;
            return false;
        }
        if (options.Frames && runtime.Get_Time().Frame_Count >= *options.Frames) return false;
        if (options.Seconds && runtime.Get_Time().Real_Time + 1e-9 >= *options.Seconds) return false;
        if (paced) pacer.Wait(presented, next_wake());
        return true;
    };
    // After the last frame: the statistics' summary and the screenshot.
    const auto finish = [&]() -> int {
        stats.Close();
        if (exit_code != 0) return exit_code; // the main scene never opened
        exit_code = runtime.Get_Exit_Code();
        if (!options.Screenshot.empty()) {
            // Taken inside one more frame, before the renderer's own pass, while the UI's quads for that
            // frame are still on the canvas.
            bool saved = false;
            runtime.Add_Hook(
                e_Frame_Stage::Render,
                [&] {
                    auto* renderer = runtime.Find_Service<Renderer>();
                    saved = renderer && renderer->Save_Screenshot(options.Screenshot);
                },
                INT_MIN);
            runtime.Run_Frame();
            if (!saved) {
                Log_Error("Cannot write the screenshot " + options.Screenshot.string());
                if (exit_code == 0) exit_code = 1;
            }
        }
        Log_Info(setup.Title + " stopped after " + std::to_string(runtime.Get_Time().Frame_Count) +
                 " frames");
        return exit_code;
    };
    Run_Frame_Loop(frame, finish);
    return finish();
}

} // namespace Engine
