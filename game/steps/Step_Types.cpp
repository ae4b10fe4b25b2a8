#include "game/steps/Step_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/steps/Choco_Balloon.h"
#include "game/steps/Drag_Drop_Holder.h"
#include "game/steps/Drag_Drop_Item.h"
#include "game/steps/Drop_Small_Items.h"

namespace Frosting {

// The steps are named in content by the class names analytics reports.
void Register_Step_Types(Engine::Type_Registry& types) {
    types.Register<Drag_Drop_Item>("Drag_Drop_Item");
    types.Register<Drag_Drop_Holder>("Drag_Drop_Holder");
    types.Register<Choco_Balloon>("Choco_Balloon");
    types.Register<Drop_Small_Items>("Drop_Small_Items");
}

} // namespace Frosting
