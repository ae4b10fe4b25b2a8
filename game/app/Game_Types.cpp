/*
 * Calls the registration function of each game folder in turn on the one registry passed in, so a
 * folder's component classes become available to content files only once its function is called
 * here.
 */
#include "game/app/Game_Types.h"

#include "game/app/App_Types.h"
#include "game/base/Base_Types.h"
#include "game/paint/Paint_Step_Types.h"
#include "game/paint/Paint_Types.h"
#include "game/play/Play_Types.h"
#include "game/services/Services_Types.h"
#include "game/steps/Step_Types.h"
#include "game/ui/Ui_Types.h"

namespace Frosting {

void Register_Game_Types(Engine::Type_Registry& types) {
    Register_Base_Types(types);
    Register_App_Types(types);
    Register_Play_Types(types);
    Register_Services_Types(types);
    Register_Ui_Types(types);
    Register_Paint_Types(types);
    Register_Paint_Step_Types(types);
    Register_Step_Types(types);
}

} // namespace Frosting
