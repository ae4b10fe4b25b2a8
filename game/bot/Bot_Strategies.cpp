/*
 * Fills the strategy registry with one factory per step type name. The driver asks the registry
 * for the current step's name and gets a newly built strategy, so what a bot remembers about one
 * step doesn't carry over to the next. A name that isn't listed here yields null.
 */
#include "game/bot/Bot_Strategies.h"

#include "game/bot/Bot_Strategy.h"
#include "game/bot/Centrifugal_Swipe_Bot.h"
#include "game/bot/Choco_Balloon_Bot.h"
#include "game/bot/Directional_Swipe_Bot.h"
#include "game/bot/Drag_Drop_Item_Bot.h"
#include "game/bot/Drop_Small_Items_Bot.h"
#include "game/bot/Regular_Paint_Bot.h"
#include "game/bot/Stencil_Paint_Bot.h"

#include <memory>

namespace Frosting {
namespace {

template <class S> std::unique_ptr<Bot_Strategy> Make() {
    // S must derive from Bot_Strategy and need no constructor arguments, or this doesn't compile.
    return std::make_unique<S>();
}

} // namespace

// The key is the step's registered type name (Level_Section::Get_Section_Name).
void Register_Bot_Strategies() {
    Bot_Strategy_Registry::Register("Regular_Paint", Make<Regular_Paint_Bot>);
    Bot_Strategy_Registry::Register("Drag_Drop_Item", Make<Drag_Drop_Item_Bot>);
    Bot_Strategy_Registry::Register("Choco_Balloon", Make<Choco_Balloon_Bot>);
    Bot_Strategy_Registry::Register("Drop_Small_Items", Make<Drop_Small_Items_Bot>);
    Bot_Strategy_Registry::Register("Stencil_Paint", Make<Stencil_Paint_Bot>);
    // This key differs from the class name, and the string is what must match.
    Bot_Strategy_Registry::Register("Centrifugal_Swipe_Effect", Make<Centrifugal_Swipe_Bot>);
    Bot_Strategy_Registry::Register("Directional_Swipe_Effect", Make<Directional_Swipe_Bot>);
}

} // namespace Frosting
