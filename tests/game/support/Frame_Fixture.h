#pragma once
#include "Tap_Step.h"

#include "engine/analytics/Analytics_Service.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Service.h"
#include "engine/content/Content_File.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/haptics/Haptics_Service.h"
#include "engine/particles/Particle_Types.h"
#include "engine/physics/Physics_World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Storage_Service.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Types.h"
#include "game/base/Tazu.h"
#include "game/play/Level_Control.h"
#include "game/play/Player_Control.h"

#include "Main_Scene_Builder.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/UI_Control.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Frosting_Test {

// One step of a test level: its label, whether its object starts active, and steps below it.
struct Step_Spec {
    std::string Label;
    bool Active = true;
    std::vector<Step_Spec> Children;
    Step_Spec(std::string label, bool active = true, std::vector<Step_Spec> children = {})
        : Label(std::move(label)), Active(active), Children(std::move(children)) {}
};

// A run of the game on a fixed 0.05 s frame: the runtime with storage (a file in a temp folder that
// outlives runs, so a test can "kill" a run and launch again), analytics, silent audio and haptics,
// UI and tweens; the main scene, and test levels made of Tap_Steps, built by the scene source.
struct Frame_Fixture : ::testing::Test {
    static constexpr float Frame = 0.05f;

    std::vector<std::string> Journal; // first: it outlives the steps that write to it
    Engine::Log_Capture Log;
    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
    std::map<std::string, std::vector<Step_Spec>> Level_Layouts;
    std::map<std::string, std::function<void(Engine::Scene&)>> Custom_Scenes; // any other scene by name
    // When set, analytics reports go into the journal too, in the order they were sent relative to the
    // steps' own entries: "analytics.<event name>.<section>" and
    // "analytics.progression_<status>.<path>.<section>".
    bool Journal_Analytics = false;
    std::size_t Analytics_Seen = 0;
    // When set, sounds and haptic pulses go into the journal too ("sound.<clip>", "haptic.<kind>"), the
    // sounds of one flush before its pulses.
    bool Journal_Feedback = false;
    std::size_t Sounds_Seen = 0;
    std::size_t Pulses_Seen = 0;
    // Launch opens content/scenes/Main.json through the content library instead of the scene made in
    // code; level scenes then come from tests/game/content/scenes/<name>.json when there is one.
    bool Use_Main_Content = false;
    // Editor values of the main scene's Game_Control for the next launch.
    std::vector<std::string> Levels;
    int Editor_Level_Index = 0;
    int Editor_Coins = 0;
    // Launch draws for real: a headless window and the renderer (paint layers, photos), and physics.
    bool Use_Renderer = false;

