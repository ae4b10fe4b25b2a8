/*
 * Checks the in-place merging of pointer moves through a small text notation. Events_Of builds the
 * event list from a case's words, Coalesce_Pointer_Moves edits it, and Text_Of writes it back, so
 * one string comparison covers kinds, pointers, order, positions and summed deltas.
 */
#include "engine/platform/Pointer_Coalescing.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace Engine;

namespace {

// "d1 m1 u1": down, move, up of pointer 1; a move's delta is its x movement, written after a colon.
std::vector<Platform_Event> Events_Of(const std::string& text) {
    std::vector<Platform_Event> events;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        Platform_Event event;
        // Any other letter, such as the k of "k0", becomes a key press, an event that belongs to
        // no pointer.
        event.Kind = word[0] == 'd'   ? e_Platform_Event_Kind::Pointer_Down
                     : word[0] == 'u' ? e_Platform_Event_Kind::Pointer_Up
                     : word[0] == 'm' ? e_Platform_Event_Kind::Pointer_Move
                                      : e_Platform_Event_Kind::Key_Down;
        // Reads a single digit, so the ids in a case run from 0 to 9.
        event.Pointer_Id = word[1] - '0';
        event.Position = {static_cast<float>(events.size()), 0.0f}; // its place in the input
        // With a delta of 1 each, a merged move's delta is the number of moves in it.
        event.Delta = {1.0f, 0.0f};
        events.push_back(event);
    }
    return events;
}

std::string Text_Of(const std::vector<Platform_Event>& events) {
    std::string text;
    for (const auto& event : events) {
        if (!text.empty()) text += " ";
        text += event.Kind == e_Platform_Event_Kind::Pointer_Down   ? 'd'
                : event.Kind == e_Platform_Event_Kind::Pointer_Up   ? 'u'
                : event.Kind == e_Platform_Event_Kind::Pointer_Move ? 'm'
                                                                    : 'k';
        text += std::to_string(event.Pointer_Id) + "@" + std::to_string(static_cast<int>(event.Position.x));
        if (event.Kind == e_Platform_Event_Kind::Pointer_Move)
            text += ":" + std::to_string(static_cast<int>(event.Delta.x));
    }
    return text;
}

TEST(Pointer_Coalescing, Moves_Merge_Per_Pointer_Into_The_Last_Between_Presses_And_Releases) {
    // In the third case pointer 1 moves at places 2, 4 and 7. The release of pointer 2 at 6 does
    // not split them, so they end as m1@7:3, while pointer 2's moves at 3 and 5 end as m2@5:2.
    struct Case {
        const char* Input;
        const char* Expected; // kind, pointer, place in the input, and for moves the summed delta
    } cases[] = {
        {"d1 m1 m1 m1 u1", "d1@0 m1@3:3 u1@4"},
        {"d1 m1 u1 d1 m1 m1", "d1@0 m1@1:1 u1@2 d1@3 m1@5:2"},
        {"d1 d2 m1 m2 m1 m2 u2 m1", "d1@0 d2@1 m2@5:2 u2@6 m1@7:3"},
        {"m1 k0 m1", "k0@1 m1@2:2"},
        {"d1 u1 d2 u2", "d1@0 u1@1 d2@2 u2@3"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        auto events = Events_Of(c.Input);
        Coalesce_Pointer_Moves(events);
        EXPECT_EQ(Text_Of(events), c.Expected);
    }
}

} // namespace
