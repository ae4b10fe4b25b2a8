#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Where a game's content is when no --content is given, so an installed game starts from anywhere. The
// first folder of Candidates that exists: share/<app_name> beside the executable's own folder
// (<prefix>/bin/../share/...: a package unpacked or installed under any prefix; first, so that a folder
// named like the default in the working directory cannot stand in for it), then the default folder
// relative to the working directory (a source tree, where the build's executable has no share/ beside
// it), then <install data dir>/<app_name> as configured at build time. Nothing found: the default
// itself, so the error names it.
class Content_Locator {
public:
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& default_dir,
                                                         const std::string& app_name,
                                                         const std::filesystem::path& executable);
    static std::filesystem::path Find(const std::filesystem::path& default_dir, const std::string& app_name);
    // This process's executable (empty when it cannot be told).
    static std::filesystem::path Executable();
};

} // namespace Engine
