/*
 * Checks which analytics reports the game sends as a level's steps start and end.
 * Analytics_Control takes the level index and scene name from the game state and the current step
 * from the player, both linked through Tazu's shared references, and sends each start or
 * completion as an event followed by a progression. The fixture records everything in a service
 * inside its own runtime, and Reports turns the records into text lines for comparison. Some tests
 * set the state fields by hand and call the control directly; another lets the player run three
 * steps and checks the order that results.
 */
#include "game/services/Analytics_Control.h"

#include "engine/analytics/Analytics_Service.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/app/Game_Control.h"
#include "game/base/Tazu.h"
#include "game/play/Level_Section.h"
#include "game/play/Player_Control.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Frosting;
using Engine::e_Analytics_Kind;
using Engine::e_Progression_Status;

namespace {

// Steps that end when told to. Choco_Balloon is known by its C++ class name; Test_Step is registered as
// "Regular_Paint", the name content gives it.
class Test_Step : public Level_Section {
public:
    using Level_Section::Start_Section;
    // Opens the step's own ending to the tests; under a running player this also starts the next
    // step or completes the level.
    void Finish() { End_Section(); }
    void On_Pointer_Down(glm::vec2) override {}
    void On_Drag(glm::vec2) override {}
    void On_Pointer_Up(glm::vec2) override {}

protected:
    // Empty, so a step ends only through Finish. The override would hide any other Start_Section
    // of the base class, which the using-declaration above prevents.
    void Start_Section() override {}
};
// Derives from the registered Test_Step but is reported as Choco_Balloon: the name follows the
// object's own class, not its base.
class Choco_Balloon : public Test_Step {};

struct Analytics_Scene : ::testing::Test {
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = 0.02f}};
    // Must exist before the constructor body creates Analytics_Control, since that creation
    // already records a report. The clock captures the fixture and reads Run, which is declared
    // first.
    Engine::Analytics_Service& Analytics = Run.Add_Service<Engine::Analytics_Service>(
        Engine::Analytics_Settings{.Directory = {},
                                   .Clock = [this] { return Run.Get_Time().Real_Time; },
                                   .Info_Sink = [](std::string_view) {},
                                   .Error_Sink = {}});
    Engine::Scene& Main = Run.Get_Scenes().Create_Scene("Main");
    Analytics_Control* Control = nullptr;
    Game_Control* Game = nullptr;
    Player_Control* Player = nullptr;

    Analytics_Scene() {
        Run.Get_Types().Register<Test_Step>("Regular_Paint");
        Control = Main.Create_Object("Analytics_Control")->Add_Component<Analytics_Control>();
        Tazu::Analytics_Control = Control;
        // Only the fields of the game state and the player are read: their objects stay inactive.
        Engine::Scene_Object* state = Main.Create_Object("Game_Control");
        // Made inactive before the component is added, so that adding it does not start it as it
        // would on an active object.
        state->Set_Active(false);
        Game = state->Add_Component<Game_Control>();
        Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>(Game));
        Engine::Scene_Object* level = Main.Create_Object("Player_Control");
        level->Set_Active(false);
        Player = level->Add_Component<Player_Control>();
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
    }
    // Tazu's references are static and would outlast the fixture. This body runs before the
    // members are destroyed, so they are cleared while the objects still exist, and the next test
    // does not inherit them.
    ~Analytics_Scene() override {
        Tazu::Analytics_Control.Reset();
        Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>());
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
    }

    // Callers pass a parent that is inactive at that moment, so the step is not started by being
    // added.
    template <class Step> Step* Make_Step(const std::string& name, Engine::Scene_Object* parent) {
        return parent->Create_Child(name)->Add_Component<Step>();
    }

    // The reports after initialisation, each as one line, for comparing whole sequences.
    std::vector<std::string> Reports() const {
        // The Initialize record matches neither branch and drops out, so index 0 here is the first
        // report a test sends.
        std::vector<std::string> lines;
        for (const auto& record : Analytics.Get_Recorded()) {
            if (record.Kind == e_Analytics_Kind::Event) {
                std::string line = "event " + record.Name;
                // Parameters are written in recorded order, so a comparison also fails when only
                // their order changes.
                for (const auto& [key, value] : record.Params)
                    line += " " + key + "=" + value;
                lines.push_back(line);
            } else if (record.Kind == e_Analytics_Kind::Progression) {
                lines.push_back(std::string("progression ") + Engine::To_String(record.Status) + " " +
                                record.Progression_01 + " " + record.Progression_02);
            }
        }
        return lines;
    }
};

