#pragma once
#include <filesystem>

#include "engine/audio/Audio_Service.h"

namespace Engine {

class Runtime;

// Adds an Audio_Service to the runtime, keeps its clock on the runtime's unscaled time (sounds play
// in real time), and registers the "Audio_Source" component type for content files.
Audio_Service& Install_Audio(Runtime& runtime, std::filesystem::path clip_directory,
                                 Audio_Options options = {});

} // namespace Engine
