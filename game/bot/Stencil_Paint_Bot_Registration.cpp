/*
 * Registers a factory under the name "Stencil_Paint" that builds a fresh bot per call.
 */
#include "game/bot/Stencil_Paint_Bot.h"

#include <memory>

namespace Frosting {

void Register_Stencil_Paint_Bot() {
    Bot_Strategy_Registry::Register("Stencil_Paint", [] { return std::make_unique<Stencil_Paint_Bot>(); });
}

} // namespace Frosting
