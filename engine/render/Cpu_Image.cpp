#include "engine/render/Cpu_Image.h"

#include "engine/core/Log.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

glm::u8vec4 Image_Level::Get(int x, int y) const {
    x = std::clamp(x, 0, Width - 1);
    y = std::clamp(y, 0, Height - 1);
    const std::uint8_t* t = Texels.data() + (static_cast<std::size_t>(y) * Width + x) * 4;
    return {t[0], t[1], t[2], t[3]};
}

Color Image_Level::Get_Color(int x, int y) const {
    return Color(Get(x, y)) / 255.0f;
}

Cpu_Image::Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, bool build_levels) {
    if (width <= 0 || height <= 0 || texels.size() != static_cast<std::size_t>(width) * height * 4) return;
    Levels.push_back(Image_Level{width, height, std::move(texels)});
    if (build_levels) Build_Levels();
}

void Cpu_Image::Build_Levels() {
    if (Levels.empty()) return;
    Levels.resize(1);
    while (Levels.back().Width > 1 || Levels.back().Height > 1) {
        const Image_Level& src = Levels.back();
        Image_Level dst;
        dst.Width = std::max(src.Width / 2, 1);
        dst.Height = std::max(src.Height / 2, 1);
        dst.Texels.resize(static_cast<std::size_t>(dst.Width) * dst.Height * 4);
        const std::size_t src_row = static_cast<std::size_t>(src.Width) * 4;
        for (int y = 0; y < dst.Height; ++y) {
            const int y0 = std::min(2 * y, src.Height - 1), y1 = std::min(2 * y + 1, src.Height - 1);
            const std::uint8_t* row0 = src.Texels.data() + src_row * static_cast<std::size_t>(y0);
            const std::uint8_t* row1 = src.Texels.data() + src_row * static_cast<std::size_t>(y1);
            std::uint8_t* out = dst.Texels.data() + static_cast<std::size_t>(y) * dst.Width * 4;
            for (int x = 0; x < dst.Width; ++x) {
                const std::size_t x0 = static_cast<std::size_t>(std::min(2 * x, src.Width - 1)) * 4;
                const std::size_t x1 = static_cast<std::size_t>(std::min(2 * x + 1, src.Width - 1)) * 4;
                for (std::size_t c = 0; c < 4; ++c)
                    *out++ = static_cast<std::uint8_t>(
                        (row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2u) / 4u);
            }
        }
        Levels.push_back(std::move(dst));
    }
}

bool Cpu_Image::Write_Png(const std::filesystem::path& file) const {
    if (Levels.empty()) {
        Log_Error("Write_Png: empty image, nothing written to " + file.string());
        return false;
    }
    const Image_Level& level = Levels[0];
    const std::size_t stride = static_cast<std::size_t>(level.Width) * 4;
    // Image files start with the top row; ours start at the bottom.
    std::vector<std::uint8_t> flipped(level.Texels.size());
    for (int y = 0; y < level.Height; ++y)
        std::copy_n(level.Texels.data() + stride * static_cast<std::size_t>(level.Height - 1 - y), stride,
                    flipped.data() + stride * static_cast<std::size_t>(y));
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (!stbi_write_png(file.string().c_str(), level.Width, level.Height, 4, flipped.data(),
                        static_cast<int>(stride))) {
        Log_Error("Write_Png: cannot write " + file.string());
        return false;
    }
    return true;
}

} // namespace Engine
