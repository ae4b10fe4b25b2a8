// Free decorating on the shipped main scene and the shipped free scene, drawn for real and driven by
// taps and drags through the UI event path: it paints, takes a photo, reports its own analytics, and
// leaves the level counter, the stored data and the level analytics alone.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/render/Cpu_Image.h"
#include "engine/render/Render_Target.h"
#include "engine/storage/Storage_Service.h"
#include "engine/ui/Rect_Layout.h"
#include "game/app/Free_Decorating.h"
#include "game/app/Free_Mode_Section.h"
#include "game/app/Main_Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Settings.h"
#include "game/paint/Regular_Paint.h"
#include "game/steps/Drag_Drop_Item.h"
#include "game/steps/Drop_Small_Items.h"
#include "game/ui/Free_Mode_Screen.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <fstream>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

// Launching is left to the tests. SetUp prepares what Launch will use, so a test can quit and
// launch again with the same settings.
struct Free_Mode_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Use_Renderer = true;
        Levels = {"Test_Level_Coins"};
        // The lambda holds the fixture and looks Runtime up when the scene is built, not here,
        // because the first test quits and launches again and the content service has to come from
        // the running game.
        Custom_Scenes["Free_Mode"] = [this](Engine::Scene& scene) {
            Runtime->Find_Service<Engine::Content_Library>()->Load_Scene(scene, "Free_Mode");
        };
    }
    // Returns a value, so it cannot use gtest's ASSERT macros: a wrong path is recorded as a
    // failure with its name and the test goes on with the point (0, 0). The main scene must be
    // loaded before the call.
    glm::vec2 Centre_Of(const std::string& path) const {
        Engine::Scene_Object* object = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(path);
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        return layout ? layout->Get_Screen_Rect().Center() : glm::vec2(0.0f);
    }
    void Tap(const std::string& path) {
        Queue_Tap(Centre_Of(path));
        Frames(1);
    }
    // A finger laid on the cake, moved in small steps one frame apart, and lifted.
    void Drag(glm::vec2 from, glm::vec2 by, int steps) {
        Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Down, from));
        Frames(3); // the pour's short delay
        // Counts from 1 because the press was already at from, and ends at from + by. With by =
        // (120, 60) and 20 steps the finger moves (6, 3) a frame. Without the casts the integer
        // division would give 0 until the last step.
        for (int i = 1; i <= steps; ++i) {
            Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Move,
                                         from + by * (static_cast<float>(i) / static_cast<float>(steps))));
            Frames(1);
        }
        Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Up, from + by));
        Frames(2);
    }
    // A missing mark fails the test by itself, so a misspelt button cannot slip through an
    // EXPECT_FALSE as merely unmarked.
    bool Marked(const std::string& button) const {
        const Engine::Scene_Object* mark = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(
            "Canvas/Free_Mode_Screen/" + button + "/Selected");
        EXPECT_NE(mark, nullptr) << button;
        return mark && mark->Is_Active_Self();
    }
    bool Home_Shown() const { return Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self(); }
    Frosting::Free_Mode_Section& Free_Section() const {
        return *dynamic_cast<Frosting::Free_Mode_Section*>(Tazu::Section_Control->Free_Mode_Section.Get());
    }
    // Waits twice: for home, since its button must be there to tap, and then for play to have
    // begun with a decorating object, which the tests dereference right after. UI_Control is
    // tested first in the condition because Home_Shown reads through it.
    void Enter_Free_Mode() {
        ASSERT_GT(Run_Until([&] { return Tazu::UI_Control && Home_Shown(); }), 0);
        Tap("Canvas/Home_Screen/Free_Mode_Button");
        ASSERT_GT(Run_Until([&] { return Playing() && Free_Section().Get_Decorating(); }), 0) << Log_Text();
    }
    std::string Log_Text() const {
        std::string text;
        for (const auto& line : Log.Lines())
            text += line.Text + "\n";
        return text;
    }
    // Texels of paint layer index that hold paint.
    int Painted_Texels(std::size_t index) const {
        const auto& layer = Tazu::Settings->Paint_Layers.at(index);
        const Engine::Cpu_Image image =
            Runtime->Find_Service<Engine::Renderer>()->Read_Back_Synchronous(*layer, 1);
        // Any alpha above 0 counts as one, so the result is the painted area, not how thick the
        // paint is. Paint laid twice over the same texels does not raise it.
        int painted = 0;
        for (int y = 0; y < image.Get_Height(); ++y)
            for (int x = 0; x < image.Get_Width(); ++x)
                painted += image.Get_Texel(x, y).a > 0 ? 1 : 0;
        return painted;
    }
    int Events_Named(const std::string& name) const {
        int count = 0;
        for (const auto& record : Analytics().Get_Recorded())
            count += record.Kind == Engine::e_Analytics_Kind::Event && record.Name == name ? 1 : 0;
        return count;
    }
    // Falls back to -1, a value no check expects, so a key that was not written cannot pass for a
    // stored 3 or 40. It reads the store itself, apart from the game's fields in memory.
    int Stored(const char* key) const {
        return Runtime->Find_Service<Engine::Storage_Service>()->Store.Get_Int(key, -1);
    }
};

