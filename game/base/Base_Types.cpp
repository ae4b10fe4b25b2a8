/*
 * Ties the type name "Settings" in content files to the Settings component class.
 */
#include "game/base/Base_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/base/Settings.h"

namespace Frosting {

void Register_Base_Types(Engine::Type_Registry& types) {
    types.Register<Settings>("Settings");
}

} // namespace Frosting
