/*
 * Feeds made-up pointer events to the UI event system and compares what the handlers receive with
 * an expected journal. Each Pointer_Recorder turns a callback into one line of the fixture's
 * shared Journal, and Take empties that journal, so a comparison covers only what happened since
 * the last one. Down, Move and Up handle their event at once, while the two tests that use
 * Events.Queue need a frame to run before anything arrives. The button tests at the end reuse the
 * same fixture but count clicks instead of reading the journal.
 */
#include "Ui_Fixture.h"

#include "engine/ui/Pointer_Data.h"
#include "engine/ui/Ui_Button.h"
#include "engine/ui/Ui_Text.h"

#include <sstream>
#include <vector>

using namespace Engine;

namespace {

// Writes every pointer event it receives as "<object>.<event>#<pointer>(x,y)" (delta for drags).
class Pointer_Recorder : public Component,
                         public Pointer_Down_Handler,
                         public Pointer_Up_Handler,
                         public Drag_Handler {
public:
    // Not owned. It must be set before the first event arrives, because Write appends through it
    // directly; Make_Target does so as it adds the component.
    std::vector<std::string>* Journal = nullptr;

    void On_Pointer_Down(const Pointer_Data& data) override { Write("down", data, data.Position); }
    void On_Pointer_Up(const Pointer_Data& data) override { Write("up", data, data.Position); }
    void On_Begin_Drag(const Pointer_Data& data) override { Write("begin", data, data.Delta); }
    void On_Drag(const Pointer_Data& data) override { Write("drag", data, data.Delta); }
    // Unlike begin and drag, the end is logged with its position, so "end#1(110,118)" is a place
    // and "drag#1(0,10)" a movement.
    void On_End_Drag(const Pointer_Data& data) override { Write("end", data, data.Position); }

private:
    // Default stream formatting prints whole floats without a decimal point, so 300.0f becomes
    // "300". The expected lines rely on this, which is why the tests use whole coordinates.
    void Write(const char* what, const Pointer_Data& data, glm::vec2 value) {
        std::ostringstream line;
        line << Get_Object().Name << "." << what << "#" << data.Pointer_Id << "(" << value.x << "," << value.y
             << ")";
        Journal->push_back(line.str());
    }
};

struct Routing : Ui_Fixture {
    std::vector<std::string> Journal;
    // Initialised after the Ui_Fixture base is constructed, so Make_Canvas can already use it, and
    // the canvas exists before a test body starts.
    Canvas* Root = Make_Canvas();

    // A target needs both components: the image is what a press can hit, and the recorder is what
    // handles it. Tests that want only one of the two build their object with Make_Box instead.
    Scene_Object* Make_Target(Scene_Object& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        Scene_Object* object = Make_Box(parent, name, min, size);
        object->Add_Component<Ui_Image>();
        object->Add_Component<Pointer_Recorder>()->Journal = &Journal;
        return object;
    }
    // Goes straight to Events.Handle, without a queue or a frame, so the journal can be read on
    // the next line.
    void Send(e_Platform_Event_Kind kind, glm::vec2 position, std::int64_t pointer = 1) {
        Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = pointer;
        event.Position = position;
        Events.Handle(event);
    }
    void Down(glm::vec2 p, std::int64_t id = 1) { Send(e_Platform_Event_Kind::Pointer_Down, p, id); }
    void Move(glm::vec2 p, std::int64_t id = 1) { Send(e_Platform_Event_Kind::Pointer_Move, p, id); }
    void Up(glm::vec2 p, std::int64_t id = 1) { Send(e_Platform_Event_Kind::Pointer_Up, p, id); }
    std::vector<std::string> Take() { return std::exchange(Journal, {}); }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Routing, The_Top_Most_Element_Receives_The_Press) {
    Scene_Object& root = Root->Get_Object();
    Scene_Object* back = Make_Target(root, "Back", {0, 0}, {400, 400});
    Make_Target(root, "Front", {200, 200}, {400, 400}); // later sibling: drawn over Back
    Make_Target(*back, "Child", {0, 0}, {100, 100});    // child: drawn over its parent
    // (300,300) lies in Back and Front, (50,50) in Back and Child, and (150,150) in Back alone, so
    // each pair of events singles out one winner.
    Down({300, 300});
    Up({300, 300});
    Down({50, 50});
    Up({50, 50});
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(Take(), (Lines{"Front.down#1(300,300)", "Front.up#1(300,300)", "Child.down#1(50,50)",
                             "Child.up#1(50,50)", "Back.down#1(150,150)", "Back.up#1(150,150)"}));
    Down({900, 900}); // on nothing
    Up({900, 900});
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routing, A_Canvas_With_A_Higher_Sort_Order_Is_On_Top_Whatever_Its_Enable_Order) {
    Make_Target(Root->Get_Object(), "Low", {0, 0}, {500, 500});
    Canvas* earlier_high = Make_Canvas("Overlay", 5);
    Make_Target(earlier_high->Get_Object(), "High", {0, 0}, {500, 500});
    Canvas* later_low = Make_Canvas("Later", -1);
    Make_Target(later_low->Get_Object(), "Below", {0, 0}, {500, 500});
    Down({10, 10});
    EXPECT_EQ(Take(), (Lines{"High.down#1(10,10)"}));
    // High goes away while pointer 1 still holds it. The release is then lost, yet the same
    // pointer must be able to press again afterwards.
    earlier_high->Get_Object().Set_Active(false);
    Up({10, 10});
    Down({10, 10});
    EXPECT_EQ(Take(), (Lines{"Low.down#1(10,10)"})); // Low (order 0) over Below (-1); High's up dropped
}

TEST_F(Routing, A_Blocking_Element_Stops_The_Press_And_A_Pass_Through_One_Lets_It_By) {
    Make_Target(Root->Get_Object(), "Surface", {0, 0}, {1080, 1920});
    Scene_Object* cover = Make_Box(Root->Get_Object(), "Cover", {0, 0}, {1080, 1920});
    auto* cover_image = cover->Add_Component<Ui_Image>(); // no handler of its own
    Down({100, 100});
    Up({100, 100});
    EXPECT_TRUE(Take().empty());
    cover_image->Raycast_Target = false;
    Down({100, 100});
    Up({100, 100});
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.up#1(100,100)"}));
    // Switched back on, so that the next press can reach Surface only because the cover is
    // inactive.
    cover_image->Raycast_Target = true;
    cover->Set_Active(false); // an inactive element neither draws nor blocks
    Down({100, 100});
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)"}));
}

