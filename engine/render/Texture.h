#pragma once
#include "engine/core/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Cpu_Image;

enum class e_Texture_Filter { Linear, Nearest };
enum class e_Texture_Wrap { Clamp, Repeat };
enum class e_Row_Order { Bottom_Up, Top_Down };

// An RGBA8 image that shaders sample, kept on the CPU and uploaded by the renderer when first drawn
// after a change. Rows are stored from the bottom (GL's texture origin): uv (0, 0) is the bottom-left.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, const std::uint8_t* rgba, e_Row_Order order = e_Row_Order::Bottom_Up);

    // A texture of an image's first level (decode on a worker with Image_File, make the texture on the
    // main thread: the renderer uploads it there when first drawn). Null for an empty image.
    static std::shared_ptr<Texture> From_Image(const Cpu_Image& image);
    // Reads a PNG file now; null with the reason in problem when it cannot be read.
    static std::shared_ptr<Texture> Load_Png(const std::filesystem::path& file, std::string& problem);

    // Replaces the pixels (width * height * 4 bytes, or none for transparent black). Top_Down flips the
    // rows on the way in (text rasterisers and image files write the top row first).
    void Set_Pixels(int width, int height, const std::uint8_t* rgba,
                    e_Row_Order order = e_Row_Order::Bottom_Up);
    int Get_Width() const { return Width; }
    int Get_Height() const { return Height; }
    const std::vector<std::uint8_t>& Get_Pixels() const { return Pixels; }

    e_Texture_Filter Filter = e_Texture_Filter::Linear;
    e_Texture_Wrap Wrap = e_Texture_Wrap::Clamp;
    bool Mipmaps = true; // linear filtering only

    // Raised by every change; the renderer re-uploads when it differs from what it uploaded.
    std::uint64_t Get_Version() const { return Version; }
    void Mark_Modified() { ++Version; }

private:
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    std::uint64_t Version = 1;
};

} // namespace Engine
