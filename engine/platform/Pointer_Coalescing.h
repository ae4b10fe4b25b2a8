#pragma once
#include "engine/platform/Platform_Event.h"

#include <vector>

namespace Engine {

// Merges the pointer moves of one frame per pointer: a move followed by another move of the same pointer,
// with no press or release of that pointer between them, is dropped, and the later one carries the sum
// of their deltas. Presses, releases, the last position of every pointer and every other event stay, in
// order. A frame of 80,000 moves thus costs one move per finger instead of 80,000 handler calls.
void Coalesce_Pointer_Moves(std::vector<Platform_Event>& events);

} // namespace Engine
