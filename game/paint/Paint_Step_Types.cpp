#include "game/paint/Paint_Step_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/paint/Centrifugal_Swipe_Effect.h"
#include "game/paint/Directional_Swipe_Effect.h"
#include "game/paint/Regular_Paint.h"
#include "game/paint/Stencil.h"
#include "game/paint/Stencil_Paint.h"

namespace Frosting {

// Paint_Effect is abstract: only the steps are named in content, by the class names analytics reports.
void Register_Paint_Step_Types(Engine::Type_Registry& types) {
    types.Register<Regular_Paint>("Regular_Paint");
    types.Register<Centrifugal_Swipe_Effect>("Centrifugal_Swipe_Effect");
    types.Register<Directional_Swipe_Effect>("Directional_Swipe_Effect");
    types.Register<Stencil_Paint>("Stencil_Paint");
    types.Register<Stencil>("Stencil");
}

} // namespace Frosting