TEST_F(Routing, An_Element_Without_Handlers_Passes_The_Press_To_Its_Nearest_Handling_Ancestor) {
    Make_Target(Root->Get_Object(), "Beneath", {0, 0}, {400, 400}); // drawn under everything below
    Scene_Object* panel = Make_Target(Root->Get_Object(), "Panel", {0, 0}, {400, 400});
    Scene_Object* label = Make_Box(*panel, "Label", {10, 10}, {100, 100});
    label->Add_Component<Ui_Text>(); // empty text: draws nothing, still a raycast target
    // The point lies in Label, which spans 10 to 110 on both axes, and also in Panel and Beneath.
    // The search for a handler climbs the parents of the element that was hit, so Panel gets the
    // press; it does not go down through whatever is drawn underneath.
    Down({80, 80});
    Up({80, 80});
    EXPECT_EQ(Take(), (Lines{"Panel.down#1(80,80)", "Panel.up#1(80,80)"}));
}

TEST_F(Routing, The_Release_Goes_To_The_Pressed_Element_Even_Over_Another) {
    Make_Target(Root->Get_Object(), "A", {0, 0}, {100, 100});
    Make_Target(Root->Get_Object(), "B", {500, 500}, {100, 100});
    // The move below covers about 707 px and would otherwise add drag lines to the journal.
    Events.Drag_Threshold = 1e6f; // no drags here
    Down({50, 50});
    Move({550, 550});
    Up({550, 550});
    Down({50, 50});
    // Nothing lies under this point, so the release can find A only through the press remembered
    // for the pointer.
    Up({5000, 5000}); // off the window
    EXPECT_EQ(Take(), (Lines{"A.down#1(50,50)", "A.up#1(550,550)", "A.down#1(50,50)", "A.up#1(5000,5000)"}));
    // Each release must also forget its press, including the one that ended off the window.
    EXPECT_EQ(Events.Get_Pressed_Count(), 0u);
}

TEST_F(Routing, Drags_Begin_At_The_Threshold_With_Deltas_From_The_Last_Position) {
    Make_Target(Root->Get_Object(), "Surface", {0, 0}, {1080, 1920});
    // The threshold is measured from the press, but deltas run from the last position. At
    // (106,108) the pointer is 10 px from the press, while begin and the first drag both report
    // (3,4), the step from (103,104). The earlier step is not reported.
    Events.Drag_Threshold = 10.0f;
    Down({100, 100});
    Move({103, 104}); // 5 px from the press
    Move({106, 108}); // 10 px: the threshold is reached
    Move({106, 118});
    Move({106, 118}); // no movement, no event
    // The release lies 4 px from the last move, yet it adds no drag line. Up comes before end.
    Up({110, 118});
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.begin#1(3,4)", "Surface.drag#1(3,4)",
                             "Surface.drag#1(0,10)", "Surface.up#1(110,118)", "Surface.end#1(110,118)"}));
    // Below the threshold for the whole press: no drag events at all.
    Down({100, 100});
    // These points are 5 and 9 px from the press, although the path between them is over 15 px
    // long. Only the distance from the press counts.
    Move({105, 100});
    Move({100, 109});
    Up({100, 109});
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.up#1(100,109)"}));
    // A zero threshold drags from the first movement.
    Events.Drag_Threshold = 0.0f;
    Down({100, 100});
    Move({101, 100});
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.begin#1(1,0)", "Surface.drag#1(1,0)"}));
}

