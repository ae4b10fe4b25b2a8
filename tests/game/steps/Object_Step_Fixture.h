#pragma once
#include "../../support/Paint_Main_Scene.h"
#include "engine/animation/Animation_System.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Source.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/physics/Physics_World.h"
#include "game/services/Audio_Control.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Frosting_Test {

// A static cylinder collider of the cake's size (radius 2, top at the given height) under the parent. In
// a file of its own: the physics and tween headers both declare an Engine::e_Axis.
void Add_Cake_Collider(Engine::Scene_Object& parent, float top);

// A headless run for the object steps: the shipped content and templates, the main scene's
// controllers built in code (as for the painting steps, plus the object templates in Settings, the
// drag-and-drop hint and an Audio_Control whose sources play the generated clips on silent audio),
// physics, and a level with the shipped plate and a static collider matching the cake (top at 1.1).
// The step's node stands at the level's origin, y up. Frames are 1/50 s: one physics step each.
struct Object_Step_Fixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 50.0f;
    static constexpr float Cake_Top = 1.1f;

    Engine::Log_Capture Log;
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Engine::Audio_Service* Audio = nullptr;
    Engine::Haptics_Service* Haptics = nullptr;
    Engine::Scene* Main = nullptr;
    Engine::Scene* Level = nullptr;
    Frosting::Settings* Settings = nullptr;
    Frosting::Input_Control* Input = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Engine::Scene_Object* Drag_Hint = nullptr;
    Engine::Scene_Object* Swipe_Hint = nullptr;
    Engine::Scene_Object* Dip_Button = nullptr; // the HUD's buttons, hidden until a step shows them
    Engine::Scene_Object* Pop_Button = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Plate_Control* Plate = nullptr;
    Engine::Scene_Object* Steps = nullptr;
    bool Level_Done = false;

    // The screen's size in pixels; a test may change it before SetUp runs (its constructor).
    glm::vec2 Screen_Size{540.0f, 960.0f};
    // Off for a test that loads a shipped level instead (Load_Shipped_Level).
    bool Build_Code_Level = true;

    void SetUp() override {
        Engine::Log_Set_Console(false);
        Library = &Engine::Install_Content(Run, std::string(FROSTING_SOURCE_DIR) + "/content");
        ASSERT_TRUE(Engine::Install_Platform(Run, Engine::Window_Options{.Headless = true}));
        Renderer = Engine::Install_Renderer(Run);
        ASSERT_NE(Renderer, nullptr);
        Engine::Install_Ui(Run, Engine::Ui_Options{.Screen_Size = Screen_Size, .Drag_Threshold = 0.0f});
        Engine::Install_Tweens(Run);
        Engine::Install_Physics(Run);
        Engine::Install_Animation(Run);
        Engine::Register_Particle_Types(Run);
        Audio = &Engine::Install_Audio(Run, FROSTING_CLIP_DIR, {.Open_Device = false});
        Haptics = &Engine::Install_Haptics(Run, {.Use_Devices = false});
        Frosting::Register_Game_Types(Run.Get_Types());

        Main = &Run.Get_Scenes().Create_Scene("Main");
        const Paint_Support::Paint_Main main = Paint_Support::Build_Paint_Main(*Main, *Library);
        Settings = main.Settings;
        Settings->Shadow_Camera_Template = Library->Get_Template("Shadow_Camera");
        Settings->Drag_Drop_Holder_Template = Library->Get_Template("Drag_Drop_Holder");
        Input = main.Input;
        Hud = main.Hud;
        Swipe_Hint = main.Swipe_Hint;
        Frosting::Tutorial_Elements* hints = Frosting::Tazu::UI_Control->Tutorial_Elements.Get();
        Drag_Hint = hints->Get_Object().Create_Child("Drag_Drop");
        Drag_Hint->Set_Active(false);
        hints->Drag_Drop = Drag_Hint;
        Make_Audio_Control();
        Dip_Button = Hud->Get_Object().Create_Child("Dip_Button");
        Pop_Button = Hud->Get_Object().Create_Child("Pop_Button");
        Dip_Button->Set_Active(false);
        Pop_Button->Set_Active(false);
        Hud->Dip_Button = Dip_Button;
        Hud->Pop_Button = Pop_Button;

        if (!Build_Code_Level) return;
        Level = &Run.Get_Scenes().Create_Scene("Level");
        const Paint_Support::Paint_Level level = Paint_Support::Build_Paint_Level(*Level, *Library);
        Level_Root = level.Root;
        Player = level.Player;
        Plate = level.Plate;
        Steps = level.Steps;
        Add_Cake_Collider(Player->Get_Object(), Cake_Top);
    }

    void TearDown() override {
        Paint_Support::Reset_Registry();
        Frosting::Tazu::Audio_Control.Reset();
    }

    void Make_Audio_Control() {
        Engine::Scene_Object* object = Main->Create_Object("Audio_Control");
        auto* control = object->Add_Component<Frosting::Audio_Control>();
        for (auto [field, clip] : {std::pair{&Frosting::Audio_Control::Pop, "Pop"},
                                   std::pair{&Frosting::Audio_Control::Blob, "Chocolate_Blob"},
                                   std::pair{&Frosting::Audio_Control::Ball_Explode, "Balloon_Burst"}}) {
            Engine::Scene_Object* holder = object->Create_Child(clip);
            holder->Set_Active(false); // the clip is named before the source is created, which loads it
            auto* source = holder->Add_Component<Engine::Audio_Source>();
            source->Clip = clip;
            holder->Set_Active(true);
            control->*field = source;
        }
        Frosting::Tazu::Audio_Control = control;
    }

    // Loads a shipped level scene beside the main scene and takes its root, player, plate and steps.
    bool Load_Shipped_Level(const std::string& name) {
        Run.Get_Scenes().Load_Scene_Additive(name);
        Frames(1);
        Level = Run.Get_Scenes().Find_Scene(name);
        if (!Level) return false;
        for (const auto& root : Level->Get_Root_Objects())
            if (root->Name == "Level_Control") Level_Root = root->Get_Component<Frosting::Level_Control>();
        if (!Level_Root) return false;
        Player = Level_Root->Player_Control.Get();
        Plate =
            Player ? Player->Get_Object().Get_Component_In_Children<Frosting::Plate_Control>(true) : nullptr;
        Steps = Player ? Player->Level_Sections_Group.Get() : nullptr;
        return Player && Plate && Steps;
    }

    // Links the level as Game_Control would and starts its first step.
    void Start_Level() {
        Frosting::Tazu::Level_Control = Level_Root;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
        ASSERT_TRUE(Level_Root->Init_Level([this] { Level_Done = true; }, [] {}));
    }

    void Frames(int count) { Run.Run_Frames(count); }
    // Runs frames until the game time has advanced by at least the given seconds.
    void Run_Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / Frame - 1e-6))); }

    // Pixels of a movement of the given scene units on this screen (its height is 10 units).
    glm::vec2 Pixels(glm::vec2 units) const { return units * (Screen_Size.y / 10.0f); }

    int Plays(const std::string& clip) const {
        return static_cast<int>(std::count_if(Audio->Get_Played().begin(), Audio->Get_Played().end(),
                                              [&](const auto& record) { return record.Clip_Name == clip; }));
    }
    int Medium_Pulses() const {
        return static_cast<int>(std::count_if(Haptics->Get_Recorded().begin(), Haptics->Get_Recorded().end(),
                                              [](const Engine::Haptic_Record& record) {
                                                  return record.Kind == Engine::e_Haptic_Kind::Medium_Impact;
                                              }));
    }

    std::shared_ptr<Engine::Material> Plate_Material() const {
        return Plate ? Plate->Get_Plate_Material() : nullptr;
    }
    Engine::Cpu_Image Read(const std::shared_ptr<Engine::Render_Target>& target) {
        return Renderer->Read_Back(*target);
    }
    // Alpha of the guide or shadow layer (512 x 512 over the plate's square from -2 to 2) at a point of
    // the level's x-z plane: columns follow x, rows run from z = +2 (row 0) to z = -2.
    static int Alpha_At(const Engine::Cpu_Image& layer, float x, float z) {
        const int column = static_cast<int>((x + 2.0f) / 4.0f * static_cast<float>(layer.Get_Width()));
        const int row = static_cast<int>((2.0f - z) / 4.0f * static_cast<float>(layer.Get_Height()));
        return layer.Get_Texel(column, row).a;
    }
    void Expect_No_Errors() const {
        for (const auto& line : Log.Lines())
            EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
    }
};

} // namespace Frosting_Test
