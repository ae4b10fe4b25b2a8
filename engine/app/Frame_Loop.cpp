#include "engine/app/Frame_Loop.h"

#include "engine/platform/Platform_Window.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

Frame_Pacer::Clock Wall_Clock(Platform_Window& window) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point epoch = Steady::now();
    const auto now = [epoch] { return std::chrono::duration<double>(Steady::now() - epoch).count(); };
#ifdef __EMSCRIPTEN__
    (void)window;
    return {.Now = now, .Sleep_Until = [](double) {}, .Wait_Until = [](double) { return false; }};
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
    if ((*loop.Frame)()) return;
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
