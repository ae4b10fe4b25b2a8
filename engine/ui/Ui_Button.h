#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Signal.h"
#include "engine/ui/Pointer_Data.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

// A button: Clicked is emitted when a pointer goes down on the button and is released over it (the
// top-most raycast target under the release belongs to this button's object or its children). Only
// the first pointer of a press counts. With Press_Scale other than 1 the object's node is scaled by it
// while pressed and given back its scale on release or when the button is disabled.
class Ui_Button : public Component, public Pointer_Down_Handler, public Pointer_Up_Handler {
public:
    bool Interactable = true;
    float Press_Scale = 1.0f;
    Signal<> Clicked;

    static void Declare_Fields(Field_Table<Ui_Button>& table);

    bool Is_Pressed() const { return Pressed; }

    void On_Pointer_Down(const Pointer_Data& data) override;
    void On_Pointer_Up(const Pointer_Data& data) override;

protected:
    void On_Disable() override;

private:
    void Release_Press();

    bool Pressed = false;
    std::int64_t Pressed_Pointer = 0;
    bool Scaled = false;
    glm::vec3 Rest_Scale{1.0f};
};

} // namespace Engine
