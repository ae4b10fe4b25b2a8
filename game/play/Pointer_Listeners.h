#pragma once
#include <glm/vec2.hpp>

namespace Frosting {

// Receivers of the touch pipeline's three events (see Input_Control). Positions and movements are in
// window pixels, origin bottom-left, x right, y up; Input_Control::To_Scene_Units converts them.

class Pointer_Down_Listener {
public:
    virtual ~Pointer_Down_Listener() = default;
    virtual void On_Pointer_Down(glm::vec2 pos) = 0; // where the pointer went down
};

class Pointer_Up_Listener {
public:
    virtual ~Pointer_Up_Listener() = default;
    virtual void On_Pointer_Up(glm::vec2 pos) = 0; // where the pointer was released
};

class Drag_Listener {
public:
    virtual ~Drag_Listener() = default;
    virtual void On_Drag(glm::vec2 delta) = 0; // the movement since the pointer's previous event
};

} // namespace Frosting
