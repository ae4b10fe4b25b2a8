// Stored game data across launches: each launch is a new runtime on the same store file, and quitting is
// the platform killing the app (nothing is saved on the way out).
#include "tests/game/support/Frame_Fixture.h"

#include "engine/storage/Key_Value_Store.h"
#include "engine/ui/Ui_Text.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <cstdint>
#include <limits>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Save_Data_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Levels = {"Level_0", "Level_1", "Level_2"};
        for (const auto& name : Levels)
            Add_Level(name);
    }
    // Writes entries straight into the store file while no run holds it.
    void Store(std::initializer_list<std::pair<const char*, int>> entries) {
        Engine::Key_Value_Store store;
        ASSERT_TRUE(store.Open(Store_File()));
        for (const auto& [key, value] : entries)
            store.Set_Int(key, value);
    }
    struct Stored {
        bool Has_Version;
        int Coins, Index, Version;
    };
    Stored Read_Store() {
        Quit();
        Engine::Key_Value_Store store;
        EXPECT_TRUE(store.Open(Store_File()));
        return {store.Has_Key("Save_Data_Version"), store.Get_Int("Coins", -1),
                store.Get_Int("Current_Level_Index", -1), store.Get_Int("Save_Data_Version", -1)};
    }
    // Launches and runs to Home.
    void Launch_To_Home() {
        Launch();
        Frames(3);
    }
    const std::string& Coin_Text() const { return Tazu::UI_Control->Game_Screen->Coins_Indicator->Text; }
    // The level scene that the next play press loads.
    std::string Next_Level_Played() {
        Press_Play();
        Run_Until([&] { return Playing(); });
        return Tazu::Game_Control->Current_Scene_Name;
    }
};

TEST_F(Save_Data_Test, First_Launch_Keeps_The_Editor_Values_And_Plays_The_First_Level) {
    Editor_Coins = 5;
    Launch_To_Home();
    EXPECT_EQ(Log.Count("Game data invalid!"), 1);
    EXPECT_EQ(Log.Count("Game Data Loaded!"), 0);
    EXPECT_EQ(Tazu::Game_Control->Coins, 5);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);
    EXPECT_EQ(Next_Level_Played(), "Level_0");
    EXPECT_FALSE(Read_Store().Has_Version); // nothing is written before the first next press
}

TEST_F(Save_Data_Test, Next_Press_Saves_And_The_Next_Launch_Resumes_At_The_Stored_Index) {
    Editor_Coins = 5;
    Launch_To_Home();
    Play_Level_Through();
    Press_Next();
    EXPECT_EQ(Log.Count("Game Data Saved!"), 1);
    const Stored stored = Read_Store();
    EXPECT_EQ(stored.Coins, 5);
    EXPECT_EQ(stored.Index, 1);
    EXPECT_EQ(stored.Version, 1);

    Editor_Coins = 0;
    Launch_To_Home();
    EXPECT_EQ(Log.Count("Game Data Loaded!"), 1);
    EXPECT_EQ(Tazu::Game_Control->Coins, 5);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 1);
    EXPECT_EQ(Next_Level_Played(), "Level_1");
}

TEST_F(Save_Data_Test, A_Kill_Between_Completion_And_Next_Replays_That_Level) {
    Store({{"Coins", 3}, {"Current_Level_Index", 1}, {"Save_Data_Version", 1}});
    Launch_To_Home();
    Play_Level_Through(); // Level_1 completed; the level-completed screen is up
    EXPECT_EQ(Tazu::Game_Control->Current_Scene_Name, "Level_1");
    Quit();
    EXPECT_EQ(Read_Store().Index, 1);
    Launch_To_Home();
    EXPECT_EQ(Next_Level_Played(), "Level_1");
}

TEST_F(Save_Data_Test, An_Editor_Index_Wins_Over_The_Stored_One_But_Coins_Are_Read) {
    Store({{"Coins", 9}, {"Current_Level_Index", 1}, {"Save_Data_Version", 1}});
    Editor_Level_Index = 2;
    Launch_To_Home();
    EXPECT_EQ(Log.Count("Game Data Loaded!"), 1);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 2);
    EXPECT_EQ(Tazu::Game_Control->Coins, 9);
    Play_Level_Through();
    Press_Next();
    EXPECT_EQ(Read_Store().Index, 3); // the save overwrites the stored index with the editor's line
}

