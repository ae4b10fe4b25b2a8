/*
 * Fills a texture's CPU-side pixels: the constructor, From_Image and, through it, Load_Png all end
 * in Set_Pixels, which sizes the buffer, orders the rows and raises the version.
 */
#include "engine/render/Texture.h"

#include "engine/render/Image_File.h"

#include <algorithm>
#include <cstring>

namespace Engine {

Texture::Texture(int width, int height, const std::uint8_t* rgba, e_Row_Order order) {
    Set_Pixels(width, height, rgba, order);
}

std::shared_ptr<Texture> Texture::From_Image(const Cpu_Image& image) {
    if (image.Is_Empty()) return nullptr;
    // The default Bottom_Up order applies, so level 0's rows are copied unflipped.
    return std::make_shared<Texture>(image.Get_Width(), image.Get_Height(), image.Get_Level(0).Texels.data());
}

std::shared_ptr<Texture> Texture::Load_Png(const std::filesystem::path& file, std::string& problem) {
    return From_Image(Image_File::Read_Png(file, problem));
}

void Texture::Set_Pixels(int width, int height, const std::uint8_t* rgba, e_Row_Order order) {
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    const std::size_t row = static_cast<std::size_t>(Width) * 4;
    // Zero filling first leaves transparent black when rgba is null.
    Pixels.assign(row * static_cast<std::size_t>(Height), 0);
    if (rgba && row > 0)
        for (int y = 0; y < Height; ++y) {
            // With Top_Down and Height 3, stored row 0 comes from source row 2.
            const int source = order == e_Row_Order::Bottom_Up ? y : Height - 1 - y;
            std::memcpy(Pixels.data() + row * static_cast<std::size_t>(y),
                        rgba + row * static_cast<std::size_t>(source), row);
        }
    ++Version;
}

} // namespace Engine