TEST_F(Free_Mode_Test, Paints_And_Takes_A_Photo_With_Its_Own_Events_And_The_Level_Counter_Untouched) {
    // A player at level 4 with 40 coins.
    Launch();
    Frames(1);
    {
        Engine::Key_Value_Store& store = Runtime->Find_Service<Engine::Storage_Service>()->Store;
        Engine::Write_Group group(store);
        store.Set_Int(Frosting::Game_Control::Coins_Key, 40);
        // The counter starts at 0, so 3 is the fourth level.
        store.Set_Int(Frosting::Game_Control::Level_Index_Key, 3);
        store.Set_Int(Frosting::Game_Control::Version_Key, 1);
        ASSERT_TRUE(group.Commit());
    }
    // The first run serves to fill the store; the game has to start again to take its coins and
    // counter from it.
    Quit();
    Launch();
    Enter_Free_Mode();
    EXPECT_EQ(Events_Named("free_mode_started"), 1);
    const Frosting::Free_Decorating& decorating = *Free_Section().Get_Decorating();
    EXPECT_EQ(decorating.Get_Tool_Index(), 0);
    EXPECT_EQ(Painted_Texels(0), 0) << "the free cake starts plain";

    Drag({250.0f, 440.0f}, {120.0f, 60.0f}, 20);
    // Kept as an exact count: the same number after the sauce drag shows that the second tool left
    // layer 0 alone.
    const int icing = Painted_Texels(0);
    EXPECT_GT(icing, 0) << "the drag painted nothing";

    // Another tool in another colour paints on its own layer; the icing stays, and nothing completed.
    Tap("Canvas/Free_Mode_Screen/Sauce_Button");
    Tap("Canvas/Free_Mode_Screen/Color_3");
    EXPECT_EQ(decorating.Get_Tool_Index(), 1);
    Drag({300.0f, 380.0f}, {-120.0f, 40.0f}, 20);
    EXPECT_GT(Painted_Texels(1), 0);
    EXPECT_EQ(Painted_Texels(0), icing);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Tazu::Player_Control->Current_Level_Section.Get(), decorating.Get_Tool());

    Frosting::Photo_Booth& booth = *Tazu::UI_Control->Photo_Booth;
    booth.Folder = Folder / "pictures";
    Tap("Canvas/Free_Mode_Screen/Photo_Button");
    // The file's path and any problem are read after the writing has finished, not straight after
    // the tap.
    booth.Finish_Writing();
    ASSERT_FALSE(booth.Get_Last_File().empty()) << booth.Get_Last_Problem();
    std::ifstream photo(booth.Get_Last_File(), std::ios::binary);
    // A PNG file begins with the byte 0x89 and then the letters P, N, G, so the comparison starts
    // at the second byte. The zeros make a file too short to fill the array fail the comparison.
    char signature[4] = {};
    photo.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_EQ(Events_Named("free_mode_photo"), 1);

    Tap("Canvas/Free_Mode_Screen/Home_Button");
    EXPECT_TRUE(Home_Shown());
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Free_Section().Is_Active());
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 3);
    EXPECT_EQ(Tazu::Game_Control->Coins, 40);
    EXPECT_EQ(Stored(Frosting::Game_Control::Level_Index_Key), 3);
    EXPECT_EQ(Stored(Frosting::Game_Control::Coins_Key), 40);
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(Events_Named("level_started") + Events_Named("level_complete"), 0);
    // Catches a save that wrote the same 3 and 40 again, which the stored values above would not
    // reveal.
    EXPECT_EQ(Log.Count("Game Data Saved!"), 0);

    // The levels report again once free decorating is left.
    Tap("Canvas/Home_Screen/Play_Button");
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    EXPECT_EQ(Events_Named("level_started"), 1);
    EXPECT_FALSE(Tazu::Game_Control->Is_Free_Scene());
}

