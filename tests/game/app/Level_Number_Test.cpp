// The level number the player sees: "Level N" on the HUD and on the home screen's play button, N the
// level counter plus one, the counter that the analytics rows label (Level000 is "Level 1").
#include "tests/game/support/Frame_Fixture.h"

#include "engine/ui/Ui_Text.h"
#include "game/ui/Game_Screen.h"

#include <climits>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Level_Number_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Level_A", "Level_B"};
        Add_Level("Level_A", {"A1"});
        Add_Level("Level_B", {"B1"});
    }
    void Reach_Home() {
        ASSERT_GT(Run_Until([] {
                      return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
                  }),
                  0);
    }
    // Reads through UI_Control, so Reach_Home has to come first.
    std::string Play_Button_Text() const { return Tazu::UI_Control->Home_Screen->Level_Text->Text; }
    std::string Hud_Text() const { return Tazu::UI_Control->Game_Screen->Level_Text->Text; }
    // Later records overwrite earlier ones, so the label of the latest start is returned, or an
    // empty text when no level has started.
    std::string Last_Started_Label() const {
        std::string label;
        for (const auto& record : Analytics().Get_Recorded())
            if (record.Kind == Engine::e_Analytics_Kind::Event && record.Name == "level_started")
                for (const auto& [key, value] : record.Params)
                    if (key == "level") label = value;
        return label;
    }
};

TEST_F(Level_Number_Test, The_Hud_And_The_Play_Button_Show_The_Counter_Plus_One_As_The_Analytics_Label_It) {
    Launch();
    Reach_Home();
    EXPECT_EQ(Play_Button_Text(), "Level 1");
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    EXPECT_EQ(Hud_Text(), "Level 1");
    EXPECT_EQ(Last_Started_Label(), "Level000");
    // Ends when the level does. The limit of ten taps makes a level that does not complete fail at
    // the checks below instead of looping forever.
    for (int taps = 0; Playing() && taps < 10; ++taps) {
        Queue_Tap({270.0f, 700.0f});
        Frames(1);
    }
    Press_Next();
    // The counter is now 1: the player sees 1 + 1 = 2, while the analytics label carries the 1
    // itself in three digits.
    EXPECT_EQ(Play_Button_Text(), "Level 2");
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    EXPECT_EQ(Hud_Text(), "Level 2");
    EXPECT_EQ(Last_Started_Label(), "Level001");
}

TEST_F(Level_Number_Test, The_Highest_Counter_Shows_Its_Number_Without_Overflow) {
    // Set before Launch, so the game starts at this counter. 2147483647 + 1 is 2147483648, more
    // than a 32-bit int holds, so the sum has to be made in a wider type.
    Editor_Level_Index = INT_MAX;
    Launch();
    Reach_Home();
    EXPECT_EQ(Play_Button_Text(), "Level 2147483648");
    EXPECT_EQ(Frosting::Game_Screen::Level_Name(0), "Level 1");
}

} // namespace
} // namespace Frosting_Test
