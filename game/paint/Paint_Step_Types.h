#pragma once

namespace Engine {
class Type_Registry;
}

namespace Frosting {
// Registers the painting steps for content files (the painting core's own types are Register_Paint_Types).
void Register_Paint_Step_Types(Engine::Type_Registry& types);
} // namespace Frosting
