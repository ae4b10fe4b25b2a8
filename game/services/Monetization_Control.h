#pragma once
#include "engine/core/Component.h"

namespace Frosting {

// The registry's place for in-app offers and ads; the game has none, so it does nothing.
class Monetization_Control : public Engine::Component {};

} // namespace Frosting
