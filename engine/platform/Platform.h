#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/platform/Platform_Event.h"
#include "engine/platform/Platform_Window.h"

#include <vector>

namespace Engine {

// The window and its events as a runtime service. At the start of e_Frame_Stage::Input (hook order
// Input_Hook_Order, before any other input hook) it polls the platform: the frame's events are then
// in Get_Frame_Events() and each one was emitted through On_Event in order. A Quit event requests
// the runtime to quit. A frame's pointer moves are coalesced per pointer (Coalesce_Pointer_Moves).
class Platform final : public Service {
public:
    static constexpr int Input_Hook_Order = -1000;

    Platform(Runtime& runtime, Window_Options options);
    ~Platform() override;

    bool Is_Open() const { return Window.Is_Open(); }
    Platform_Window& Get_Window() { return Window; }
    const std::vector<Platform_Event>& Get_Frame_Events() const { return Frame_Events; }
    Signal<const Platform_Event&> On_Event;

    // Polls now (the Input hook calls this once per frame).
    void Pump();

private:
    Runtime& Owner;
    Platform_Window Window;
    std::vector<Platform_Event> Frame_Events;
    Runtime::Hook_Id Hook = 0;
};

// Opens the window and adds the Platform service; null with an error line when the window cannot open.
Platform* Install_Platform(Runtime& runtime, const Window_Options& options = {});

} // namespace Engine
