#pragma once

namespace Engine {

class Runtime;

// Registers "Particle_System" with the runtime's type registry, once.
void Register_Particle_Types(Runtime& runtime);

} // namespace Engine
