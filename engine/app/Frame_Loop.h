#pragma once
#include "engine/app/Frame_Pacer.h"

#include <functional>

namespace Engine {

class Platform_Window;

// Where frames come from. On the desktop the runner loops, and the pacer sleeps or waits for events
// between frames. In the browser the page drives one frame per animation frame and nothing may block
// it: the clock's sleeps and waits return at once (the animation frame is the pacing), an idle wait
// is a timer that looks for an event or the wait's end (no animation frames asked for), and the loop never
// returns to its caller; finish() runs after the last frame and its value is the exit status.
Frame_Pacer::Clock Wall_Clock(Platform_Window& window);
// Calls frame() until it returns false. On the desktop it then returns (the caller calls finish()).
void Run_Frame_Loop(const std::function<bool()>& frame, const std::function<int()>& finish);

} // namespace Engine
