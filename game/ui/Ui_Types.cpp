/*
 * Makes the UI component classes known to the engine's type registry, each under a string equal to
 * its class name. Helpers that are not components, such as Ui_Event and Photo_Library, have no
 * entry.
 */
#include "game/ui/Ui_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Coin_Counter.h"
#include "game/ui/Free_Mode_Button.h"
#include "game/ui/Free_Mode_Screen.h"
#include "game/ui/Gallery_Thumbnail.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Pause_Screen.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Photo_Gallery.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Settings_Panel.h"
#include "game/ui/Tap_Button.h"
#include "game/ui/Touchable.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

// A new component needs its header included above and a line here. The names are separate literals
// that the compiler does not compare with the classes: renaming a class leaves its registered name
// as it was, and a mistyped string still compiles. Change a string only together with whatever
// refers to the type by that name.
void Register_Ui_Types(Engine::Type_Registry& types) {
    types.Register<UI_Control>("UI_Control");
    types.Register<Message_Toast>("Message_Toast");
    types.Register<Loading_Screen>("Loading_Screen");
    types.Register<Home_Screen>("Home_Screen");
    types.Register<Game_Screen>("Game_Screen");
    types.Register<Level_Completed_Screen>("Level_Completed_Screen");
    types.Register<Pause_Screen>("Pause_Screen");
    types.Register<Photo_Booth>("Photo_Booth");
    types.Register<Settings_Panel>("Settings_Panel");
    types.Register<Photo_Gallery>("Photo_Gallery");
    types.Register<Gallery_Thumbnail>("Gallery_Thumbnail");
    types.Register<Progress_Bar>("Progress_Bar");
    types.Register<Tutorial_Elements>("Tutorial_Elements");
    types.Register<Tap_Button>("Tap_Button");
    types.Register<Touchable>("Touchable");
    types.Register<Camera_Control>("Camera_Control");
    types.Register<Coin_Counter>("Coin_Counter");
    types.Register<Free_Mode_Screen>("Free_Mode_Screen");
    types.Register<Free_Mode_Button>("Free_Mode_Button");
}

} // namespace Frosting
