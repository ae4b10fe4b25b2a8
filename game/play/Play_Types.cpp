#include "game/play/Play_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/play/Event_Target.h"

namespace Frosting {

void Register_Play_Types(Engine::Type_Registry& types) { types.Register<Event_Target>("Event_Target"); }

} // namespace Frosting
