/*
 * Enters the service components in the engine's type registry, each under a string equal to its
 * class name. A component that is not listed here is not registered by this function.
 */
#include "game/services/Services_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/services/Analytics_Control.h"
#include "game/services/Audio_Control.h"
#include "game/services/Monetization_Control.h"
#include "game/services/Object_Rotator.h"
#include "game/services/Player_Settings.h"

namespace Frosting {

void Register_Services_Types(Engine::Type_Registry& types) {
    types.Register<Object_Rotator>("Object_Rotator");
    types.Register<Audio_Control>("Audio_Control");
    types.Register<Analytics_Control>("Analytics_Control");
    types.Register<Monetization_Control>("Monetization_Control");
    types.Register<Player_Settings>("Player_Settings");
}

} // namespace Frosting
