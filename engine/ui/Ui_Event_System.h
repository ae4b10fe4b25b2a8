#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform_Event.h"
#include "engine/ui/Pointer_Data.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Scene_Object;
class Ui_System;

// Routes pointer events to the UI's handlers, in e_Frame_Stage::Input after the platform has polled.
//
// A press goes to the top-most raycast target under it (Ui_System's draw order); from that object up
// through its ancestors the nearest object with an active, enabled Pointer_Down_Handler receives the
// down, and the nearest with a Pointer_Up_Handler and with a Drag_Handler become the press's up and drag
// targets. A raycast target without handlers blocks: the event stops there and reaches nothing under
// it. The release of a press goes to its up target wherever the pointer is; drag events go to its drag
// target even after the pointer leaves it.
//
// Drag threshold: drag events begin when the pointer is at least Drag_Threshold pixels from where it
// went down (0: at the first movement). The move that crosses the threshold sends On_Begin_Drag and
// then On_Drag; every drag's Delta is the movement since the pointer's previous event, so the movement
// made below the threshold is not reported as drag (a drag follows the finger from where it is, with no
// jump). A release after dragging sends On_Pointer_Up and then On_End_Drag.
//
// Pointers are independent: with two fingers down, each one's events pass on in the order they came.
class Ui_Event_System final : public Service {
public:
    static constexpr int Input_Hook_Order = 0; // after Platform::Input_Hook_Order
    static constexpr float Default_Drag_Threshold = 10.0f;

    explicit Ui_Event_System(Ui_System& ui);

    float Drag_Threshold = Default_Drag_Threshold; // pixels

    // Handles one event now. Pointer events are routed; Window_Resized gives the UI its new size;
    // anything else is ignored. A second down of a pointer that is already down first releases it.
    void Handle(const Platform_Event& event);
    // Keeps the event for the next Process_Frame (tests and scripted input).
    void Queue(const Platform_Event& event) { Queued.push_back(event); }
    // The Input stage: the window's drawable size and this frame's platform events (when the runtime has
    // a Platform service), then the queued events, in order, their pointer moves coalesced per pointer
    // (Coalesce_Pointer_Moves): a drag handler hears one drag per pointer between presses and releases.
    void Process_Frame();

    bool Is_Pressed(std::int64_t pointer_id) const;
    std::size_t Get_Pressed_Count() const { return Presses.size(); }

private:
    struct Press {
        Pointer_Data Data;
        Ref<Scene_Object> Up_Target;
        Ref<Scene_Object> Drag_Target;
    };

    void Pointer_Down(const Platform_Event& event);
    void Pointer_Move(const Platform_Event& event);
    void Pointer_Up(std::int64_t pointer_id, glm::vec2 position);
    Press* Find(std::int64_t pointer_id);
    Scene_Object* Hit(glm::vec2 position) const;

    Ui_System& Ui;
    std::vector<Press> Presses;
    std::vector<Platform_Event> Queued;
};

} // namespace Engine
