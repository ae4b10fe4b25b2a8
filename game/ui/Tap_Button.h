#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Pointer_Data.h"
#include "game/ui/Ui_Event.h"

namespace Frosting {

// A UI element that acts on the press itself, not on release, whatever the pointer does afterwards.
class Tap_Button : public Engine::Component, public Engine::Pointer_Down_Handler {
public:
    Ui_Event Button_Event;

    static void Declare_Fields(Engine::Field_Table<Tap_Button>& table);

    void On_Pointer_Down(const Engine::Pointer_Data& data) override;
};

} // namespace Frosting
