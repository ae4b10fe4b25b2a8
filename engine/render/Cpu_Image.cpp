/*
 * Holds an RGBA8 picture with its chain of halved levels, and writes the full level as a PNG. The
 * constructors check the byte count, store level 0 and let Build_Levels derive each further level
 * from the one before. Copies share the chain through a shared_ptr, so the methods that would
 * alter it look at the use count first: Build_Levels detaches to a chain of its own, and
 * Take_Texels declines.
 */
#include "engine/render/Cpu_Image.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine {

glm::u8vec4 Image_Level::Get(int x, int y) const {
    // Coordinates outside the level read the nearest edge texel. The level must have at least one
    // texel, as clamp needs its lower bound not to exceed the upper one.
    x = std::clamp(x, 0, Width - 1);
    y = std::clamp(y, 0, Height - 1);
    const std::uint8_t* t = Texels.data() + (static_cast<std::size_t>(y) * Width + x) * 4;
    return {t[0], t[1], t[2], t[3]};
}

Color Image_Level::Get_Color(int x, int y) const {
    return Color(Get(x, y)) / 255.0f;
}

Cpu_Image::Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, bool build_levels)
    : Cpu_Image(width, height, std::move(texels), build_levels ? All_Levels : 1) {}

Cpu_Image::Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, int level_count) {
    // A size that is not positive, or a byte count that does not match it, leaves the image empty;
    // callers find out through Is_Empty, as nothing is logged or thrown.
    if (width <= 0 || height <= 0 || texels.size() != static_cast<std::size_t>(width) * height * 4) return;
    Levels = std::make_shared<std::vector<Image_Level>>();
    Levels->push_back(Image_Level{width, height, std::move(texels)});
    Build_Levels(level_count);
}

const std::vector<Image_Level>& Cpu_Image::Chain() const {
    // Gives an empty image a chain to refer to, so that Get_Level on it throws from at() instead
    // of following a null pointer.
    static const std::vector<Image_Level> none;
    return Levels ? *Levels : none;
}

Cpu_Image Cpu_Image::Get_Level_Image(int level) const {
    if (Is_Empty()) return Cpu_Image();
    const Image_Level& chosen = Get_Level(std::clamp(level, 0, Get_Level_Count() - 1));
    // Copies the texels, so the result shares nothing with this image and can be rebuilt on its
    // own.
    return Cpu_Image(chosen.Width, chosen.Height, chosen.Texels, 1);
}

std::vector<std::uint8_t> Cpu_Image::Take_Texels() {
    // Moving the texels out while a copy exists would empty that copy as well.
    if (Is_Empty() || Levels.use_count() != 1) return {};
    std::vector<std::uint8_t> texels = std::move(Levels->front().Texels);
    Levels.reset();
    return texels;
}

void Cpu_Image::Build_Levels(int level_count) {
    if (Is_Empty()) return;
    // Copies share the chain: a rebuild makes this image's own.
    if (Levels.use_count() > 1) Levels = std::make_shared<std::vector<Image_Level>>(1, Levels->front());
    std::vector<Image_Level>& levels = *Levels;
    // Level 0 stays whatever level_count says, so a count of 0 or less still leaves one level.
    levels.resize(1);
    while ((levels.back().Width > 1 || levels.back().Height > 1) &&
           static_cast<int>(levels.size()) < level_count) {
        // Refers into the vector that the push at the end of the loop may reallocate, so it must
        // not be used after that push.
        const Image_Level& src = levels.back();
        Image_Level dst;
        dst.Width = std::max(src.Width / 2, 1);
        dst.Height = std::max(src.Height / 2, 1);
        dst.Texels.resize(static_cast<std::size_t>(dst.Width) * dst.Height * 4);
        const std::size_t src_row = static_cast<std::size_t>(src.Width) * 4;
        // Blocks fully inside the source take the plain loop (which the compiler vectorises); a last
        // column or row past an odd edge reuses the edge texel.
        const int full_x = std::min(dst.Width, src.Width / 2);
        for (int y = 0; y < dst.Height; ++y) {
            // The clamps matter only for a source one row high, where both rows are row 0. With an
            // odd height of 5 the level has 2 rows, made from rows 0 to 3, and row 4 is left out.
            const int y0 = std::min(2 * y, src.Height - 1), y1 = std::min(2 * y + 1, src.Height - 1);
            const std::uint8_t* row0 = src.Texels.data() + src_row * static_cast<std::size_t>(y0);
            const std::uint8_t* row1 = src.Texels.data() + src_row * static_cast<std::size_t>(y1);
            std::uint8_t* out = dst.Texels.data() + static_cast<std::size_t>(y) * dst.Width * 4;
            int x = 0;
#if defined(__SSE2__)
            // Two output texels per step: 16-bit sums of the 2x2 blocks, then (sum + 2) >> 2.
            const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
            // Each load takes four source texels, which are two blocks side by side; x + 2 <=
            // full_x keeps it within the row.
            for (; x + 2 <= full_x; x += 2) {
                const __m128i a =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + 8 * static_cast<std::size_t>(x)));
                const __m128i b =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + 8 * static_cast<std::size_t>(x)));
                const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
                const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
                // Folds the upper texel's four channel sums onto the lower one's, so the low half
                // holds a whole block. The largest sum, 4 * 255 + 2 = 1022, fits the 16-bit lanes.
                const __m128i first = _mm_add_epi16(low, _mm_srli_si128(low, 8));
                const __m128i second = _mm_add_epi16(high, _mm_srli_si128(high, 8));
                const __m128i sums = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), two), 2);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * static_cast<std::size_t>(x)),
                                 _mm_packus_epi16(sums, zero));
            }
