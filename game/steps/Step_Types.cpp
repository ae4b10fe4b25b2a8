#include "game/steps/Step_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/steps/Drop_Small_Items.h"

namespace Frosting {

// The object steps register here as they land, one line each, like the painting steps in paint/.
void Register_Step_Types(Engine::Type_Registry& types) {
    types.Register<Drop_Small_Items>("Drop_Small_Items");
}

} // namespace Frosting
