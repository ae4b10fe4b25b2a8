#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Frosting {

// The two tutorial hints: swipe freely (painting steps, balloon controls) and drag and drop.
class Tutorial_Elements : public Engine::Component {
public:
    Engine::Ref<Engine::Scene_Object> Swipe_Freely;
    Engine::Ref<Engine::Scene_Object> Drag_Drop;

    static void Declare_Fields(Engine::Field_Table<Tutorial_Elements>& table);

    void Show_Swipe_Freely();
    void Hide_Swipe_Freely();
    void Show_Drag_Drop();
    void Hide_Drag_Drop();
};

} // namespace Frosting
