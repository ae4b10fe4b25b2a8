#pragma once

namespace Engine {
class Type_Registry;
}

namespace Frosting {
// Registers the object steps (and their helper components) for content files.
void Register_Step_Types(Engine::Type_Registry& types);
} // namespace Frosting
