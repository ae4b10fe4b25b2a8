/*
 * Checks how the input dispatcher passes pointer-down, pointer-up and drag vectors to its
 * listeners: order, duplicates, removal, changes made during a dispatch, and the switch that turns
 * input off. The three kinds must behave alike, so each parameterised test is written once and run
 * for every entry of a table of functions that add, remove and send. Probes write their calls as
 * text into one shared list, and the fixture builds the expected text in the same format, so one
 * comparison covers listener, kind, vector and order.
 */
#include "game/play/Input_Control.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Frosting::Input_Control;

// Listens to all three kinds and writes "<name>.<kind>(x,y)"; an optional action runs inside the call.
struct Probe : Frosting::Pointer_Down_Listener, Frosting::Pointer_Up_Listener, Frosting::Drag_Listener {
    std::string Name;
    std::vector<std::string>* Calls = nullptr;
    // Runs after the call has been written, so a change it makes to the listener list falls in the
    // middle of a dispatch. Write tests it first because calling an empty std::function throws.
    std::function<void()> During;
    Probe(std::string name, std::vector<std::string>& calls) : Name(std::move(name)), Calls(&calls) {}
    void Write(const char* kind, glm::vec2 v) {
        Calls->push_back(Name + "." + kind + "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) +
                         ")");
        if (During) During();
    }
    void On_Pointer_Down(glm::vec2 pos) override { Write("down", pos); }
    void On_Pointer_Up(glm::vec2 pos) override { Write("up", pos); }
    void On_Drag(glm::vec2 delta) override { Write("drag", delta); }
};

// The same listener as a scene component, to be destroyed while it is still in a list.
struct Probe_Component : Engine::Component, Frosting::Pointer_Down_Listener {
    int Calls = 0;
    void On_Pointer_Down(glm::vec2) override { ++Calls; }
};

// One event kind: how to add, remove and dispatch it.
struct Kind {
    // Serves as the test-name suffix and as the middle part of the expected text, so it must match
    // the word that Probe passes to Write for this kind.
    const char* Name;
    void (*Add)(Input_Control&, Probe&);
    void (*Remove)(Input_Control&, Probe&);
    void (*Send)(Input_Control&, glm::vec2);
};
// GoogleTest finds this by argument-dependent lookup and prints the name in parameter descriptions
// instead of the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.Name;
}

const Kind Kinds[] = {
    {"down", [](Input_Control& c, Probe& p) { c.Add_Pointer_Down_Listener(p); },
     [](Input_Control& c, Probe& p) { c.Remove_Pointer_Down_Listener(p); },
     [](Input_Control& c, glm::vec2 v) { c.On_Pointer_Down(v); }},
    {"up", [](Input_Control& c, Probe& p) { c.Add_Pointer_Up_Listener(p); },
     [](Input_Control& c, Probe& p) { c.Remove_Pointer_Up_Listener(p); },
     [](Input_Control& c, glm::vec2 v) { c.On_Pointer_Up(v); }},
    {"drag", [](Input_Control& c, Probe& p) { c.Add_Drag_Listener(p); },
     [](Input_Control& c, Probe& p) { c.Remove_Drag_Listener(p); },
     [](Input_Control& c, glm::vec2 v) { c.On_Drag(v); }},
};

struct Input_Control_Test : ::testing::TestWithParam<Kind> {
    // Declared before the probes, which take its address in their constructors, and so destroyed
    // after them.
    std::vector<std::string> Calls;
    Probe A{"A", Calls}, B{"B", Calls}, C{"C", Calls};
    Engine::Runtime Runtime;
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Main");
    Input_Control* Input = Scene.Create_Object("Input")->Add_Component<Input_Control>();
    // For the drag entry, Call("A", {12, -7}) gives "A.drag(12,-7)". The int casts must stay the
    // same as in Write, or equal vectors could give different text.
    std::string Call(const char* who, glm::vec2 v) const {
        return std::string(who) + "." + GetParam().Name + "(" + std::to_string(int(v.x)) + "," +
               std::to_string(int(v.y)) + ")";
    }
};

TEST_P(Input_Control_Test, Calls_Listeners_In_Order_With_The_Unchanged_Vector) {
    const Kind& kind = GetParam();
    kind.Add(*Input, A);
    kind.Add(*Input, B);
    kind.Send(*Input, {12.0f, -7.0f});
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("A", {12, -7}), Call("B", {12, -7})}));
}

