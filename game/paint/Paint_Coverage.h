#pragma once
#include "engine/render/Channel_Image.h"
#include "engine/render/Cpu_Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Frosting {

// The coverage measure behind a painting step's completion, over read-backs of its paint layer. Both
// measures sum over the first reduced level (each texel a 2x2 block of the layer; a one-texel picture is
// its own), texels in index order, channels as values from 0 to 1, in 32-bit floats.
//
// Guided: the paint's alpha over the guide texels whose alpha is above Counted_Guide_Alpha, divided by
// the guide's alpha over all texels, so a faint guide texel lowers the reachable ratio. Guide texel i is
// paired with paint texel i (the layers are of one size). A guide with no alpha at all gives no number
// (NaN): such a step cannot complete.
// Unguided: the paint's red (alpha when colourful) over all texels, divided by three quarters of the
// texel count, so the ratio reaches 1 at three quarters covered and can pass it.
class Paint_Coverage {
public:
    static constexpr float Counted_Guide_Alpha = 0.15f;
    static constexpr float Full_Unguided_Share = 0.75f;

    // The guide's share of the guided measure, which lasts as long as the guide picture: its alpha summed
    // over every texel, and which texels count (one mask per run of 16 texels of its first reduced level).
    struct Guide_Sums {
        Engine::Cpu_Image Guide; // the picture summed (shares its texels)
        std::size_t Texels = 0;
        float Total = 0.0f;
        std::vector<std::uint16_t> Counted;
    };
    static Guide_Sums Sum_Guide(const Engine::Cpu_Image& guide);

    // The paint's channel a measure sums: alpha when guided or colourful, else red.
    static int Measured_Channel(bool guided, bool colorful) { return guided || colorful ? 3 : 0; }

    // 0 for an empty paint picture.
    static float Guided(const Engine::Cpu_Image& paint, const Engine::Cpu_Image& guide);
    static float Guided(const Engine::Cpu_Image& paint, const Guide_Sums& guide);
    static float Unguided(const Engine::Cpu_Image& paint, bool colorful);
    // The same over the measured channel of the first reduced level alone (Measured_Channel), read as
    // such: bit for bit the numbers of the whole picture.
    static float Guided(const Engine::Channel_Image& paint, const Guide_Sums& guide);
    static float Unguided(const Engine::Channel_Image& paint);
};

} // namespace Frosting