TEST_F(Analytics_Scene, Creation_Initialises_The_Progression_Analytics_Only) {
    ASSERT_EQ(Analytics.Get_Recorded().size(), 1u);
    EXPECT_EQ(Analytics.Get_Recorded()[0].Kind, e_Analytics_Kind::Initialize);
    EXPECT_TRUE(Analytics.Is_Initialized());
}

TEST_F(Analytics_Scene, Start_And_Complete_Report_An_Event_Then_A_Progression) {
    Engine::Scene_Object* holder = Main.Create_Object("Steps");
    holder->Set_Active(false);
    Game->Current_Level_Index = 7;
    Game->Current_Scene_Name = "N";
    Player->Current_Level_Section = Make_Step<Choco_Balloon>("Balloon", holder);
    Control->Send_Level_Section_Start();
    Control->Send_Level_Section_Complete();
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "event level_started level=Level007 level_name=N section=Choco_Balloon",
                             "progression start Level007_N Choco_Balloon",
                             "event level_complete level=Level007 level_name=N section=Choco_Balloon",
                             "progression complete Level007_N Choco_Balloon",
                         }));
    // The raw records still have Initialize at 0, so 1 and 3 are the events and 2 and 4 the
    // progressions.
    const auto& event = Analytics.Get_Recorded()[1];
    ASSERT_EQ(event.Params.size(), 3u);
    EXPECT_EQ(event.Params[0].first, "level");
    EXPECT_EQ(event.Params[1].first, "level_name");
    EXPECT_EQ(event.Params[2].first, "section");
    EXPECT_EQ(Analytics.Get_Recorded()[2].Status, e_Progression_Status::Start);
    EXPECT_EQ(Analytics.Get_Recorded()[4].Status, e_Progression_Status::Complete);
}

TEST_F(Analytics_Scene, Level_Index_Has_At_Least_Three_Digits) {
    Engine::Scene_Object* holder = Main.Create_Object("Steps");
    holder->Set_Active(false);
    Player->Current_Level_Section = Make_Step<Test_Step>("Paint", holder);
    Game->Current_Scene_Name = "Cake_Level_02";
    // Three digits are a minimum width, not a limit: 7 is padded to 007, 1234 keeps its four
    // digits, and the largest 32-bit int still comes out whole.
    for (const auto& [index, label] :
         {std::pair{0, "Level000"}, std::pair{7, "Level007"}, std::pair{42, "Level042"},
          std::pair{999, "Level999"}, std::pair{1234, "Level1234"},
          std::pair{2147483647, "Level2147483647"}}) {
        EXPECT_EQ(Analytics_Control::Level_Label(index), label);
        Game->Current_Level_Index = index;
        Control->Send_Level_Section_Start();
        const auto& progression = Analytics.Get_Recorded().back();
        EXPECT_EQ(progression.Progression_01, std::string(label) + "_Cake_Level_02");
        EXPECT_EQ(progression.Progression_02, "Regular_Paint") << "the registered name of the step's class";
        // The event is sent just before its progression, so it is the last record but one.
        EXPECT_EQ(Analytics.Get_Recorded()[Analytics.Get_Recorded().size() - 2].Params[0].second, label);
    }
}