TEST_P(Input_Control_Test, A_Listener_Added_Twice_Is_Called_Twice_Until_One_Removal) {
    const Kind& kind = GetParam();
    kind.Add(*Input, A);
    kind.Add(*Input, B);
    kind.Add(*Input, A);
    kind.Send(*Input, {1, 2});
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("A", {1, 2}), Call("B", {1, 2}), Call("A", {1, 2})}));
    Calls.clear();
    // The list goes from A, B, A to B, A. Removing the last occurrence instead would leave A, B
    // and fail the order below.
    kind.Remove(*Input, A); // the first occurrence
    kind.Send(*Input, {1, 2});
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("B", {1, 2}), Call("A", {1, 2})}));
    Calls.clear();
    kind.Remove(*Input, A);
    kind.Remove(*Input, A); // absent: nothing
    kind.Send(*Input, {1, 2});
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("B", {1, 2})}));
}

// The list's length is read again before every call: a removal shifts the rest forward by one place
// (so the listener right behind the removed one is passed over), an addition is called at once.
TEST_P(Input_Control_Test, Changes_During_A_Dispatch_Take_Effect_In_It) {
    const Kind& kind = GetParam();
    kind.Add(*Input, A);
    kind.Add(*Input, B);
    kind.Add(*Input, C);
    A.During = [&] {
        A.During = nullptr;
        kind.Remove(*Input, A);
    };
    kind.Send(*Input, {0, 0});
    // A leaves from place 0, so B moves to 0 and C to 1; the dispatch goes on at place 1 and B is
    // missed.
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("A", {0, 0}), Call("C", {0, 0})}));
    Calls.clear();
    C.During = [&] {
        C.During = nullptr;
        kind.Add(*Input, A);
    };
    kind.Send(*Input, {0, 0});
    // B and C were left; A is appended at place 2, and the reread length of 3 lets the dispatch
    // reach it.
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("B", {0, 0}), Call("C", {0, 0}), Call("A", {0, 0})}));
}

TEST_P(Input_Control_Test, Nothing_Is_Called_While_Input_Is_Disabled_And_Nothing_Is_Queued) {
    const Kind& kind = GetParam();
    kind.Add(*Input, A);
    Input->Disable_Input();
    kind.Send(*Input, {5, 5});
    EXPECT_TRUE(Calls.empty());
    Input->Enable_Input();
    // Enabling must not replay what was sent while disabled: (5,5) is lost and only (6,6) arrives.
    EXPECT_TRUE(Calls.empty());
    kind.Send(*Input, {6, 6});
    EXPECT_EQ(Calls, (std::vector<std::string>{Call("A", {6, 6})}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Input_Control_Test, ::testing::ValuesIn(Kinds),
                         [](const auto& kind_info) { return std::string(kind_info.param.Name); });

TEST(Input_Control, Is_Enabled_From_Creation_With_Empty_Lists) {
    Engine::Runtime runtime;
    auto* input =
        runtime.Get_Scenes().Create_Scene("Main").Create_Object("Input")->Add_Component<Input_Control>();
    EXPECT_TRUE(input->Input_Enabled);
    EXPECT_EQ(input->Get_Pointer_Down_Listener_Count() + input->Get_Pointer_Up_Listener_Count() +
                  input->Get_Drag_Listener_Count(),
              0u);
}

TEST(Input_Control, A_Destroyed_Listener_Component_Is_Skipped) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Get_Scenes().Create_Scene("Main");
    auto* input = scene.Create_Object("Input")->Add_Component<Input_Control>();
    Engine::Scene_Object* doomed = scene.Create_Object("Doomed");
    auto* gone = doomed->Add_Component<Probe_Component>();
    auto* kept = scene.Create_Object("Kept")->Add_Component<Probe_Component>();
    input->Add_Pointer_Down_Listener(*gone);
    input->Add_Pointer_Down_Listener(*kept);
    input->On_Pointer_Down({});
    // There is no Remove call first, so the second dispatch has to cope with the entry of a dead
    // listener. The pointer gone must not be used once the frame has run.
    doomed->Destroy();
    runtime.Run_Frame(); // destroyed at the end of the frame
    input->On_Pointer_Down({});
    // One call from each dispatch: the dead listener in front of kept does not stop the second.
    EXPECT_EQ(kept->Calls, 2);
}

} // namespace
