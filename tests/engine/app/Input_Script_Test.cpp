/*
 * Loads scripts from JSON text and checks what comes out as Update is called with rising times.
 * Load_Text either accepts the text or returns false and fills in an error; after that each Update
 * hands the entries that have come due to the functions it is given. These are a sink for pointer
 * actions, a lookup that turns a tap's target path into a position, and a sink for keys. The tests
 * supply lambdas that append to a vector, so order and arguments can be compared without a window.
 */
#include "engine/app/Input_Script.h"

#include <gtest/gtest.h>

using namespace Engine;
using Action = Input_Script::e_Action;

namespace {
// One call of the pointer sink, kept with its arguments so that the whole sequence can be checked
// after the updates.
struct Sent {
    Action What;
    std::int64_t Pointer;
    glm::vec2 Position;
};
} // namespace

TEST(Input_Script, Bad_Files_Fail_With_The_Entry_And_Field_Named) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Each text breaks a rule of the format and is paired with a fragment its message must hold.
    // Entries are counted from 0, so a fault in the second one is reported as "entry 1".
    const Case cases[] = {
        {"{", "expected a JSON list"},
        {"{\"time\": 1}", "expected a JSON list"},
        {"[{\"down\": [1, 2]}]", "entry 0: field \"time\""},
        {"[{\"time\": -1, \"down\": [1, 2]}]", "entry 0: field \"time\""},
        {"[{\"time\": 0, \"down\": [1, 2]}, {\"time\": 1, \"down\": [1]}]", "entry 1: field \"down\""},
        {"[{\"time\": 0, \"drag\": \"far\"}]", "field \"drag\""},
        {"[{\"time\": 0, \"tap\": \"\"}]", "field \"tap\""},
        {"[{\"time\": 0}]", "exactly one of"},
        {"[{\"time\": 0, \"down\": [1, 2], \"up\": [1, 2]}]", "exactly one of"},
        {"[{\"time\": 0, \"down\": [1, 2], \"pointer\": 99}]", "field \"pointer\""},
        {"[{\"time\": 0, \"drag\": [1, 2], \"duration\": -2}]", "field \"duration\""},
        {"[{\"time\": 0, \"key\": 27}]", "field \"key\""},
        {"[{\"time\": 0, \"key\": \"Escape\", \"up\": [1, 2]}]", "exactly one of"},
    };
    for (const Case& c : cases) {
        Input_Script script;
        std::string error;
        // The text comes from memory, so the file name passed here serves the message; the next
        // check requires it to appear there.
        EXPECT_FALSE(script.Load_Text(c.Text, "touch.json", error)) << c.Text;
        EXPECT_NE(error.find("touch.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Text << " gave: " << error;
    }
}

TEST(Input_Script, Entries_Go_Out_When_Due_In_Time_Order) {
    Input_Script script;
    std::string error;
    // The entries are written out of time order (0.5, 0.1, 0.3) to show that the script sorts them
    // by time itself. None of them is a tap, so the lookup passed to Update can stay empty.
    ASSERT_TRUE(script.Load_Text(R"([{"time": 0.5, "up": [5, 6]}, {"time": 0.1, "down": [1, 2], "pointer": 2},
                                     {"time": 0.3, "drag": [3, 4], "pointer": 2}])",
                                 "s.json", error))
        << error;
    std::vector<Sent> sent;
    const auto sink = [&](Action a, std::int64_t p, glm::vec2 at) { sent.push_back({a, p, at}); };
    script.Update(0.05, sink, {});
    EXPECT_TRUE(sent.empty());
    // An entry whose time equals the update's time is already due: this call sends the press of
    // 0.1 and the drag of 0.3, and leaves the release of 0.5.
    script.Update(0.3, sink, {});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].What, Action::Down);
    EXPECT_EQ(sent[0].Pointer, 2);
    EXPECT_EQ(sent[1].What, Action::Drag);
    EXPECT_EQ(sent[1].Position, glm::vec2(3, 4));
    EXPECT_FALSE(script.Is_Finished());
    script.Update(1.0, sink, {});
    EXPECT_EQ(sent.back().What, Action::Up);
    EXPECT_TRUE(script.Is_Finished());
}

TEST(Input_Script, A_Drag_With_A_Duration_Moves_Step_By_Step_And_Holds_Later_Entries) {
    Input_Script script;
    std::string error;
    ASSERT_TRUE(
        script.Load_Text(R"([{"time": 0, "down": [0, 0]}, {"time": 0, "drag": [100, 0], "duration": 1},
                                     {"time": 0.5, "up": [100, 0]}])",
                         "s.json", error));
    std::vector<Sent> sent;
    const auto sink = [&](Action a, std::int64_t p, glm::vec2 at) { sent.push_back({a, p, at}); };
    // The drag starts from the press at x = 0 and covers 100 in one second, so the update at 0.25
    // sends x = 25. The release is due at 0.5, in the middle of the drag, and must be held back
    // until the drag is over.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0, 1.25})
        script.Update(t, sink, {});
    std::vector<float> xs;
    for (const Sent& s : sent)
        if (s.What == Action::Drag) xs.push_back(s.Position.x);
    // Five positions for six updates: once the drag has reached its end at 1.0, the update at 1.25
    // must not send another one.
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100}));
    EXPECT_EQ(sent.back().What, Action::Up) << "the release waits for the drag to end";
}

TEST(Input_Script, A_Tap_Presses_And_Releases_The_Centre_Of_Its_Target) {
    Input_Script script;
    std::string error;
    ASSERT_TRUE(script.Load_Text(R"([{"time": 0, "tap": "Home/Play"}, {"time": 0, "tap": "Missing"}])",
                                 "s.json", error));
    std::vector<Sent> sent;
    script.Update(
        0.0,
        [&](Action a, std::int64_t p, glm::vec2 at) {
            sent.push_back({a, p, at});
        },
        [](const std::string& path) -> std::optional<glm::vec2> {
            if (path == "Home/Play") return glm::vec2(270, 200);
            return std::nullopt;
        });
    // A single update sends both halves of the tap, the press and then the release, at the
    // position the lookup returned.
    ASSERT_EQ(sent.size(), 2u) << "a missing target sends nothing";
    EXPECT_EQ(sent[0].What, Action::Down);
    EXPECT_EQ(sent[1].What, Action::Up);
    EXPECT_EQ(sent[1].Position, glm::vec2(270, 200));
}

TEST(Input_Script, A_Key_Entry_Goes_To_The_Key_Sink_In_Order_With_Pointer_Entries) {
    Input_Script script;
    std::string error;
    ASSERT_TRUE(script.Load_Text(R"([{"time": 0.2, "key": "Escape"}, {"time": 0.1, "down": [1, 2]},
                                     {"time": 0.3, "up": [1, 2]}])",
                                 "s.json", error))
        << error;
    std::vector<std::string> order;
    const auto sink = [&](Action a, std::int64_t, glm::vec2) {
        // The script holds no pointer actions but down and up, so whatever is not a press can be
        // written as "up".
        order.push_back(a == Action::Down ? "down" : "up");
    };
    // Both sinks write to the same list; that is what makes the order between keys and pointer
    // actions visible.
    const auto keys = [&](const std::string& name) { order.push_back("key " + name); };
    script.Update(0.15, sink, {}, keys);
    EXPECT_EQ(order, (std::vector<std::string>{"down"}));
    // The key of 0.2 and the release of 0.3 are both overdue here, and still go out by their
    // times, not grouped by kind.
    script.Update(1.0, sink, {}, keys);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "key Escape", "up"}));
    EXPECT_TRUE(script.Is_Finished());
}
