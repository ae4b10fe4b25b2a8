#include "game/ui/Touchable.h"

namespace Frosting {

// Nothing of its own: content sets it as it would any text (usually to leave the text empty).
void Touchable::Declare_Fields(Engine::Field_Table<Touchable>& table) {
    Engine::Ui_Graphic::Declare_Graphic_Fields(table);
    table.Add("Text", &Engine::Ui_Text::Text)
        .Add("Font", &Engine::Ui_Text::Font)
        .Add("Font_Size", &Engine::Ui_Text::Font_Size);
}

} // namespace Frosting
