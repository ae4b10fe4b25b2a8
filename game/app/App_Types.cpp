/*
 * Fills the given registry with the app's component types, pairing each class with a name string
 * equal to its own.
 */
#include "game/app/App_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/app/Free_Decorating.h"
#include "game/app/Free_Mode_Section.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Section.h"
#include "game/app/Home_Section.h"
#include "game/app/Level_Complete_Section.h"
#include "game/app/Loader_Section.h"
#include "game/app/Main_Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Creation_Order.h"

namespace Frosting {

void Register_App_Types(Engine::Type_Registry& types) {
    // Content files refer to types by these strings, so a renamed class has to keep its string or
    // the content must change with it. These two also pass an explicit creation order.
    types.Register<Main_Game_Control>("Main_Game_Control", Creation_Order::Main_Game_Control);
    types.Register<Game_Control>("Game_Control", Creation_Order::Game_Control);
    types.Register<Section_Control>("Section_Control");
    types.Register<Loader_Section>("Loader_Section");
    types.Register<Home_Section>("Home_Section");
    types.Register<Game_Section>("Game_Section");
    types.Register<Level_Complete_Section>("Level_Complete_Section");
    types.Register<Free_Mode_Section>("Free_Mode_Section");
    types.Register<Free_Decorating>("Free_Decorating");
}

} // namespace Frosting
