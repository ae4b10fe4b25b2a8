/*
 * Ties the window to the runtime's frame: while the service lives, an Input hook pumps the
 * window's events, and the destructor takes the hook out again.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/Pointer_Coalescing.h"

namespace Engine {

Platform::Platform(Runtime& runtime, Window_Options options) : Owner(runtime) {
    // Without a window no hook is added, so Hook stays 0 and the destructor skips the removal.
    if (!Window.Open(options)) return;
    Hook = Owner.Add_Hook(
        e_Frame_Stage::Input, [this] { Pump(); }, Input_Hook_Order);
}

Platform::~Platform() {
    if (Hook) Owner.Remove_Hook(Hook);
}

void Platform::Pump() {
    Frame_Events.clear();
    Window.Poll_Events(Frame_Events);
    // Merged before the loop, so listeners and Get_Frame_Events see the same list.
    Coalesce_Pointer_Moves(Frame_Events);
    for (const Platform_Event& event : Frame_Events) {
        if (event.Kind == e_Platform_Event_Kind::Quit) Owner.Request_Quit();
        On_Event.Emit(event);
    }
}

Platform* Install_Platform(Runtime& runtime, const Window_Options& options) {
    if (Platform* existing = runtime.Find_Service<Platform>()) return existing;
    Platform& platform = runtime.Add_Service<Platform>(runtime, options);
    if (!platform.Is_Open()) {
        Log_Error("Install_Platform: no window, the platform service stays inactive");
        return nullptr;
    }
    return &platform;
}

} // namespace Engine