// Changing back to a tool keeps its paint; the spin and the tilt fling all paint further; sprinkles and
// a topping take the touch for their step and hand it back to the tool when they complete; the tool's
// ring is marked only while the tool has the touch.
TEST_F(Free_Mode_Test, Tools_Keep_Their_Paint_Effects_Fling_It_And_Objects_Hand_The_Touch_Back) {
    Launch();
    Enter_Free_Mode();
    const Frosting::Free_Decorating& decorating = *Free_Section().Get_Decorating();
    Drag({250.0f, 440.0f}, {120.0f, 60.0f}, 20);
    Tap("Canvas/Free_Mode_Screen/Powder_Button");
    Drag({300.0f, 380.0f}, {-120.0f, 40.0f}, 20);
    Tap("Canvas/Free_Mode_Screen/Icing_Button");
    Frames(2);
    const int icing = Painted_Texels(0);
    // Paint layers follow the tools' order: icing 0, sauce 1, powder 2.
    const int powder = Painted_Texels(2);
    ASSERT_GT(icing, 0);
    ASSERT_GT(powder, 0);
    EXPECT_EQ(decorating.Get_Tool_Index(), 0);
    EXPECT_TRUE(Marked("Icing_Button"));
    EXPECT_FALSE(Marked("Powder_Button"));

    Tap("Canvas/Free_Mode_Screen/Spin_Button");
    Frames(10);
    EXPECT_FALSE(decorating.Is_Turning());
    // The spin's result becomes the mark for the tilt, since comparing with the first icing count
    // would pass on the spin's paint alone.
    const int icing_spun = Painted_Texels(0);
    EXPECT_GT(icing_spun, icing) << "the spin flung nothing";
    EXPECT_GT(Painted_Texels(2), powder) << "the spin flings every tool's paint";
    Frames(20); // the plate's two turns
    Tap("Canvas/Free_Mode_Screen/Tilt_Button");
    Frames(40); // the plate's lift and tilt
    EXPECT_GT(Painted_Texels(0), icing_spun) << "the tilt ran nothing";

    Frosting::Player_Control& player = *Tazu::Player_Control;
    Tap("Canvas/Free_Mode_Screen/Sprinkles_Button");
    EXPECT_EQ(player.Get_Current_Section_Name(), "Drop_Small_Items");
    EXPECT_FALSE(Marked("Icing_Button")) << "no tool is in hand while the sprinkles fall";
    // The cast drops the fraction of a frame, and the two extra frames make up for it: a delay of
    // 10.6 frames waits 10 + 2 = 12.
    Frames(static_cast<int>(Frosting::Drop_Small_Items::Final_View_Delay / Frame) + 2);
    EXPECT_EQ(player.Current_Level_Section.Get(), decorating.Get_Tool())
        << "the touch went back to the icing";
    EXPECT_TRUE(Marked("Icing_Button"));

    Tap("Canvas/Free_Mode_Screen/Topping_Button");
    EXPECT_EQ(player.Get_Current_Section_Name(), "Drag_Drop_Item");
    // Kept to compare by address later, which tells the same topping brought back from a new one.
    Frosting::Level_Section* topping = player.Current_Level_Section.Get();
    const Engine::Scene_Object& drag_hint = *Tazu::UI_Control->Tutorial_Elements->Drag_Drop;
    EXPECT_TRUE(drag_hint.Is_Active_In_Hierarchy());
    // A tool chosen while the topping waits takes the touch and the hint; the topping button brings the
    // same topping back.
    EXPECT_FALSE(Marked("Icing_Button")) << "the topping has the touch";
    Tap("Canvas/Free_Mode_Screen/Sauce_Button");
    EXPECT_EQ(player.Current_Level_Section.Get(), decorating.Get_Tool());
    EXPECT_FALSE(drag_hint.Is_Active_In_Hierarchy());
    EXPECT_TRUE(Marked("Sauce_Button"));
    // Back to the icing before the topping returns, because the tool chosen last is the one that
    // must get the touch at the end.
    Tap("Canvas/Free_Mode_Screen/Icing_Button");
    Tap("Canvas/Free_Mode_Screen/Topping_Button");
    EXPECT_EQ(player.Current_Level_Section.Get(), topping);
    EXPECT_TRUE(drag_hint.Is_Active_In_Hierarchy());
    EXPECT_FALSE(Marked("Icing_Button")) << "the topping came back and has the touch";
    Drag({270.0f, 300.0f}, {0.0f, 80.0f}, 10);
    Frames(static_cast<int>(Frosting::Drag_Drop_Item::Final_View_Delay / Frame) + 2);
    EXPECT_EQ(player.Current_Level_Section.Get(), decorating.Get_Tool());
    EXPECT_TRUE(Marked("Icing_Button"));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);
}

TEST_F(Free_Mode_Test, Clear_Starts_A_Plain_Cake_And_Escape_Goes_Home) {
    Launch();
    Enter_Free_Mode();
    Drag({250.0f, 440.0f}, {120.0f, 60.0f}, 20);
    ASSERT_GT(Painted_Texels(0), 0);

    Tap("Canvas/Free_Mode_Screen/Clear_Button");
    ASSERT_GT(Run_Until([&] { return Playing() && Free_Section().Get_Decorating(); }), 0);
    Frames(2);
    EXPECT_EQ(Painted_Texels(0), 0);
    // One start comes from entering and one from clearing, as a cleared cake is reported as a new
    // start.
    EXPECT_EQ(Events_Named("free_mode_started"), 2);

    Tazu::Main_Game_Control->Back_Pressed(); // what Escape does
    EXPECT_TRUE(Home_Shown());
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Tazu::Game_Control->Get_Current_Level_Scene());
    EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, 0);

    // Escape right after the free button, before the scene was asked for: nothing loads behind home.
    Tap("Canvas/Home_Screen/Free_Mode_Button");
    Tazu::Main_Game_Control->Back_Pressed();
    // A load begun late would have these frames to show itself before the checks.
    Frames(20);
    EXPECT_TRUE(Home_Shown());
    EXPECT_FALSE(Free_Section().Free_Mode_Screen->Get_Object().Is_Active_Self());
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Tazu::Game_Control->Get_Current_Level_Scene());
}

} // namespace
} // namespace Frosting_Test
