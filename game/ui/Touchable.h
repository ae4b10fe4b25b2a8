#pragma once
#include "engine/ui/Ui_Text.h"

namespace Frosting {

// A text graphic with nothing of its own: left with empty text it draws nothing but still receives
// pointer events, which makes it an invisible touch surface.
class Touchable : public Engine::Ui_Text {
public:
    static void Declare_Fields(Engine::Field_Table<Touchable>& table);
};

} // namespace Frosting
