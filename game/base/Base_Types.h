#pragma once

namespace Engine {
class Type_Registry;
}

namespace Frosting {
// Registers this folder's component classes for content files.
void Register_Base_Types(Engine::Type_Registry& types);
} // namespace Frosting
