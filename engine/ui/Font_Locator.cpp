/*
 * Scans the root directories once, on construction, and answers later lookups from the sorted list
 * of .ttf paths. Fonts installed afterwards are not seen by an existing locator.
 */
#include "engine/ui/Font_Locator.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace Engine {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

Font_Locator::Font_Locator(std::vector<std::filesystem::path> roots) {
    namespace fs = std::filesystem;
    for (const fs::path& root : roots) {
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        // A root that cannot be opened sets error, so its loop is skipped and the next root is
        // still scanned.
        for (; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && Lower(it->path().extension().string()) == ".ttf")
                Fonts.push_back(it->path());
    }
    std::sort(Fonts.begin(), Fonts.end());
}

std::filesystem::path Font_Locator::Find(std::string_view name) const {
    const std::string wanted = Lower(name);
    // When two directories hold the same file name, the path that sorts first wins.
    for (const auto& font : Fonts)
        if (Lower(font.stem().string()) == wanted) return font;
    return {};
}

std::filesystem::path Font_Locator::Find_Default() const {
    for (const char* name : {"Quicksand-Medium", "Quicksand-Regular"})
        if (auto found = Find(name); !found.empty()) return found;
    for (const auto& font : Fonts)
        if (Lower(font.stem().string()).starts_with("quicksand")) return font;
    if (auto found = Find("DejaVuSans"); !found.empty()) return found;
    return Fonts.empty() ? std::filesystem::path{} : Fonts.front();
}

} // namespace Engine
