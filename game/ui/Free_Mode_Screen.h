#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/ui/Free_Mode_Button.h"

#include <functional>

namespace Frosting {

// The free decorating screen: a bar of Free_Mode_Buttons (tools, palette, plate, effects, clear, photo,
// home) around the cake. Every press goes to the handler given to Show, which decides what it means;
// the screen only shows which tool and colour are chosen.
class Free_Mode_Screen : public Engine::Component {
public:
    using Action_Handler = std::function<void(const Free_Mode_Button&)>;

    static void Declare_Fields(Engine::Field_Table<Free_Mode_Screen>&) {}

    void Show(Action_Handler handler);
    void Hide();
    // A button's press: the handler, if the screen is shown.
    void Button_Clicked(const Free_Mode_Button& button);
    // Marks the button of action whose index (Tool) or colour (Color) is chosen, and unmarks the others.
    void Mark_Chosen_Tool(int index);
    void Mark_Chosen_Color(const Engine::Color& color);
    void Mark_Turning(bool turning);

private:
    Action_Handler Handler;
};

} // namespace Frosting
