/*
 * Turns a sample buffer into a WAV file in one pass: the sizes are worked out from the sample
 * count first, so the header never has to be patched afterwards.
 */
#include "tools/clipgen/Wav_File.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace Engine::Clipgen {

namespace {

// WAV is little-endian whatever the host is, so every field is written byte by byte.
void Put_U16(std::ofstream& out, std::uint16_t v) {
    const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put_U32(std::ofstream& out, std::uint32_t v) {
    Put_U16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put_U16(out, static_cast<std::uint16_t>(v >> 16));
}

void Put_Tag(std::ofstream& out, std::string_view tag) {
    out.write(tag.data(), 4);
}

} // namespace

bool Write_Wav(const std::filesystem::path& file, const Samples& x) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    constexpr std::uint16_t channels = 1, bits = 16, block = channels * bits / 8;
    const auto data_bytes = static_cast<std::uint32_t>(x.size() * block);
    Put_Tag(out, "RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. One second gives 36 + 88200 = 88236.
    Put_U32(out, 36 + data_bytes);
    Put_Tag(out, "WAVE");
    Put_Tag(out, "fmt ");
    Put_U32(out, 16);
    Put_U16(out, 1); // PCM
    Put_U16(out, channels);
    Put_U32(out, Sample_Rate);
    Put_U32(out, Sample_Rate * block);
    Put_U16(out, block);
    Put_U16(out, bits);
    Put_Tag(out, "data");
    Put_U32(out, data_bytes);
    for (double v : x) {
        const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
        // Going through int16_t keeps the two's complement bits: -1.0 becomes -32767, stored as
        // 0x8001.
        Put_U16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
    }
    // Flushing brings out buffered write errors before the result is read; an earlier failure also
    // still shows.
    return static_cast<bool>(out.flush());
}

} // namespace Engine::Clipgen
