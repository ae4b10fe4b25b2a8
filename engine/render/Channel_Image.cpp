#include "engine/render/Channel_Image.h"

#include <utility>
#include <vector>

namespace Engine {

Channel_Image::Channel_Image(int width, int height, Cpu_Image packed) {
    if (width <= 0 || height <= 0 || packed.Get_Width() != Packed_Width(width) ||
        packed.Get_Height() != height)
        return;
    Packed = std::move(packed);
    Width = width;
    Height = height;
}

Channel_Image Channel_Image::Of(const Image_Level& level, int channel) {
    if (level.Width <= 0 || level.Height <= 0 || channel < 0 || channel > 3) return {};
    const int packed_width = Packed_Width(level.Width);
    const std::size_t stride = static_cast<std::size_t>(packed_width) * 4;
    std::vector<std::uint8_t> bytes(stride * static_cast<std::size_t>(level.Height), 0);
    for (int y = 0; y < level.Height; ++y) {
        const std::uint8_t* in = level.Texels.data() + static_cast<std::size_t>(y) * level.Width * 4;
        std::uint8_t* out = bytes.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < level.Width; ++x)
            out[x] = in[static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(channel)];
    }
    return Channel_Image(level.Width, level.Height,
                         Cpu_Image(packed_width, level.Height, std::move(bytes), 1));
}

} // namespace Engine
