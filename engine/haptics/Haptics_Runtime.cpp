#include "engine/haptics/Haptics_Runtime.h"

#include <climits>

#include "engine/core/Runtime.h"

namespace Engine {

Haptics_Service& Install_Haptics(Runtime& runtime, Haptics_Options options) {
    Haptics_Service& service = runtime.Add_Service<Haptics_Service>(options);
    // The runtime drops its hooks before its services, so the capture never dangles.
    runtime.Add_Hook(
        e_Frame_Stage::Input, [&service, &runtime] { service.Update(runtime.Get_Time().Real_Time); },
        INT_MIN);
    return service;
}

} // namespace Engine
