#pragma once
#include "engine/render/Cpu_Image.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

namespace Engine {

// Image files read at run time (a player's photos, not content): decoded into a one-level Cpu_Image
// (rows from the bottom, as textures keep them). Everything here is safe on any thread and never
// logs: a failure gives an empty image and the reason, so a worker can hand both back to the main
// thread, which makes the texture.
class Image_File {
public:
    // Pictures wider or taller than this are refused before they are decoded (a hostile header must not
    // make us allocate gigabytes).
    static constexpr int Max_Side = 8192;

    // Reads a PNG file; empty with the reason in problem when it cannot be read or is no PNG.
    static Cpu_Image Read_Png(const std::filesystem::path& file, std::string& problem);
    // The image scaled down (never up) to fit inside max_size, keeping its aspect; at least 1x1.
    static Cpu_Image Fit_Within(const Cpu_Image& image, glm::ivec2 max_size);
};

} // namespace Engine
