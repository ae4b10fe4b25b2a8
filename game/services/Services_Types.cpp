#include "game/services/Services_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/services/Object_Rotator.h"

namespace Frosting {

void Register_Services_Types(Engine::Type_Registry& types) { types.Register<Object_Rotator>("Object_Rotator"); }

} // namespace Frosting
