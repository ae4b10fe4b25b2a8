/*
 * One pass folds each superseded move's delta forward and marks it dropped, then a second pass
 * closes the gaps in place, so the events left keep their order.
 */
#include "engine/platform/Pointer_Coalescing.h"

#include <cstddef>
#include <unordered_map>

namespace Engine {

void Coalesce_Pointer_Moves(std::vector<Platform_Event>& events) {
    std::unordered_map<std::int64_t, std::size_t> pending_move; // pointer: index of its latest move
    std::vector<bool> dropped(events.size(), false);
    std::size_t kept = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        Platform_Event& event = events[i];
        if (event.Kind == e_Platform_Event_Kind::Pointer_Down ||
            event.Kind == e_Platform_Event_Kind::Pointer_Up) {
            // Ends the pointer's run: its next move starts a new one instead of merging across the
            // press or release.
            pending_move.erase(event.Pointer_Id);
            continue;
        }
        if (event.Kind != e_Platform_Event_Kind::Pointer_Move) continue;
        auto [it, first] = pending_move.try_emplace(event.Pointer_Id, i);
        if (first) continue;
        // The earlier move already holds its own run's sum, so deltas 2, 3, 4 become 2, 5, 9 and
        // only the 9 is kept.
        event.Delta += events[it->second].Delta;
        dropped[it->second] = true;
        --kept;
        it->second = i;
    }
    if (kept == events.size()) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < events.size(); ++from)
        if (!dropped[from]) {
            if (to != from) events[to] = std::move(events[from]);
            ++to;
        }
    events.resize(to);
}

} // namespace Engine
