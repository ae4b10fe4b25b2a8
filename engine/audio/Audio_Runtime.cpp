#include "engine/audio/Audio_Runtime.h"

#include <climits>

#include "engine/audio/Audio_Source.h"
#include "engine/core/Runtime.h"

namespace Engine {

Audio_Service& Install_Audio(Runtime& runtime, std::filesystem::path clip_directory,
                                 Audio_Options options) {
    Audio_Service& service = runtime.Add_Service<Audio_Service>(std::move(clip_directory), options);
    // First in the physics and input stages, so whatever plays in this frame is stamped with its time.
    // The runtime drops its hooks before its services, so the capture never dangles.
    auto tick = [&service, &runtime] { service.Update(runtime.Get_Time().Real_Time); };
    runtime.Add_Hook(e_Frame_Stage::Physics_Step, tick, INT_MIN);
    runtime.Add_Hook(e_Frame_Stage::Input, tick, INT_MIN);
    if (!runtime.Get_Types().Find("Audio_Source")) runtime.Get_Types().Register<Audio_Source>("Audio_Source");
    return service;
}

} // namespace Engine
