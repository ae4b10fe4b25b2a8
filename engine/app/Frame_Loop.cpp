#include "engine/app/Frame_Loop.h"

#include "engine/platform/Platform_Window.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {
// The browser's idle wait: until when, on what clock, and the window whose events end it.
struct Browser_Idle_Wait {
    Platform_Window* Window = nullptr;
    std::function<double()> Now;
    double Until = 0.0;
};
Browser_Idle_Wait Idle_Wait;
// How often an idle page looks for input: a touch waits at most this long for its frame.
constexpr int Idle_Poll_Ms = 16;
} // namespace
#endif

Frame_Pacer::Clock Wall_Clock(Platform_Window& window) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point epoch = Steady::now();
    const auto now = [epoch] { return std::chrono::duration<double>(Steady::now() - epoch).count(); };
#ifdef __EMSCRIPTEN__
    // Nothing may block: the animation frame is the display's pacing, and an idle wait is kept for the
    // loop, which runs no frame until its time or an event.
    Idle_Wait = {&window, now, 0.0};
    return {.Now = now,
            .Sleep_Until = [](double) {},
            .Wait_Until =
                [](double until) {
                    Idle_Wait.Until = until;
                    return false;
                }};
#else
    return {
        .Now = now,
        .Sleep_Until =
            [epoch](double until) {
                std::this_thread::sleep_until(epoch + std::chrono::duration_cast<Steady::duration>(
                                                          std::chrono::duration<double>(until)));
            },
        .Wait_Until = [now, &window](double until) { return window.Wait_For_Event(until - now()); },
    };
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
struct Browser_Loop {
    const std::function<bool()>* Frame;
    const std::function<int()>* Finish;
};

void Browser_Frame(void* argument) {
    const auto& loop = *static_cast<Browser_Loop*>(argument);
    // While idle the loop is called by a timer rather than by animation frames: an animation frame
    // asked for keeps the browser making frames (its compositor and GPU process busy) even when the
    // page draws nothing. Each call looks for an event or the wait's end, and the next frame with work
    // goes back to animation frames.
    if (Idle_Wait.Until > 0.0) {
        if (Idle_Wait.Now() < Idle_Wait.Until && !Idle_Wait.Window->Wait_For_Event(0.0)) return;
        Idle_Wait.Until = 0.0;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
    if ((*loop.Frame)()) {
        if (Idle_Wait.Until > 0.0) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, Idle_Poll_Ms);
        return;
    }
    emscripten_cancel_main_loop();
    emscripten_force_exit((*loop.Finish)());
}
} // namespace
#endif

void Run_Frame_Loop(const std::function<bool()>& frame, const std::function<int()>& finish) {
#ifdef __EMSCRIPTEN__
    // The caller's frame stays in place: the simulated infinite loop leaves the stack as it is.
    static Browser_Loop loop;
    loop = {&frame, &finish};
    emscripten_set_main_loop_arg(Browser_Frame, &loop, 0, true);
#else
    (void)finish;
    while (frame()) {
    }
#endif
}

} // namespace Engine
