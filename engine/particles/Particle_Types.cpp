/*
 * Looks the name up before registering, so a second call for the same runtime changes nothing.
 */
#include "engine/particles/Particle_Types.h"

#include "engine/core/Runtime.h"
#include "engine/particles/Particle_System.h"

namespace Engine {

void Register_Particle_Types(Runtime& runtime) {
    if (!runtime.Get_Types().Find("Particle_System"))
        runtime.Get_Types().Register<Particle_System>("Particle_System");
}

} // namespace Engine
