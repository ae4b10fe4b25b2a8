#pragma once

namespace Frosting {

// Registers the bot's strategy for every step kind it knows, one line each (Bot_Strategies.cpp).
// Registering again replaces the same entries.
void Register_Bot_Strategies();

} // namespace Frosting