#endif
            for (; x < full_x; ++x) {
                // All four channels at once: even and odd bytes summed in 16-bit lanes.
                std::uint32_t t[4];
                std::memcpy(&t[0], row0 + 8 * static_cast<std::size_t>(x), 8);
                std::memcpy(&t[2], row1 + 8 * static_cast<std::size_t>(x), 8);
                constexpr std::uint32_t mask = 0x00ff00ffu;
                // Each lane sums four bytes plus 2 for rounding, at most 1022, so nothing carries
                // into the lane above. The bytes 10, 20, 30 and 41 make 103, and 103 >> 2 is 25.
                const std::uint32_t even =
                    (t[0] & mask) + (t[1] & mask) + (t[2] & mask) + (t[3] & mask) + 0x00020002u;
                const std::uint32_t odd = ((t[0] >> 8) & mask) + ((t[1] >> 8) & mask) + ((t[2] >> 8) & mask) +
                                          ((t[3] >> 8) & mask) + 0x00020002u;
                // The shift drops the upper lane's two lowest bits into the top of the lower lane;
                // the mask removes them.
                const std::uint32_t average = ((even >> 2) & mask) | (((odd >> 2) & mask) << 8);
                std::memcpy(out + 4 * static_cast<std::size_t>(x), &average, 4);
            }
            // Runs only for a source one texel wide, where full_x is 0: both columns are then
            // column 0, and the average is taken down the rows alone.
            for (x = full_x; x < dst.Width; ++x) {
                const std::size_t x0 = static_cast<std::size_t>(std::min(2 * x, src.Width - 1)) * 4;
                const std::size_t x1 = static_cast<std::size_t>(std::min(2 * x + 1, src.Width - 1)) * 4;
                for (std::size_t c = 0; c < 4; ++c)
                    out[static_cast<std::size_t>(x) * 4 + c] = static_cast<std::uint8_t>(
                        (row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2u) / 4u);
            }
        }
        levels.push_back(std::move(dst));
    }
}

bool Cpu_Image::Write_Png(const std::filesystem::path& file) const {
    std::string problem;
    if (Write_Png(file, problem)) return true;
    // The other overload only reports, so the logging is added here.
    Log_Error("Write_Png: " + problem);
    return false;
}

bool Cpu_Image::Write_Png(const std::filesystem::path& file, std::string& problem) const {
    if (Is_Empty()) {
        problem = "empty image, nothing written to " + file.string();
        return false;
    }
    const Image_Level& level = Get_Level(0);
    const std::size_t stride = static_cast<std::size_t>(level.Width) * 4;
    // Image files start with the top row; ours start at the bottom.
    std::vector<std::uint8_t> flipped(level.Texels.size());
    for (int y = 0; y < level.Height; ++y)
        std::copy_n(level.Texels.data() + stride * static_cast<std::size_t>(level.Height - 1 - y), stride,
                    flipped.data() + stride * static_cast<std::size_t>(y));
    std::error_code error;
    // A failure here does not stop the write; the error is kept and added to the message only if
    // the file cannot be written either.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (!stbi_write_png(file.string().c_str(), level.Width, level.Height, 4, flipped.data(),
                        static_cast<int>(stride))) {
        problem = "cannot write " + file.string();
        if (error) problem += " (" + error.message() + ")";
        return false;
    }
    return true;
}

} // namespace Engine
