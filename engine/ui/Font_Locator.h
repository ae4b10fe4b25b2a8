#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Finds installed TrueType fonts at run time (Debian puts them under /usr/share/fonts). Fonts are named
// by file name without extension ("Quicksand-Medium"), compared without regard to case; a name is only
// ever compared with the files found, never used as a path.
class Font_Locator {
public:
    explicit Font_Locator(std::vector<std::filesystem::path> roots = {"/usr/share/fonts"});

    // The font of that name; empty when none is installed.
    std::filesystem::path Find(std::string_view name) const;
    // The game's font: Quicksand (Medium, then Regular, then any), else DejaVu Sans, else any TTF;
    // empty when no TTF is installed at all.
    std::filesystem::path Find_Default() const;
    const std::vector<std::filesystem::path>& Get_All() const { return Fonts; }

private:
    std::vector<std::filesystem::path> Fonts; // sorted, so that "any" is the same on every run
};

} // namespace Engine