TEST_F(Routing, Drags_Go_To_The_Pressed_Element_After_The_Pointer_Leaves_It) {
    Make_Target(Root->Get_Object(), "Small", {0, 0}, {50, 50});
    Make_Target(Root->Get_Object(), "Other", {100, 0}, {500, 500});
    Events.Drag_Threshold = 0.0f;
    Down({25, 25});
    // This point is inside Other, which spans 100 to 600 across, but the drag still belongs to
    // Small.
    Move({200, 25});
    Up({200, 25});
    EXPECT_EQ(Take(), (Lines{"Small.down#1(25,25)", "Small.begin#1(175,0)", "Small.drag#1(175,0)",
                             "Small.up#1(200,25)", "Small.end#1(200,25)"}));
}

TEST_F(Routing, Two_Fingers_Pass_On_Interleaved_In_Arrival_Order) {
    Make_Target(Root->Get_Object(), "Surface", {0, 0}, {1080, 1920});
    Events.Drag_Threshold = 0.0f;
    Down({100, 100}, 1);
    Down({500, 500}, 2);
    Move({110, 100}, 1);
    Move({500, 480}, 2);
    Move({120, 100}, 1);
    // Finger 2 ends in the middle of finger 1's drag. Each pointer keeps its own last position and
    // drag state, so finger 1 goes on with a delta of (10,0), from 120 to 130, and does not begin
    // again.
    Up({500, 480}, 2);
    Move({130, 100}, 1);
    Up({130, 100}, 1);
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.down#2(500,500)", "Surface.begin#1(10,0)",
                             "Surface.drag#1(10,0)", "Surface.begin#2(0,-20)", "Surface.drag#2(0,-20)",
                             "Surface.drag#1(10,0)", "Surface.up#2(500,480)", "Surface.end#2(500,480)",
                             "Surface.drag#1(10,0)", "Surface.up#1(130,100)", "Surface.end#1(130,100)"}));
}

TEST_F(Routing, Queued_Events_Are_Handled_In_The_Input_Stage) {
    Make_Target(Root->Get_Object(), "Surface", {0, 0}, {1080, 1920});
    Platform_Event down;
    down.Kind = e_Platform_Event_Kind::Pointer_Down;
    down.Pointer_Id = 3;
    down.Position = {10, 20};
    Events.Queue(down);
    std::vector<std::string> seen_at_input;
    // Runs one place after the event system's own hook in the same stage. The copy therefore shows
    // that the event was handled by then, and not in some later stage of the frame.
    Runtime.Add_Hook(
        e_Frame_Stage::Input, [&] { seen_at_input = Journal; }, Ui_Event_System::Input_Hook_Order + 1);
    EXPECT_TRUE(Journal.empty());
    Runtime.Run_Frame();
    EXPECT_EQ(seen_at_input, (Lines{"Surface.down#3(10,20)"}));
}

// 80,000 moves queued for one frame reach the handler as one drag to the last position.
TEST_F(Routing, A_Frame_Of_Many_Moves_Gives_One_Drag_Per_Pointer_With_The_Whole_Movement) {
    Make_Target(Root->Get_Object(), "Surface", {0, 0}, {1080, 1920});
    Events.Drag_Threshold = 0.0f;
    auto queue = [&](e_Platform_Event_Kind kind, glm::vec2 position, std::int64_t pointer) {
        Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = pointer;
        event.Position = position;
        Events.Queue(event);
    };
    queue(e_Platform_Event_Kind::Pointer_Down, {100, 100}, 1);
    // The moves swing x between 100 and 599 and end at 100 again, since 80000 % 500 is 0. They
    // merge with the move to (140,130) that follows, so the one drag reports (40,30) from the
    // press and no position in between shows up.
    for (int i = 1; i <= 80000; ++i)
        queue(e_Platform_Event_Kind::Pointer_Move, {100.0f + static_cast<float>(i % 500), 100.0f}, 1);
    queue(e_Platform_Event_Kind::Pointer_Move, {140, 130}, 1);
    // The release is queued in the same frame and must stay behind the merged move, or the drag
    // would be lost or come after the up.
    queue(e_Platform_Event_Kind::Pointer_Up, {140, 130}, 1);
    Runtime.Run_Frame();
    EXPECT_EQ(Take(), (Lines{"Surface.down#1(100,100)", "Surface.begin#1(40,30)", "Surface.drag#1(40,30)",
                             "Surface.up#1(140,130)", "Surface.end#1(140,130)"}));
}