TEST_F(Save_Data_Test, Data_Of_Another_Version_Is_Not_Read) {
    Store({{"Coins", 9}, {"Current_Level_Index", 2}, {"Save_Data_Version", 2}});
    Editor_Coins = 1;
    Launch_To_Home();
    EXPECT_EQ(Log.Count("Game data invalid!"), 1);
    EXPECT_EQ(Tazu::Game_Control->Coins, 1);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);
    Play_Level_Through();
    Press_Next();
    const Stored stored = Read_Store();
    EXPECT_EQ(stored.Version, 1);
    EXPECT_EQ(stored.Coins, 1);
    EXPECT_EQ(stored.Index, 1);
}

TEST_F(Save_Data_Test, Coins_Are_Spent_Only_When_Held_And_Stored_At_The_Next_Save) {
    Launch_To_Home();
    Frosting::Game_Control& game = *Tazu::Game_Control;
    game.Coins = 5;
    EXPECT_FALSE(game.Spend_Coins(6));
    EXPECT_EQ(game.Coins, 5);
    EXPECT_TRUE(game.Spend_Coins(5, [] { FAIL() << "the ad callback is never invoked"; }));
    EXPECT_EQ(game.Coins, 0);
    game.Earn_Coins(4);
    EXPECT_EQ(game.Coins, 4);
    EXPECT_EQ(game.Current_Level_Coins, 4);
    EXPECT_FALSE(game.Spend_Coins(5));
    EXPECT_EQ(game.Coins, 4);
    EXPECT_FALSE(Read_Store().Has_Version);
}

// A tampered store must not overflow the game's counts: a negative price is refused, earnings stop at
// the top, and a level index at the top goes on to the next level of the list instead of overflowing.
TEST_F(Save_Data_Test, Tampered_Counts_Neither_Overflow_Nor_Pay_The_Player) {
    constexpr int Top = std::numeric_limits<std::int32_t>::max();
    Store({{"Coins", Top - 1}, {"Current_Level_Index", Top}, {"Save_Data_Version", 1}});
    Launch_To_Home();
    Frosting::Game_Control& game = *Tazu::Game_Control;
    EXPECT_FALSE(game.Spend_Coins(-50));
    EXPECT_EQ(game.Coins, Top - 1);
    game.Earn_Coins(10);
    EXPECT_EQ(game.Coins, Top);

    // Top is 1 mod 3: Level_1 now, then Level_2.
    Play_Level_Through();
    EXPECT_EQ(game.Current_Scene_Name, "Level_1");
    Press_Next();
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, Top % 3 + 1);
    EXPECT_EQ(Next_Level_Played(), "Level_2");
    EXPECT_EQ(Read_Store().Index, Top % 3 + 1);
}

// The HUD is hidden during loading, but its coin text is written as soon as the game data is read, so it
// is right whenever the HUD first shows.
TEST_F(Save_Data_Test, The_Coin_Text_Shows_The_Loaded_Coins_From_The_First_Frame) {
    struct Case {
        const char* Name;
        bool Stored;
        int Editor, Text;
    };
    for (const Case& c : {Case{"stored", true, 1, 9}, Case{"first launch", false, 4, 4}}) {
        SCOPED_TRACE(c.Name);
        Quit();
        std::filesystem::remove(Store_File());
        if (c.Stored) Store({{"Coins", 9}, {"Current_Level_Index", 0}, {"Save_Data_Version", 1}});
        Editor_Coins = c.Editor;
        Launch();
        Frames(1);
        EXPECT_EQ(Coin_Text(), std::to_string(c.Text));
    }
}

TEST_F(Save_Data_Test, Earning_And_Spending_Refresh_The_Coin_Text) {
    Editor_Coins = 5;
    Launch_To_Home();
    Frosting::Game_Control& game = *Tazu::Game_Control;
    game.Earn_Coins(7);
    EXPECT_EQ(Coin_Text(), "12");
    EXPECT_TRUE(game.Spend_Coins(2));
    EXPECT_EQ(Coin_Text(), "10");
    EXPECT_TRUE(game.Spend_Coins(4, [] {}));
    EXPECT_EQ(Coin_Text(), "6");
    Tazu::UI_Control->Game_Screen->Coins_Indicator->Text = "kept";
    EXPECT_FALSE(game.Spend_Coins(7));
    EXPECT_EQ(Coin_Text(), "kept") << "a refused spend changes nothing";
}

} // namespace
} // namespace Frosting_Test
