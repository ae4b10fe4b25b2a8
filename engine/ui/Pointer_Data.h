#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {

class Scene_Object;

// One pointer event as handlers see it. Positions in window pixels, origin bottom-left, x right, y up.
struct Pointer_Data {
    std::int64_t Pointer_Id = 0;
    glm::vec2 Position{0.0f};       // where the pointer is now
    glm::vec2 Delta{0.0f};          // movement since this pointer's previous event (drag events)
    glm::vec2 Press_Position{0.0f}; // where it went down
    bool Dragging = false;          // drag events have begun for this press
    // The top-most raycast target under Position when the event was sent (null: none). Set for down
    // and up events; buttons use it to tell whether a release is still on them.
    Scene_Object* Hit_Object = nullptr;
};

// Interfaces a component implements to receive pointer events from the Ui_Event_System. Every active
// and enabled component of the target object that implements the interface receives the event.
class Pointer_Down_Handler {
public:
    virtual ~Pointer_Down_Handler() = default;
    virtual void On_Pointer_Down(const Pointer_Data& data) = 0;
};

// Receives the release of a press that went to its object, wherever the pointer is released.
class Pointer_Up_Handler {
public:
    virtual ~Pointer_Up_Handler() = default;
    virtual void On_Pointer_Up(const Pointer_Data& data) = 0;
};

// Receives drag events of presses that began on its object, once the pointer has moved past the
// event system's drag threshold; they keep coming when the pointer leaves the object.
class Drag_Handler {
public:
    virtual ~Drag_Handler() = default;
    virtual void On_Begin_Drag(const Pointer_Data&) {}
    virtual void On_Drag(const Pointer_Data& data) = 0;
    virtual void On_End_Drag(const Pointer_Data&) {}
};

} // namespace Engine
