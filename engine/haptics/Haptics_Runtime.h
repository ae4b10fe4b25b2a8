#pragma once
#include "engine/haptics/Haptics_Service.h"

namespace Engine {

class Runtime;

// Adds a Haptics_Service to the runtime and steps it every frame on the runtime's unscaled time, at
// the start of the input stage (before anything of this frame asks for a pulse).
Haptics_Service& Install_Haptics(Runtime& runtime, Haptics_Options options = {});

} // namespace Engine
