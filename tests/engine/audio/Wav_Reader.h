/*
 * Loads the whole file into memory, checks for the fixed 44-byte header layout and converts the
 * 16-bit little-endian samples to doubles. Failure leaves Ok false and a reason in Error, so
 * callers look at Ok first. Format, channel count, rates and bit depth are copied as found and not
 * judged here.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Reads a canonical PCM WAV file by hand, so the tests check the header fields themselves rather than
// trusting a decoder that tolerates mistakes.
struct Wav_Contents {
    bool Ok = false;
    std::string Error;
    std::uint32_t Riff_Size = 0;
    std::uint16_t Format = 0;
    std::uint16_t Channels = 0;
    std::uint32_t Sample_Rate = 0;
    std::uint32_t Byte_Rate = 0;
    std::uint16_t Block_Align = 0;
    std::uint16_t Bits = 0;
    std::uint32_t Data_Size = 0;
    std::size_t File_Size = 0;
    std::vector<double> Samples; // -1..1
};

inline Wav_Contents Read_Wav(const std::filesystem::path& file) {
    Wav_Contents wav;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    wav.File_Size = bytes.size();
    // These readers do no bounds check, so they may run only after the size test below. The low
    // byte comes first: 0x44 0xAC gives 0xAC44, or 44100.
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    // A file that cannot be opened yields no bytes and ends here too.
    if (bytes.size() < 44) {
        wav.Error = "shorter than a WAV header";
        return wav;
    }
    if (tag(0) != "RIFF" || tag(8) != "WAVE" || tag(12) != "fmt " || u32(16) != 16 || tag(36) != "data") {
        wav.Error = "not a canonical RIFF/WAVE header";
        return wav;
    }
    wav.Riff_Size = u32(4);
    wav.Format = u16(20);
    wav.Channels = u16(22);
    wav.Sample_Rate = u32(24);
    wav.Byte_Rate = u32(28);
    wav.Block_Align = u16(32);
    wav.Bits = u16(34);
    wav.Data_Size = u32(40);
    // Widened before adding, so that a huge size in the header does not wrap in 32 bits.
    if (44 + static_cast<std::size_t>(wav.Data_Size) > bytes.size()) {
        wav.Error = "data chunk runs past the end of the file";
        return wav;
    }
    // Going through int16 restores the sign: 0x8000 becomes -1.0 and 0x7FFF just under 1. An odd
    // last byte is skipped.
    for (std::size_t at = 44; at + 1 < 44 + wav.Data_Size; at += 2)
        wav.Samples.push_back(static_cast<std::int16_t>(u16(at)) / 32768.0);
    wav.Ok = true;
    return wav;
}
