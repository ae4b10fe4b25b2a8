/*
 * Builds a headless game with two scenes, then lets a test start the level, run frames and count
 * what happened. The runtime and its services come up in the member initialisers; SetUp then adds
 * the input, screen and sound controllers, the plate and two steps, but leaves the level unlinked.
 * A test fills the step's list with Use_Templates, calls Start_Level, advances with Frames and
 * reads the counters or the journal. The controllers are reached through static Tazu links shared
 * by the whole process, so TearDown has to clear them after each test.
 */
#pragma once
#include "../support/Tap_Step.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Source.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "game/app/Game_Types.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Player_Control.h"
#include "game/services/Audio_Control.h"
#include "game/steps/Drop_Small_Items.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Frosting_Test {

// A headless run without a renderer: the shipped content (the sprinkle templates, the plate and its cake
// colliders), physics, silent audio and haptics, and the registry's controllers the sprinkles step uses
// (input, the HUD's sprinkle button, the sound controller). The level holds the shipped plate under a
// frame mirrored in z, as the shipped levels hang it, a sprinkles step on the cake top and a journaling
// step after it. Frames are 1/60 s; physics steps at its fixed 0.02 s.
struct Drop_Items_Fixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float Cake_Top = 1.1f; // world height of the shipped cake's top
    static constexpr float Cake_Radius = 2.0f;
    static constexpr float Plate_Top = 0.1f;
    static constexpr float Plate_Radius = 2.5f;

    // Members are built in declaration order, so the capture exists before the runtime and its
    // services are created and is destroyed after them.
    Engine::Log_Capture Log;
    std::vector<std::string> Journal;
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    // This initialiser installs the services as a side effect. It has to stay after Run, which it
    // uses, and before Audio and Haptics, which dereference services that exist only once it has
    // run.
    Engine::Content_Library& Library = Install_Services(Run);
    Engine::Audio_Service& Audio = *Run.Find_Service<Engine::Audio_Service>();
    Engine::Haptics_Service& Haptics = *Run.Find_Service<Engine::Haptics_Service>();
    Engine::Scene* Main = nullptr;
    Engine::Scene* Level = nullptr;
    Frosting::Input_Control* Input = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Engine::Scene_Object* Sprinkle_Button = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Drop_Small_Items* Step = nullptr;
    Tap_Step* Next = nullptr;
    bool Level_Done = false;

    // Static because it runs while the fixture's own members are still being initialised; it works
    // only on the runtime passed in.
    static Engine::Content_Library& Install_Services(Engine::Runtime& run) {
        Engine::Log_Set_Console(false);
        Engine::Content_Library& library =
            Engine::Install_Content(run, std::string(FROSTING_SOURCE_DIR) + "/content");
        Engine::Register_Render_Types(run);
        Engine::Register_Render_Asset_Kinds(library);
        Engine::Install_Physics(run);
        Engine::Install_Audio(run, FROSTING_CLIP_DIR, Engine::Audio_Options{.Open_Device = false});
        Engine::Install_Haptics(run, Engine::Haptics_Options{.Use_Devices = false});
        Frosting::Register_Game_Types(run.Get_Types());
        return library;
    }

    void SetUp() override {
        using namespace Frosting;
        Main = &Run.Get_Scenes().Create_Scene("Main");
        Input = Main->Create_Object("Input_Control")->Add_Component<Input_Control>();
        Tazu::Input_Control = Input;
        Engine::Scene_Object* canvas = Main->Create_Object("Canvas");
        auto* ui = canvas->Add_Component<UI_Control>();
        Engine::Scene_Object* hud = canvas->Create_Child("Game_Screen");
        Hud = hud->Add_Component<Game_Screen>();
        Sprinkle_Button = hud->Create_Child("Sprinkle_Button");
        // Hidden from the start, so a button that shows later has been shown by the game or by the
        // test.
        Sprinkle_Button->Set_Active(false);
        Hud->Sprinkle_Button = Sprinkle_Button;
        ui->Game_Screen = Hud;
        Tazu::UI_Control = ui;
        Engine::Scene_Object* audio_object = Main->Create_Object("Audio_Control");
        auto* audio = audio_object->Add_Component<Audio_Control>();
        Engine::Scene_Object* sprinkle_object = audio_object->Create_Child("Sprinkle");
        sprinkle_object->Set_Active(false); // the source reads its clip when it is created
        auto* sprinkle = sprinkle_object->Add_Component<Engine::Audio_Source>();
        sprinkle->Clip = "Sprinkle_Rattle";
        sprinkle_object->Set_Active(true);
        audio->Sprinkle = sprinkle;
        Tazu::Audio_Control = audio;

        Level = &Run.Get_Scenes().Create_Scene("Level");
        Engine::Scene_Object* root = Level->Create_Object("Level_Control");
        Level_Root = root->Add_Component<Level_Control>();
        Engine::Scene_Object* player_object = root->Create_Child("Player");
        Player = player_object->Add_Component<Player_Control>();
        Level_Root->Player_Control = Player;
        Engine::Scene_Object* frame = player_object->Create_Child("Plate_Frame");
        // A child of the frame at z = 0.5 ends up at z = -0.5 under the player. The steps hang
        // beside this frame, not under it, so their own z is not flipped.
        frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
        auto plate = Library.Get_Template("Plate");
        auto colliders = Library.Get_Template("Cake_Colliders");
        // A failed ASSERT here leaves SetUp early; GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(plate && colliders);
        // The colliders become children of the plate instance, so they take the same mirroring as
        // the mesh and stay lined up with it.
        colliders->Instantiate(*plate->Instantiate(*frame));
        Engine::Scene_Object* steps = player_object->Create_Child("Level_Sections_Group");
        Player->Level_Sections_Group = steps;
        Engine::Scene_Object* step_object = steps->Create_Child("Sprinkles");
        // This is 0.01 above Cake_Top, just clear of the cake's surface.
        step_object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        Step = step_object->Add_Component<Drop_Small_Items>();
        Next = steps->Create_Child("Next")->Add_Component<Tap_Step>();
        Next->Label = "next";
        Next->Journal = &Journal;
        Next->Complete_On_Down = false;
    }

    void TearDown() override {
        using Frosting::Tazu;
        // The links are dropped here because Run, and the scenes with it, is destroyed only after
        // TearDown; the next test then starts with none of this test's objects linked.
        Tazu::Input_Control.Reset();
        Tazu::UI_Control.Reset();
        Tazu::Audio_Control.Reset();
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
        Tazu::Level_Control.Reset();
    }

    // The templates by name, as a level's Drop_Object_List names them.
    void Use_Templates(const std::vector<std::string>& names) {
        // Clearing first makes a second call replace the list instead of adding to it. Order and
        // repeated names are kept as given.
        Step->Drop_Object_List.clear();
        for (const std::string& name : names)
            Step->Drop_Object_List.push_back(Library.Get_Template(name));
    }

    // Links the level as Game_Control would and starts its first step, the sprinkles.
    void Start_Level() {
        // Both links are set before Init_Level, so whatever it starts can already find the level
        // and the player through Tazu. If Init_Level returns false, the ASSERT ends only this
        // helper and the calling test goes on.
        Frosting::Tazu::Level_Control = Level_Root;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
        ASSERT_TRUE(Level_Root->Init_Level([this] { Level_Done = true; }, [] {}));
    }

    // Simulated time, not real time: 6 frames are 0.1 s, the span of five physics steps.
    void Frames(int count) { Run.Run_Frames(count); }
    // Looks at the first entry only, so anything journaled before "next.start" keeps this false.
    // The empty check must come first, as front() on an empty vector is undefined.
    bool Next_Started() const { return !Journal.empty() && Journal.front() == "next.start"; }

    // Counts over the whole record with no time filter, so compare with an earlier count to
    // measure a single action.
    int Played(const std::string& clip) const {
        int count = 0;
        for (const auto& record : Audio.Get_Played())
            if (record.Clip_Name == clip) ++count;
        return count;
    }
    // Also a running total: take the count before the action and expect that number plus one.
    int Medium_Pulses() const {
        int count = 0;
        for (const auto& record : Haptics.Get_Recorded())
            if (record.Kind == Engine::e_Haptic_Kind::Medium_Impact) ++count;
        return count;
    }
    // Empty references are skipped before the call, and an item under an inactive parent does not
    // count even if it is active itself.
    int Active_Items() const {
        int count = 0;
        for (const auto& item : Step->Objects)
            if (item && item->Is_Active_In_Hierarchy()) ++count;
        return count;
    }
};

} // namespace Frosting_Test
