/*
 * Extracts one channel of an RGBA level into bytes laid four to a texel of a narrower picture. Of
 * checks its input, gathers the bytes row by row, with SSE2 where it is available, and passes the
 * result to the constructor, which keeps it only if its size fits.
 */
#include "engine/render/Channel_Image.h"

#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

Channel_Image::Channel_Image(int width, int height, Cpu_Image packed) {
    // On a mismatch the members keep their defaults, so the image is empty with size 0 by 0.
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
    // Zero filled so that the padding is defined: a width of 5 gives 2 packed texels, a stride of
    // 8 and 3 bytes of 0 after each row.
    std::vector<std::uint8_t> bytes(stride * static_cast<std::size_t>(level.Height), 0);
    for (int y = 0; y < level.Height; ++y) {
        const std::uint8_t* in = level.Texels.data() + static_cast<std::size_t>(y) * level.Width * 4;
        std::uint8_t* out = bytes.data() + stride * static_cast<std::size_t>(y);
        int x = 0;
#if defined(__SSE2__)
        // Sixteen texels a step: the channel moved to the low byte of each word, the words packed to bytes.
        const __m128i shift = _mm_cvtsi32_si128(8 * channel);
        const __m128i low = _mm_set1_epi32(0xff);
        const auto word = [&](int at) {
            const __m128i texels =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + static_cast<std::size_t>(at) * 4));
            return _mm_and_si128(_mm_srl_epi32(texels, shift), low);
        };
        // Each word holds 0 to 255 after the mask, so neither saturating pack changes a value.
        // What is left of the row, up to 15 texels, goes to the plain loop below.
        for (; x + 16 <= level.Width; x += 16) {
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(word(x), word(x + 4)),
                                                    _mm_packs_epi32(word(x + 8), word(x + 12)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
        }
#endif
        for (; x < level.Width; ++x)
            out[x] = in[static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(channel)];
    }
    return Channel_Image(level.Width, level.Height,
                         Cpu_Image(packed_width, level.Height, std::move(bytes), 1));
}

} // namespace Engine