TEST_F(Analytics_Scene, A_Level_Reports_Each_Step_Start_Before_Its_Completion_And_Before_The_Next_Start) {
    Game->Current_Level_Index = 12;
    Game->Current_Scene_Name = "Level_B";
    // The group hangs below the player's still inactive object, which is activated only once all
    // three steps are in place.
    Engine::Scene_Object* level = &Player->Get_Object();
    Engine::Scene_Object* group = level->Create_Child("Level_Sections_Group");
    Player->Level_Sections_Group = group;
    auto* first = Make_Step<Test_Step>("First", group);
    auto* second = Make_Step<Choco_Balloon>("Second", group);
    auto* third = Make_Step<Test_Step>("Third", group);
    bool completed = false;
    level->Set_Active(true);
    // Starts the first step. The callback sets completed, captured by reference, when the last
    // step has ended.
    Player->Init_Player([&] { completed = true; }, nullptr);
    // Init_Player gives 2 lines, the first and second Finish give 4 each (a completion, then the
    // next start), and the third gives 2, making the 12 expected.
    first->Finish();
    second->Finish();
    third->Finish();
    EXPECT_TRUE(completed);
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "event level_started level=Level012 level_name=Level_B section=Regular_Paint",
                             "progression start Level012_Level_B Regular_Paint",
                             "event level_complete level=Level012 level_name=Level_B section=Regular_Paint",
                             "progression complete Level012_Level_B Regular_Paint",
                             "event level_started level=Level012 level_name=Level_B section=Choco_Balloon",
                             "progression start Level012_Level_B Choco_Balloon",
                             "event level_complete level=Level012 level_name=Level_B section=Choco_Balloon",
                             "progression complete Level012_Level_B Choco_Balloon",
                             "event level_started level=Level012 level_name=Level_B section=Regular_Paint",
                             "progression start Level012_Level_B Regular_Paint",
                             "event level_complete level=Level012 level_name=Level_B section=Regular_Paint",
                             "progression complete Level012_Level_B Regular_Paint",
                         }));
}

TEST_F(Analytics_Scene, Values_Are_Read_When_Sending) {
    Engine::Scene_Object* holder = Main.Create_Object("Steps");
    holder->Set_Active(false);
    Player->Current_Level_Section = Make_Step<Test_Step>("Paint", holder);
    Game->Current_Level_Index = 3;
    Game->Current_Scene_Name = "A";
    Control->Send_Level_Section_Start();
    // Index, scene and step all change between the two reports. A control that remembered the
    // values from the start would repeat Level003_A for the completion.
    Game->Current_Level_Index = 4;
    Game->Current_Scene_Name = "B";
    Player->Current_Level_Section = Make_Step<Choco_Balloon>("Balloon", holder);
    Control->Send_Level_Section_Complete();
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1], "progression start Level003_A Regular_Paint");
    EXPECT_EQ(reports[3], "progression complete Level004_B Choco_Balloon");
}

TEST_F(Analytics_Scene, The_Other_Reports_Send_Nothing) {
    // The raw count is compared rather than Reports, which leaves out kinds other than events and
    // progressions.
    const std::size_t before = Analytics.Get_Recorded().size();
    Control->Send_Level_Fail();
    Control->Send_Level_Skip();
    Control->Send_Best_Offer_Clicked();
    Control->Send_Sell_It_Clicked();
    Control->Send_Watch_Ads_Clicked_On_Unlock_Screen("Sprinkles");
    Control->Send_Buy_Now_Clicked_On_Unlock_Screen("Sprinkles");
    Control->Send_Skip_Clicked_On_Unlock_Screen("Sprinkles");
    Control->Send_Watch_Ads_Clicked_On_Store("Sprinkles");
    Control->Send_Buy_Now_Clicked_On_Store("Sprinkles");
    Control->Send_Interstitial_Ad_Show();
    Control->Send_Rewarded_Ad_Show();
    Control->Send_Rewarded_Ad_Watched();
    EXPECT_EQ(Analytics.Get_Recorded().size(), before);
}

} // namespace
