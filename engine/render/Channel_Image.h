#pragma once
#include "engine/render/Cpu_Image.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// One channel of one level of a picture read back: a byte per texel, rows from the bottom, each row from
// the left. The bytes sit four texels to an RGBA texel of a packed picture ((width + 3) / 4 texels a row,
// the last one's unused bytes 0), which is what the GPU's packing pass writes and reads back in a quarter
// of the bytes of the whole level. Copies share the bytes: an image is read-only once built.
class Channel_Image {
public:
    Channel_Image() = default;
    // Takes a packed picture of (width + 3) / 4 by height texels; empty when the sizes do not agree.
    Channel_Image(int width, int height, Cpu_Image packed);
    // The channel (0 red .. 3 alpha) of one level of an RGBA picture, packed on the CPU.
    static Channel_Image Of(const Image_Level& level, int channel);
    // The packed picture's size for a level of width by height texels.
    static int Packed_Width(int width) { return (width + 3) / 4; }

    int Get_Width() const { return Width; }
    int Get_Height() const { return Height; }
    bool Is_Empty() const { return Packed.Is_Empty(); }
    // Bytes from one row's first texel to the next's (at least the width).
    std::size_t Get_Stride() const { return static_cast<std::size_t>(Packed_Width(Width)) * 4; }
    const std::uint8_t* Get_Row(int y) const {
        return Packed.Get_Level(0).Texels.data() + Get_Stride() * static_cast<std::size_t>(y);
    }
    std::uint8_t Get(int x, int y) const { return Get_Row(y)[x]; }

    // Whether the two are copies of one image.
    bool Shares_Texels(const Channel_Image& other) const { return Packed.Shares_Texels(other.Packed); }
    const Cpu_Image& Get_Packed() const { return Packed; }

private:
    Cpu_Image Packed;
    int Width = 0;
    int Height = 0;
};

} // namespace Engine
