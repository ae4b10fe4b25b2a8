#pragma once

namespace Engine {
class Type_Registry;
}

namespace Frosting {
// Registers this folder's component classes for content files, with the main scene's creation order.
void Register_App_Types(Engine::Type_Registry& types);
} // namespace Frosting
