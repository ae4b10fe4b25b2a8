#include "engine/core/Persistent_Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

void Persist_Files() {
#ifdef __EMSCRIPTEN__
    // The page's start-up script mounts the data folder and defines the copy (engine/platform/web).
    EM_ASM({
        if (Module['Frosting_Persist']) Module['Frosting_Persist']();
    });
#endif
}

} // namespace Engine
