// The settings panel of the home screen, pressed through the touch pipeline on the shipped main scene:
// the choices are kept in the store under their own keys, survive a restart and silence the sound and
// haptic services at once.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Text.h"
#include "game/services/Audio_Control.h"
#include "game/services/Player_Settings.h"
#include "game/ui/Settings_Panel.h"

#include <algorithm>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

// Each test starts at Home with a single one-step level. The helpers read the running game, so
// they are valid only after Start_Home and, following a Quit, only after the next one.
struct Settings_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Level_A"};
        Add_Level("Level_A", {"A1"});
    }
    void Start_Home() {
        Launch();
        ASSERT_GT(Run_Until([] {
                      return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
                  }),
                  0);
    }
    // A missing layout ends the helper before a tap is queued and fails the test, though the test
    // itself goes on. The one frame lets the press take effect before the caller checks it.
    void Tap(const std::string& path) {
        Engine::Scene* main = Runtime->Get_Scenes().Find_Scene("Main");
        Engine::Scene_Object* object = main ? main->Find_Path(path) : nullptr;
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        ASSERT_NE(layout, nullptr) << path;
        Queue_Tap(layout->Get_Screen_Rect().Center());
        Frames(1);
    }
    // Returns "?" when the row has no label, which matches neither "ON" nor "OFF", so a wrong row
    // name fails the comparison. The main scene itself must be loaded, as it is not checked.
    std::string Shown_State(const std::string& row) const {
        Engine::Scene_Object* label = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(
            "Canvas/Home_Screen/Settings_Panel/" + row + "_Switch/Label");
        return label ? label->Get_Component<Engine::Ui_Text>()->Text : "?";
    }
    Frosting::Player_Settings& Settings() const { return *Tazu::UI_Control->Player_Settings; }
    // Counts everything recorded since the launch, so tests compare it with an earlier reading
    // rather than with a fixed number.
    std::size_t Sounds() const { return Runtime->Find_Service<Engine::Audio_Service>()->Get_Played().size(); }
    std::size_t Pulses() const {
        return Runtime->Find_Service<Engine::Haptics_Service>()->Get_Recorded().size();
    }
    // The default of -1 tells a key that was never written from a stored 0, which means off.
    int Stored(const char* key) const {
        return Runtime->Find_Service<Engine::Storage_Service>()->Store.Get_Int(key, -1);
    }
};

// Three launches share one store: the first turns both switches off, the second finds them off and
// turns only sound on, and the third must find sound on and haptics still off.
TEST_F(Settings_Test, Switches_Are_Stored_Under_Their_Own_Keys_And_Survive_A_Restart) {
    Start_Home();
    EXPECT_TRUE(Settings().Is_Sound_On());
    EXPECT_TRUE(Settings().Is_Haptics_On());
    Tap("Canvas/Home_Screen/Settings_Button");
    ASSERT_TRUE(Tazu::UI_Control->Home_Screen->Settings_Panel->Is_Shown());
    EXPECT_EQ(Shown_State("Sound"), "ON");
    Tap("Canvas/Home_Screen/Settings_Panel/Sound_Switch");
    Tap("Canvas/Home_Screen/Settings_Panel/Haptics_Switch");
    EXPECT_EQ(Shown_State("Sound"), "OFF");
    EXPECT_EQ(Shown_State("Haptics"), "OFF");
    // This row was not pressed, so it shows that the other two switches leave it alone.
    EXPECT_EQ(Shown_State("Fullscreen"), "OFF");
    EXPECT_EQ(Stored(Frosting::Player_Settings::Sound_Key), 0);
    EXPECT_EQ(Stored(Frosting::Player_Settings::Haptics_Key), 0);
    // The game's own keys are not written by a setting.
    const auto& store = Runtime->Find_Service<Engine::Storage_Service>()->Store;
    for (const char* key : {Frosting::Game_Control::Coins_Key, Frosting::Game_Control::Level_Index_Key,
                            Frosting::Game_Control::Version_Key})
        EXPECT_FALSE(store.Has_Key(key)) << key;
    Tap("Canvas/Home_Screen/Settings_Panel/Close_Button");
    EXPECT_FALSE(Tazu::UI_Control->Home_Screen->Settings_Panel->Is_Shown());

    Quit();
    Start_Home();
    EXPECT_FALSE(Settings().Is_Sound_On());
    EXPECT_FALSE(Settings().Is_Haptics_On());
    // The audio control must have taken over the stored choice during launch, with no switch
    // pressed in this run.
    EXPECT_FALSE(Tazu::Audio_Control->Is_Sound_On());
    Tap("Canvas/Home_Screen/Settings_Button");
    EXPECT_EQ(Shown_State("Sound"), "OFF");
    // Turning back just one of the two shows that saving one setting does not overwrite the other.
    Tap("Canvas/Home_Screen/Settings_Panel/Sound_Switch");
    Quit();
    Start_Home();
    EXPECT_TRUE(Settings().Is_Sound_On());
    EXPECT_FALSE(Settings().Is_Haptics_On());
}

TEST_F(Settings_Test, The_Open_Panel_Shows_A_Fullscreen_Change_Made_Elsewhere) {
    Start_Home();
    Tap("Canvas/Home_Screen/Settings_Button");
    EXPECT_EQ(Shown_State("Fullscreen"), "OFF");
    // Changes the setting behind the panel's back, without a tap on its row; the open panel has
    // one frame to catch up.
    Settings().Set_Fullscreen(true); // what F11 does
    Frames(1);
    EXPECT_EQ(Shown_State("Fullscreen"), "ON");
}

TEST_F(Settings_Test, Off_Silences_The_Sound_And_Haptic_Services_At_Once_And_On_Brings_Them_Back) {
    Start_Home();
    Frosting::Audio_Control& audio = *Tazu::Audio_Control;
    audio.Play_Sauce(); // a loop that would sound on
    // A reference to the service's own list, so later stops show up in it, while `stops` below
    // keeps the size from before.
    const auto& stopped = Runtime->Find_Service<Engine::Audio_Service>()->Get_Stopped();
    const std::size_t stops = stopped.size();
    // No frame runs before the checks that follow, so the loop must be stopped within this call.
    Settings().Set_Sound_On(false);
    ASSERT_GT(stopped.size(), stops);
    EXPECT_EQ(stopped.back().Clip_Name, "Sauce_Loop");
    Settings().Set_Haptics_On(false);
    EXPECT_FALSE(Runtime->Find_Service<Engine::Haptics_Service>()->Is_Enabled());

    // A level played now: its bell and its pulse are not given.
    const std::size_t sounds = Sounds(), pulses = Pulses();
    // The counts were read before the level starts, so a sound or pulse given by the start itself
    // would also break the equality below.
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    audio.Play_Cheers();
    audio.Play_Haptic_Success();
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(Pulses(), pulses);

    // Turning the services back on must not make up for what was asked for while they were off:
    // after one more cheer and one more pulse, each count is exactly one higher, not two.
    Settings().Set_Sound_On(true);
    Settings().Set_Haptics_On(true);
    audio.Play_Cheers();
    audio.Play_Haptic_Success();
    EXPECT_EQ(Sounds(), sounds + 1);
    EXPECT_EQ(Pulses(), pulses + 1);
}

} // namespace
} // namespace Frosting_Test
