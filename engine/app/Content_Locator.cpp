/*
 * Builds an ordered list of folders and returns the first one that exists as a directory. Find
 * passes Executable's answer to Candidates, which only joins paths and never reads the disk, so
 * the order depends on its three arguments and the build's data folder alone.
 */
#include "engine/app/Content_Locator.h"

#include <system_error>

namespace Engine {

std::vector<std::filesystem::path> Content_Locator::Candidates(const std::filesystem::path& default_dir,
                                                               const std::string& app_name,
                                                               const std::filesystem::path& executable) {
    // A slash or ".." in the name could lead the joined path out of the share folder, so such a
    // name leaves default_dir as the sole candidate.
    const bool plain_name = !app_name.empty() && app_name.find('/') == std::string::npos && app_name != "..";
    std::vector<std::filesystem::path> candidates;
    // Two parents up from the binary: /opt/x/bin/run with the name "demo" gives /opt/x/share/demo.
    if (plain_name && !executable.empty())
        candidates.push_back(
            (executable.parent_path().parent_path() / "share" / app_name).lexically_normal());
    candidates.push_back(default_dir);
    if (plain_name) candidates.push_back(std::filesystem::path(FROSTING_INSTALL_DATADIR) / app_name);
    return candidates;
}

std::filesystem::path Content_Locator::Find(const std::filesystem::path& default_dir,
                                            const std::string& app_name) {
    for (const auto& candidate : Candidates(default_dir, app_name, Executable())) {
        std::error_code error;
        // With the error_code overload, a folder that cannot be examined counts as absent instead
        // of throwing.
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return default_dir;
}

std::filesystem::path Content_Locator::Executable() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self;
}

} // namespace Engine
