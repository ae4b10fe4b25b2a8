#pragma once
#include "engine/core/Color.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Engine {

// One level of a Cpu_Image: RGBA8 texels, rows from the bottom, each row from the left.
struct Image_Level {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Texels; // Width * Height * 4

    glm::u8vec4 Get(int x, int y) const;
    // Channels as values from 0 to 1 (byte / 255).
    Color Get_Color(int x, int y) const;
};

// A readable copy of an image with its chain of reduced levels: level 0 is the full image, level
// k + 1 has the integer halves of level k's width and height (at least 1) and each texel is the 2x2 box
// average of the texels (2x, 2y), (2x + 1, 2y), (2x, 2y + 1), (2x + 1, 2y + 1) of level k, rounded to
// nearest ((a + b + c + d + 2) / 4); a block that would reach past an odd edge reuses the edge texel.
// The chain ends with a 1x1 level.
class Cpu_Image {
public:
    Cpu_Image() = default;
    // Takes level 0 (width * height * 4 bytes, rows from the bottom) and builds the reduced levels.
    Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, bool build_levels = true);

    int Get_Width() const { return Levels.empty() ? 0 : Levels[0].Width; }
    int Get_Height() const { return Levels.empty() ? 0 : Levels[0].Height; }
    bool Is_Empty() const { return Levels.empty(); }
    int Get_Level_Count() const { return static_cast<int>(Levels.size()); }
    const Image_Level& Get_Level(int level) const { return Levels.at(static_cast<std::size_t>(level)); }
    glm::u8vec4 Get_Texel(int x, int y, int level = 0) const { return Get_Level(level).Get(x, y); }
    Color Get_Color(int x, int y, int level = 0) const { return Get_Level(level).Get_Color(x, y); }

    // Recomputes every reduced level from level 0.
    void Build_Levels();

    // Writes level 0 as a PNG, top row first as image files expect. False with an error line on failure.
    bool Write_Png(const std::filesystem::path& file) const;
    // The same without logging, safe on any thread: false with the reason in problem.
    bool Write_Png(const std::filesystem::path& file, std::string& problem) const;

private:
    std::vector<Image_Level> Levels;
};

} // namespace Engine