TEST_F(Routing, Disabled_Handlers_Receive_Nothing_And_Do_Not_Catch_The_Press) {
    Scene_Object* under = Make_Target(Root->Get_Object(), "Under", {0, 0}, {100, 100});
    Scene_Object* over = Make_Target(*under, "Over", {0, 0}, {100, 100});
    over->Get_Component<Pointer_Recorder>()->Set_Enabled(false);
    Down({50, 50});
    EXPECT_EQ(Take(), (Lines{"Under.down#1(50,50)"})); // Over's image is hit; its disabled handler is skipped
    // Under holds the press. Disabling its handler drops the release, just as hiding the pressed
    // object does.
    under->Get_Component<Pointer_Recorder>()->Set_Enabled(false);
    Up({50, 50}); // the up target was disabled meanwhile
    EXPECT_TRUE(Take().empty());
}

// Buttons

struct Buttons : Routing {
    int Clicks = 0;
    Ui_Button* Make_Button(glm::vec2 min, glm::vec2 size) {
        Scene_Object* object = Make_Box(Root->Get_Object(), "Button", min, size);
        object->Add_Component<Ui_Image>();
        auto* button = object->Add_Component<Ui_Button>();
        button->Clicked.Subscribe([this] { ++Clicks; });
        return button;
    }
};

TEST_F(Buttons, A_Click_Needs_The_Press_And_The_Release_On_The_Button) {
    Make_Button({100, 100}, {200, 100});
    struct Case {
        glm::vec2 Down, Up;
        int Clicks;
    };
    const Case cases[] = {
        {{150, 150}, {250, 180}, 1}, // both on it
        {{150, 150}, {600, 600}, 0}, // released elsewhere
        {{600, 600}, {150, 150}, 0}, // pressed elsewhere
    };
    for (const Case& c : cases) {
        Clicks = 0;
        Down(c.Down);
        // In the first case the pointer travels about 104 px inside the button, and this still
        // counts as a click. What matters is where the press and the release land.
        Move(c.Up);
        Up(c.Up);
        EXPECT_EQ(Clicks, c.Clicks) << c.Down.x << "," << c.Down.y << " -> " << c.Up.x << "," << c.Up.y;
    }
}

TEST_F(Buttons, A_Click_On_The_Label_Counts_And_An_Element_Over_The_Release_Does_Not) {
    Ui_Button* button = Make_Button({100, 100}, {200, 100});
    // Placed relative to the button, so it covers 120 to 170 on both axes of the screen. Both
    // points of the first click lie on it, and the button is reached as its parent.
    Make_Box(button->Get_Object(), "Label", {20, 20}, {50, 50})->Add_Component<Ui_Text>()->Text = "Go";
    // Covers (250,150) to (300,200), the button's upper-right corner. As a later sibling it lies
    // on top there, and it is not a child of the button, so a release on it does not count.
    Make_Box(Root->Get_Object(), "Badge", {250, 150}, {50, 50})->Add_Component<Ui_Image>();
    Down({130, 130}); // on the label
    Up({140, 140});
    EXPECT_EQ(Clicks, 1);
    Down({130, 130});
    Up({260, 160}); // inside the button's rectangle, but the badge is on top
    EXPECT_EQ(Clicks, 1);
    // Both events land on the button again, so an unchanged count can only come from this flag.
    button->Interactable = false;
    Down({130, 130});
    Up({130, 130});
    EXPECT_EQ(Clicks, 1);
}

TEST_F(Buttons, Press_Scale_Holds_While_Pressed_And_Is_Given_Back) {
    Ui_Button* button = Make_Button({100, 100}, {200, 100});
    button->Press_Scale = 0.9f;
    Node& node = button->Get_Node();
    // A scale other than 1 shows that the press multiplies what is there, 2 * 0.9 = 1.8 and 1 *
    // 0.9 = 0.9 for z, and that the release brings back 2 and not 1.
    node.Set_Local_Scale({2.0f, 2.0f, 1.0f});
    Down({150, 150});
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(1.8f, 1.8f, 0.9f));
    Up({150, 150});
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    Down({150, 150});
    // No release is sent after this. Deactivation alone has to restore the scale and clear the
    // pressed state, or the button would come back shrunk.
    button->Get_Object().Set_Active(false); // hidden while held
    EXPECT_EQ(node.Get_Local_Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FALSE(button->Is_Pressed());
}
