/*
 * Puts the play components into the engine's type registry, each under a string equal to its class
 * name. It is one function that keeps no state, and a new concrete component here needs its own
 * line in it.
 */
#include "game/play/Play_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/base/Creation_Order.h"
#include "game/play/Event_Target.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/play/Turntable.h"

namespace Frosting {

// Level_Section is abstract: its step kinds register themselves in their own folders.
void Register_Play_Types(Engine::Type_Registry& types) {
    types.Register<Event_Target>("Event_Target");
    // The only type here that also passes a creation order; the value is defined in
    // Creation_Order.h.
    types.Register<Input_Control>("Input_Control", Creation_Order::Input_Control);
    types.Register<Screen_Touch>("Screen_Touch");
    types.Register<Level_Control>("Level_Control");
    types.Register<Player_Control>("Player_Control");
    types.Register<Game_Elements>("Game_Elements");
    types.Register<Plate_Control>("Plate_Control");
    types.Register<Turntable>("Turntable");
}

} // namespace Frosting
