#include "game/ui/Touchable.h"

namespace Frosting {

// No fields of its own: only what every graphic has (tint, raycast target).
void Touchable::Declare_Fields(Engine::Field_Table<Touchable>& table) { Engine::Ui_Graphic::Declare_Graphic_Fields(table); }

} // namespace Frosting
