/*
 * Loads PNG files into one-level images with four bytes per texel, and scales such images down.
 * Read_Png takes the whole file into memory, checks the header, and only then decodes and flips
 * the rows. Each failure returns an empty image and fills problem, which is left untouched on
 * success. Fit_Within works from level 0 and returns a new image, leaving its input as it was.
 */
#include "engine/render/Image_File.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace Engine {

Cpu_Image Image_File::Read_Png(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open " + file.string();
        return {};
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        problem = "cannot read " + file.string();
        return {};
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // stb_image takes the length as an int, so a larger file is capped here instead of turning
    // into a negative length.
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    int width = 0, height = 0, channels = 0;
    // This parses only the header, so the size is known before any pixel memory is allocated.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        problem = file.filename().string() + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return {};
    }
    if (width > Max_Side || height > Max_Side) {
        problem = file.filename().string() + " is too large (" + std::to_string(width) + "x" +
                  std::to_string(height) + ")";
        return {};
    }
    // The final 4 forces RGBA output whatever the file holds; channels still reports the file's
    // own count, so the stride below must not use it.
    unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        problem = file.filename().string() + " is damaged (" + stbi_failure_reason() + ")";
        return {};
    }
    // Files store the top row first; images keep the bottom row first.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> texels(stride * static_cast<std::size_t>(height));
    // With height 3, rows 0, 1 and 2 are filled from decoded rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(texels.data() + stride * static_cast<std::size_t>(y),
                    pixels + stride * static_cast<std::size_t>(height - 1 - y), stride);
    stbi_image_free(pixels);
    return Cpu_Image(width, height, std::move(texels), 1);
}

Cpu_Image Image_File::Fit_Within(const Cpu_Image& image, glm::ivec2 max_size) {
    if (image.Is_Empty()) return {};
    const int width = image.Get_Width(), height = image.Get_Height();
    // The tighter side decides: 4000x3000 into 1000x1000 gives min(1, 0.25, 0.333) = 0.25, so
    // 1000x750. A zero or negative limit counts as 1.
    const double scale = std::min({1.0, static_cast<double>(std::max(max_size.x, 1)) / width,
                                   static_cast<double>(std::max(max_size.y, 1)) / height});
    // Adding 0.5 rounds to the nearest texel, and the outer max keeps a very thin picture from
    // losing a side entirely.
    const int out_width = std::max(1, static_cast<int>(width * scale + 0.5));
    const int out_height = std::max(1, static_cast<int>(height * scale + 0.5));
    if (out_width == width && out_height == height)
        return Cpu_Image(width, height, image.Get_Level(0).Texels, 1);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(out_width) * out_height * 4);
    // The zero strides tell stb that rows are tightly packed.
    stbir_resize_uint8(image.Get_Level(0).Texels.data(), width, height, 0, texels.data(), out_width,
                       out_height, 0, 4);
    return Cpu_Image(out_width, out_height, std::move(texels), 1);
}

} // namespace Engine
