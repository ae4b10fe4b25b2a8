#pragma once
#include <filesystem>

#include "tools/clipgen/Synth.h"

namespace Engine::Clipgen {

// Writes x (clamped to [-1, 1]) as a 16-bit mono PCM WAV file at Sample_Rate. Returns false when the
// file cannot be written.
bool Write_Wav(const std::filesystem::path& file, const Samples& x);

} // namespace Engine::Clipgen
