#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <cstdint>

namespace Frosting {

// What a button of the free decorating screen asks for.
enum class e_Free_Action { Tool, Color, Turn, Spin, Tilt, Sprinkles, Topping, Clear, Photo, Home };

// One button of the free decorating screen: its action, the tool's index (Tool) or the colour (Color)
// it stands for, and the mark shown while it is the chosen one. Its press goes to the screen it is on.
class Free_Mode_Button : public Engine::Component {
public:
    e_Free_Action Action = e_Free_Action::Tool;
    std::int32_t Index = 0;
    Engine::Color Color{1.0f};
    Engine::Ref<Engine::Scene_Object> Selected_Mark; // optional

    static void Declare_Fields(Engine::Field_Table<Free_Mode_Button>& table);

    void Clicked();
    void Set_Selected(bool selected);
};

} // namespace Frosting
