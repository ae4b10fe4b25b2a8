#pragma once
#include "engine/core/Color.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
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
// The whole chain ends with a 1x1 level; a shorter one can be asked for (a reader that needs only the
// first reduced level builds no more). Copies share the texels: an image is read-only once built.
class Cpu_Image {
public:
    static constexpr int All_Levels = INT_MAX;

    Cpu_Image() = default;
    // Takes level 0 (width * height * 4 bytes, rows from the bottom) and builds the reduced levels.
    Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, bool build_levels = true);
    // The same with at most level_count levels (level 0 included; at least 1).
    Cpu_Image(int width, int height, std::vector<std::uint8_t> texels, int level_count);

    int Get_Width() const { return Is_Empty() ? 0 : Get_Level(0).Width; }
    int Get_Height() const { return Is_Empty() ? 0 : Get_Level(0).Height; }
    bool Is_Empty() const { return !Levels || Levels->empty(); }
    int Get_Level_Count() const { return Levels ? static_cast<int>(Levels->size()) : 0; }
    const Image_Level& Get_Level(int level) const { return Chain().at(static_cast<std::size_t>(level)); }
    glm::u8vec4 Get_Texel(int x, int y, int level = 0) const { return Get_Level(level).Get(x, y); }
    Color Get_Color(int x, int y, int level = 0) const { return Get_Level(level).Get_Color(x, y); }

    // Whether the two are copies of one image (the same texels, never rebuilt since).
    bool Shares_Texels(const Cpu_Image& other) const { return Levels && Levels == other.Levels; }
    // One level alone (the last one when the chain is shorter) as an image of one level; empty if this
    // image is.
    Cpu_Image Get_Level_Image(int level) const;

    // Level 0's texels taken out for another image, when no copy of this one is left elsewhere (this one
    // is then empty), so that a reader making pictures of one size again and again does not allocate and
    // fault in new memory for each; otherwise an empty vector, and this image stays as it is.
    std::vector<std::uint8_t> Take_Texels();

    // Recomputes the reduced levels from level 0 (at most level_count levels in all).
    void Build_Levels(int level_count = All_Levels);

    // Writes level 0 as a PNG, top row first as image files expect. False with an error line on failure.
    bool Write_Png(const std::filesystem::path& file) const;
    // The same without logging, safe on any thread: false with the reason in problem.
    bool Write_Png(const std::filesystem::path& file, std::string& problem) const;

private:
    const std::vector<Image_Level>& Chain() const;
    std::shared_ptr<std::vector<Image_Level>> Levels;
};

} // namespace Engine