    void SetUp() override {
        Engine::Log_Set_Console(false);
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() /
                 ("frosting_frame_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override {
        Quit();
        std::error_code error;
        std::filesystem::remove_all(Folder, error);
    }

    std::filesystem::path Store_File() const { return Folder / "save.db"; }

    // Starts the app: the main scene is requested now and opens in the first frame.
    void Launch() {
        Quit();
        Analytics_Seen = Sounds_Seen = Pulses_Seen = 0; // the new run's records start empty
        Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime_Options{.Fixed_Frame_Time = Frame});
        Engine::Runtime& runtime = *Runtime;
        Engine::Install_Storage(runtime, Store_File());
        Engine::Analytics_Settings analytics;
        analytics.Info_Sink = [](std::string_view) {}; // reports stay in memory, out of the log
        runtime.Add_Service<Engine::Analytics_Service>(std::move(analytics));
        Engine::Install_Audio(runtime, FROSTING_CLIP_DIR, Engine::Audio_Options{.Open_Device = false});
        Engine::Install_Haptics(runtime, Engine::Haptics_Options{.Use_Devices = false});
        if (Use_Renderer) {
            ASSERT_NE(Engine::Install_Platform(runtime, Engine::Window_Options{.Headless = true}), nullptr);
            ASSERT_NE(Engine::Install_Renderer(runtime), nullptr);
            Engine::Install_Physics(runtime);
        }
        Engine::Install_Ui(runtime,
                           Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
        Engine::Install_Tweens(runtime);
        Frosting::Register_Game_Types(runtime.Get_Types());
        runtime.Get_Types().Register<Tap_Step>("Tap_Step");
        Engine::Content_Library* content = nullptr;
        if (Use_Main_Content) {
            Engine::Register_Render_Types(runtime);
            Engine::Register_Particle_Types(runtime);
            content =
                &Engine::Install_Content(runtime, std::filesystem::path(FROSTING_SOURCE_DIR) / "content");
            Engine::Register_Render_Asset_Kinds(*content);
        }
        runtime.Get_Scenes().Set_Scene_Source([this, content](Engine::Scene& scene, const std::string& name) {
            if (name == "Main") {
                Frosting::Game_Control* game = nullptr;
                if (content) {
                    if (!content->Load_Scene(scene, name)) return false;
                    Engine::Scene_Object* holder = scene.Find_Root("Game_Control");
                    game = holder ? holder->Get_Component<Frosting::Game_Control>() : nullptr;
                    if (!game) return false;
                } else {
                    game = Build_Main_Scene(scene).Game;
                }
                if (!Levels.empty()) game->Levels = Levels; // otherwise the scene's own list stays
                game->Current_Level_Index = Editor_Level_Index;
                game->Coins = Editor_Coins;
                return true;
            }
            if (content) {
                const auto file = std::filesystem::path(FROSTING_SOURCE_DIR) / "tests/game/content/scenes" /
                                  (name + ".json");
                std::string text, error;
                if (std::filesystem::exists(file)) {
                    if (!Engine::Read_Content_File(file, text, error)) return false;
                    if (!content->Load_Scene_Text(scene, text, "tests/game/content/scenes/" + name + ".json"))
                        return false;
                    for (const auto& root : scene.Get_Root_Objects())
                        root->Walk([this](Engine::Scene_Object& object) {
                            if (auto* step = object.Get_Component<Tap_Step>()) {
                                step->Journal = &Journal;
                                step->Label = object.Name;
                            }
                        });
                    return true;
                }
            }
            if (auto custom = Custom_Scenes.find(name); custom != Custom_Scenes.end()) {
                custom->second(scene);
                return true;
            }
            auto layout = Level_Layouts.find(name);
            if (layout == Level_Layouts.end()) return false;
            Build_Level(scene, layout->second);
            return true;
        });
        runtime.Get_Scenes().Load_Scene("Main", Engine::e_Load_Scene_Mode::Single);
    }

    // Ends the run as the platform would kill it: nothing is saved on the way out.
    void Quit() { Runtime.reset(); }

    void Frames(int count) { Runtime->Run_Frames(count); }
    std::uint64_t Frame_Count() const { return Runtime->Get_Time().Frame_Count; }

    void Build_Level(Engine::Scene& scene, const std::vector<Step_Spec>& steps) {
        Engine::Scene_Object* root = scene.Create_Object("Level_Control");
        auto* level = root->Add_Component<Frosting::Level_Control>();
        Engine::Scene_Object* player_object = root->Create_Child("Player");
        auto* player = player_object->Add_Component<Frosting::Player_Control>();
        level->Player_Control = player;
        player_object->Create_Child("Plate");
        Engine::Scene_Object* group = player_object->Create_Child("Level_Sections_Group");
        player->Level_Sections_Group = group;
        Add_Steps(*group, steps);
    }

    void Add_Steps(Engine::Scene_Object& parent, const std::vector<Step_Spec>& steps) {
        for (const Step_Spec& step_spec : steps) {
            Engine::Scene_Object* object = parent.Create_Child(step_spec.Label);
            auto* step = object->Add_Component<Tap_Step>();
            step->Label = step_spec.Label;
            step->Journal = &Journal;
            step->Before_Write = [this] {
                Journal_New_Analytics();
                Journal_New_Feedback();
            };
            object->Set_Active(step_spec.Active);
            Add_Steps(*object, step_spec.Children);
        }
    }

    void Journal_New_Analytics() {
        if (!Journal_Analytics || !Runtime) return;
        const auto& records = Analytics().Get_Recorded();
        for (; Analytics_Seen < records.size(); ++Analytics_Seen) {
            const Engine::Analytics_Record& r = records[Analytics_Seen];
            if (r.Kind == Engine::e_Analytics_Kind::Event)
                Journal.push_back("analytics." + r.Name + "." +
                                  (r.Params.size() == 3 ? r.Params[2].second : "?"));
            else if (r.Kind == Engine::e_Analytics_Kind::Progression)
                Journal.push_back(std::string("analytics.progression_") + Engine::To_String(r.Status) + "." +
                                  r.Progression_01 + "." + r.Progression_02);
        }
    }

    void Journal_New_Feedback() {
        if (!Journal_Feedback || !Runtime) return;
        const auto& played = Runtime->Find_Service<Engine::Audio_Service>()->Get_Played();
        for (; Sounds_Seen < played.size(); ++Sounds_Seen)
            Journal.push_back("sound." + played[Sounds_Seen].Clip_Name);
        const auto& pulses = Runtime->Find_Service<Engine::Haptics_Service>()->Get_Recorded();
        for (; Pulses_Seen < pulses.size(); ++Pulses_Seen)
            Journal.push_back(std::string("haptic.") + Kind_Name(pulses[Pulses_Seen].Kind));
    }
    static const char* Kind_Name(Engine::e_Haptic_Kind kind) {
        switch (kind) {
        case Engine::e_Haptic_Kind::Heavy_Impact:
            return "Heavy_Impact";
        case Engine::e_Haptic_Kind::Medium_Impact:
            return "Medium_Impact";
        case Engine::e_Haptic_Kind::Success:
            return "Success";
        case Engine::e_Haptic_Kind::Failure:
            return "Failure";
        case Engine::e_Haptic_Kind::Light_Tick:
            return "Light_Tick";
        }
        return "?";
    }

    // A level of one step per label, all under the group.
    void Add_Level(const std::string& name, const std::vector<std::string>& labels = {"Step"}) {
        std::vector<Step_Spec> steps;
        for (const auto& label : labels)
            steps.push_back({label});
        Level_Layouts[name] = steps;
    }

    Engine::Ui_Event_System& Events() const { return *Runtime->Find_Service<Engine::Ui_Event_System>(); }
    Engine::Analytics_Service& Analytics() const {
        return *Runtime->Find_Service<Engine::Analytics_Service>();
    }

    // A pointer press and release, delivered in the next frame's input stage.
    void Queue_Tap(glm::vec2 position, std::int64_t pointer = 1) {
        Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Down, position, pointer));
        Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Up, position, pointer));
    }
    static Engine::Platform_Event Pointer_Event(Engine::e_Platform_Event_Kind kind, glm::vec2 position,
                                                std::int64_t pointer = 1) {
        Engine::Platform_Event event;
        event.Kind = kind;
        event.Position = position;
        event.Pointer_Id = pointer;
        return event;
    }

    // The flow as the player drives it, each step a call the screens' buttons would make.
    void Press_Play() const { Frosting::Tazu::UI_Control->Home_Screen->Play_Button_Clicked(); }
    void Press_Next() const { Frosting::Tazu::UI_Control->Level_Completed_Screen->Next_Clicked(); }
    bool Playing() const { return Frosting::Tazu::Game_Control && Frosting::Tazu::Game_Control->Playing; }
    // Runs frames until the condition holds (checked after each frame); the frames it took, or -1.
    template <class Condition> int Run_Until(Condition condition, int max_frames = 200) {
        for (int i = 1; i <= max_frames; ++i) {
            Runtime->Run_Frame();
            if (condition()) return i;
        }
        return -1;
    }
    // From Home: play, wait for the level, tap through its steps until it completes.
    void Play_Level_Through() {
        Press_Play();
        ASSERT_GT(Run_Until([&] { return Playing(); }), 0) << "the level never became playable";
        for (int taps = 0; Playing() && taps < 100; ++taps) {
            Queue_Tap({270.0f, 480.0f});
            Runtime->Run_Frame();
        }
        ASSERT_FALSE(Playing());
    }

    Tap_Step* Find_Step(const std::string& label) const {
        Frosting::Player_Control* player = Frosting::Tazu::Player_Control.Get();
        if (!player) return nullptr;
        for (const auto& step : player->Get_Level_Sections())
            if (auto* tap = dynamic_cast<Tap_Step*>(step.Get()); tap && tap->Label == label) return tap;
        return nullptr;
    }
};

} // namespace Frosting_Test
