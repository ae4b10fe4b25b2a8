// Coins a level awards: added once when the level completes, saved with the level counter, and counted
// up on the completed screen and in the HUD, on the shipped main scene driven by taps.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/storage/Storage_Service.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Text.h"
#include "game/ui/Coin_Counter.h"
#include "game/ui/Game_Screen.h"

#include <cmath>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Coins_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Test_Level_Coins"}; // awards 12
        Editor_Coins = 5;
    }
    void Tap(glm::vec2 at) {
        Queue_Tap(at);
        Frames(1);
    }
    glm::vec2 Centre_Of(const std::string& path) const {
        Engine::Scene_Object* object = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(path);
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        return layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
    }
    void Start_Level() {
        ASSERT_GT(Run_Until([] {
                      return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
                  }),
                  0);
        Tap(Centre_Of("Canvas/Home_Screen/Play_Button"));
        ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    }
    // The level's one step completes at a press on the touch surface.
    void Complete_Level() {
        Tap({270.0f, 480.0f});
        ASSERT_FALSE(Playing());
    }
    int Stored_Coins() const {
        return Runtime->Find_Service<Engine::Storage_Service>()->Store.Get_Int(
            Frosting::Game_Control::Coins_Key, -1);
    }
    // Runs frames while the counter counts; its shown values, one per frame, the first before any frame.
    std::vector<int> Watch(const Frosting::Coin_Counter& counter, int frames) {
        std::vector<int> shown{counter.Get_Shown()};
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(counter.Get_Shown());
        }
        return shown;
    }
    static void Expect_Counted_Up(const std::vector<int>& shown, int from, int to) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), from);
        EXPECT_EQ(shown.back(), to);
        bool between = false;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_LE(shown[i - 1], shown[i]) << "frame " << i;
            between = between || (shown[i] > from && shown[i] < to);
        }
        EXPECT_TRUE(between) << "the count jumped instead of counting up";
    }
};

TEST_F(Coins_Test, Completing_A_Level_Adds_Its_Award_Once_And_The_Next_Press_Saves_It) {
    Launch();
    Start_Level();
    EXPECT_EQ(Tazu::Game_Control->Coins, 5);
    Complete_Level();
    EXPECT_EQ(Tazu::Game_Control->Coins, 17);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Coins, 12);
    Frames(60); // confetti, sounds and the completed screen's counting add nothing more
    EXPECT_EQ(Tazu::Game_Control->Coins, 17);
    Tazu::Level_Control->Level_Completed(); // a completion reported twice pays once
    EXPECT_EQ(Tazu::Game_Control->Coins, 17);
    Tap(Centre_Of("Canvas/Level_Completed_Screen/Next_Button"));
    EXPECT_EQ(Stored_Coins(), 17);
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 1);

    // The same level again (a one-level list) pays again, once.
    Start_Level();
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Coins, 0);
    Complete_Level();
    EXPECT_EQ(Tazu::Game_Control->Coins, 29);
    Tap(Centre_Of("Canvas/Level_Completed_Screen/Next_Button"));
    EXPECT_EQ(Stored_Coins(), 29);

    // Quitting on the completed screen keeps the stored coins of the last press, as the level counter.
    Start_Level();
    Complete_Level();
    Quit();
    Editor_Coins = 0;
    Launch();
    Frames(5);
    EXPECT_EQ(Tazu::Game_Control->Coins, 29);
}

TEST_F(Coins_Test, The_Completed_Screen_Counts_The_Award_And_The_Coins_Up_To_The_Total) {
    Launch();
    Start_Level();
    Complete_Level();
    const Frosting::Level_Completed_Screen& screen = *Tazu::UI_Control->Level_Completed_Screen;
    ASSERT_TRUE(screen.Get_Object().Is_Active_Self());
    ASSERT_TRUE(screen.Award_Counter && screen.Coins_Counter);
    const Frosting::Coin_Counter& coins = *screen.Coins_Counter;
    const int frames = static_cast<int>(std::ceil(coins.Count_Seconds / Frame)) + 2;
    Expect_Counted_Up(Watch(coins, frames), 5, 17);
    EXPECT_FALSE(coins.Is_Counting());
    EXPECT_EQ(coins.Get_Object().Get_Component<Engine::Ui_Text>()->Text, "17");
    EXPECT_EQ(screen.Award_Counter->Get_Object().Get_Component<Engine::Ui_Text>()->Text, "+12");
}

TEST_F(Coins_Test, The_Hud_Counts_A_Gain_Up_And_Shows_A_Spend_At_Once) {
    Launch();
    Start_Level();
    Frosting::Game_Screen& hud = *Tazu::UI_Control->Game_Screen;
    ASSERT_TRUE(hud.Coins_Indicator);
    auto* counter = hud.Coins_Indicator->Get_Object().Get_Component<Frosting::Coin_Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(hud.Coins_Indicator->Text, "5");

    Tazu::Game_Control->Earn_Coins(30);
    const int frames = static_cast<int>(std::ceil(counter->Count_Seconds / Frame)) + 2;
    Expect_Counted_Up(Watch(*counter, frames), 5, 35);
    EXPECT_EQ(hud.Coins_Indicator->Text, "35");

    ASSERT_TRUE(Tazu::Game_Control->Spend_Coins(10));
    EXPECT_EQ(hud.Coins_Indicator->Text, "25");
    EXPECT_FALSE(counter->Is_Counting());
}

} // namespace
} // namespace Frosting_Test
