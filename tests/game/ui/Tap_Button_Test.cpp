/*
 * Checks the path from a press in the window to the listeners of a tap button. Tap_Scene places
 * the button and counts its taps, and the press tests add something that can be hit, either an
 * image or an invisible Touchable. The Ui_Event tests need no scene: they check which operation
 * names content may use and how faulty listener entries are reported.
 */
#include "Ui_Fixture.h"

#include "engine/content/Content_Value.h"
#include "engine/ui/Ui_Image.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Tap_Button.h"
#include "game/ui/Touchable.h"

using namespace Frosting;
using Frosting::Testing::Ui_Scene;

namespace {

struct Tap_Scene : Ui_Scene {
    int Taps = 0;
    // A 200 x 200 button in the middle of the window.
    Tap_Button* Make_Button(Engine::Scene_Object* object) {
        // The object must already have a Rect_Layout, as those from Make_Element do. With both
        // anchors on the centre, Size_Delta is the whole size, so the button spans 440 to 640
        // across and 860 to 1060 down, and the points (900, 200) and (100, 100) miss it.
        auto* layout = object->Get_Component<Engine::Rect_Layout>();
        layout->Set_Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        layout->Size_Delta = {200, 200};
        auto* button = object->Add_Component<Tap_Button>();
        button->Button_Event.Add_Listener([this] { ++Taps; });
        return button;
    }
};

TEST_F(Tap_Scene, Fires_On_The_Press_Once_Whatever_The_Pointer_Does_Next) {
    Engine::Scene_Object* object = Make_Element("Button");
    object->Add_Component<Engine::Ui_Image>();
    Make_Button(object);

    Press({540, 960});
    EXPECT_EQ(Taps, 1) << "on the press, before any release";
    Move({540, 960}, {900, 200}); // dragged off the button
    Release({900, 200});
    EXPECT_EQ(Taps, 1);

    Press({100, 100}); // outside it
    Release({100, 100});
    EXPECT_EQ(Taps, 1);
}

TEST_F(Tap_Scene, Content_Listeners_Call_The_Named_Operation_Before_Code_Listeners) {
    Engine::Scene_Object* object = Make_Element("Button");
    object->Add_Component<Engine::Ui_Image>();
    Tap_Button* button = Make_Button(object);
    auto* home = Make_Element("Home")->Add_Component<Home_Screen>();
    std::vector<std::string> order;
    home->Show([&] { order.push_back("play"); });
    button->Button_Event.Add_Listener([&] { order.push_back("code"); });
    // Content entries are added after the code listener yet run before it, so the order depends on
    // the kind of listener, not on when it was added.
    button->Button_Event.Listeners.push_back({&home->Get_Object(), "Home_Screen.Play_Button_Clicked"});
    button->Button_Event.Listeners.push_back({object, "Home_Screen.Play_Button_Clicked"}); // no screen there

    Press({540, 960});
    EXPECT_EQ(order, (std::vector<std::string>{"play", "code"}));
    EXPECT_EQ(Taps, 1);

    home->Get_Object().Destroy();
    // The frame lets the destruction take effect. The release then ends the earlier press, so that
    // the next one counts as new and adds only "code", making three entries.
    Runner.Run_Frame();
    Release({540, 960});
    Press({540, 960});
    EXPECT_EQ(order.size(), 3u) << "a listener whose object is gone is skipped";
}

TEST(Ui_Event, Knows_The_Button_Operations_Content_Wires_Up) {
    for (const char* name : {"Home_Screen.Play_Button_Clicked", "Level_Completed_Screen.Next_Clicked",
                             "Game_Screen.Rotate_Button_Clicked", "Game_Screen.Flow_Button_Clicked",
                             "Game_Screen.Next_Button_Clicked", "Game_Screen.Sprinkle_Button_Clicked",
                             "Game_Screen.Dip_Button_Clicked", "Game_Screen.Pop_Button_Clicked"})
        EXPECT_TRUE(Ui_Event::Is_Known_Operation(name)) << name;
    // Names must match exactly: a bare component, a method that is no button operation and a
    // trailing space are all refused.
    for (const char* name : {"", "Home_Screen", "Home_Screen.Hide", "Game_Screen.Rotate_Button_Clicked "})
        EXPECT_FALSE(Ui_Event::Is_Known_Operation(name)) << name;
}

TEST(Ui_Event, Content_Listener_Errors_Name_The_Entry_And_Key) {
    struct Case {
        const char* Json;
        const char* Expected;
    };
    // Every row is well-formed JSON, so parsing succeeds and the error comes from reading the
    // listeners. The last row has both required keys, leaving the misspelt one as its only fault.
    const Case cases[] = {
        {R"({"Target": "A"})", "expected an array of {\"Target\", \"Operation\"} listeners"},
        {R"([5])", "[0]: expected {\"Target\": object path"},
        {R"([{"Target": "A"}])", "[0]: needs both \"Target\" and \"Operation\""},
        {R"([{"Target": "A", "Operation": "Home_Screen.Play_Button_Clicked", "Opration": "x"}])",
         "[0]: unknown key \"Opration\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        std::string error;
        const auto document = Engine::Content_Document::Parse(c.Json, error);
        ASSERT_NE(document, nullptr) << error;
        Ui_Event event;
        EXPECT_FALSE(Engine::Field_Codec<Ui_Event>::Read(document->Root(), event, error));
        // Searching backwards from position 0 can only match at the start, so this tests a prefix
        // and leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
    }
}

TEST_F(Tap_Scene, A_Touchable_Draws_Nothing_But_Takes_Touches) {
    Engine::Scene_Object* object = Make_Element("Surface");
    auto* touchable = object->Add_Component<Touchable>();
    Make_Button(object);
    Engine::Ui_Draw_List drawn;
    Ui.Build_Draw_List(drawn);
    // Being absent from the draw list must not keep the component from being hit, which the
    // raycast and the press below confirm.
    for (const auto& item : drawn)
        EXPECT_NE(item.Source, touchable);
    EXPECT_EQ(Ui.Raycast({540, 960}), touchable);
    Press({540, 960});
    EXPECT_EQ(Taps, 1);
}

} // namespace
