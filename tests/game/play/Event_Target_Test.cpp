/*
 * Checks the event bus: listeners are added under an enumeration value, an emit runs those
 * registered under it, and each listener writes a line to the fixture's Calls, which the tests
 * compare as a whole sequence. Listeners with and without a payload are kept apart, so an emit has
 * to match the kind of listener.
 */
#include "game/play/Event_Target.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace Frosting;

namespace {
enum class e_Cake_Event { Iced = 1, Sprinkled = 2 };
// Spun has the same number as Iced, so a lookup by number alone would run the cake listener for a
// plate event.
enum class e_Plate_Event { Spun = 1 };
} // namespace

struct Event_Target_Test : ::testing::Test {
    std::vector<std::string> Calls;
    Engine::Runtime Runtime;
    Event_Target* Target = Runtime.Get_Scenes().Create_Scene("S").Create_Object("Bus")->Add_Component<Event_Target>();
    // The name is captured by copy because the listener runs after the argument is gone.
    // Payload("a") receiving (7, "pink") writes "a:7/pink".
    Payload_Listener Payload(const std::string& name) {
        return Make_Payload_Listener(
            [this, name](const Event_Payload& p) { Calls.push_back(name + ":" + std::to_string(p.i1) + "/" + p.s1); });
    }
    Plain_Listener Plain(const std::string& name) {
        return Make_Plain_Listener([this, name] { Calls.push_back(name); });
    }
};

TEST_F(Event_Target_Test, Emitting_An_Unregistered_Name_Does_Nothing) {
    Target->Emit_Event(e_Cake_Event::Iced);
    Target->Emit_Event(e_Cake_Event::Iced, Event_Payload(3));
    EXPECT_TRUE(Calls.empty());
}

TEST_F(Event_Target_Test, Listeners_Run_In_Order_With_Their_Payload) {
    Target->On_Event(e_Cake_Event::Iced, Payload("a"));
    Target->On_Event(e_Cake_Event::Iced, Payload("b"));
    Target->Emit_Event(e_Cake_Event::Iced, Event_Payload(7, "pink"));
    EXPECT_EQ(Calls, (std::vector<std::string>{"a:7/pink", "b:7/pink"}));
}

TEST_F(Event_Target_Test, Payload_And_Plain_Listeners_Never_Meet) {
    Target->On_Event(e_Cake_Event::Iced, Payload("payload"));
    Target->On_Event(e_Cake_Event::Sprinkled, Plain("plain"));
    // Each emit misses in one direction: Iced has only a payload listener and is sent without one,
    // Sprinkled has only a plain listener and is sent with one.
    Target->Emit_Event(e_Cake_Event::Iced);
    Target->Emit_Event(e_Cake_Event::Sprinkled, Event_Payload(1));
    EXPECT_TRUE(Calls.empty());
}

TEST_F(Event_Target_Test, Names_Of_Two_Enumerations_With_Equal_Values_Are_Different_Events) {
    Target->On_Event(e_Cake_Event::Iced, Plain("cake"));
    Target->On_Event(e_Plate_Event::Spun, Plain("plate"));
    Target->Emit_Event(e_Plate_Event::Spun);
    EXPECT_EQ(Calls, (std::vector<std::string>{"plate"}));
}

TEST_F(Event_Target_Test, Removing_A_Listener_Keeps_The_Event_And_The_Others) {
    // Kept in variables because Off_Event must be handed the same listener that On_Event got.
    auto a = Plain("a"), b = Plain("b");
    Target->On_Event(e_Cake_Event::Iced, a);
    Target->On_Event(e_Cake_Event::Iced, b);
    Target->Off_Event(e_Cake_Event::Iced, a);
    Target->Off_Event(e_Cake_Event::Iced, a); // gone already: nothing happens
    Target->Off_Event(e_Cake_Event::Iced, b);
    // Both listeners are gone, yet the event still counts as one entry, and b can be added to it
    // again.
    EXPECT_EQ(Target->Get_Plain_Event_Count(), 1u);
    Target->On_Event(e_Cake_Event::Iced, b);
    Target->Emit_Event(e_Cake_Event::Iced);
    EXPECT_EQ(Calls, (std::vector<std::string>{"b"}));
}

TEST(Event_Payload, Each_Way_Of_Making_One) {
    const Event_Payload from_int(5), from_string(std::string("x")), both(2, "y");
    EXPECT_EQ(from_int.i1, 5);
    EXPECT_EQ(from_int.s1, ""); // an empty string, not a missing one
    EXPECT_EQ(from_string.i1, 0);
    EXPECT_EQ(from_string.s1, "x");
    EXPECT_EQ(both.i1, 2);
    EXPECT_EQ(both.s1, "y");
}
