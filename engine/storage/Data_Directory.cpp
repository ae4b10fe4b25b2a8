/*
 * Works out per-user folder paths from the environment and the user database without creating
 * anything on disk; an empty path is the failure signal passed up from each helper to the caller.
 */
#include "engine/storage/Data_Directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

// Only absolute values are taken: a relative one would resolve against whatever the working folder is.
std::filesystem::path Absolute_Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::filesystem::path Home_Directory() {
    if (auto home = Absolute_Env("HOME"); !home.empty()) return home;
    const long size_hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the 16384 byte fallback. The strings
    // in entry point into this buffer, so it must live until pw_dir is copied into the returned
    // path.
    std::vector<char> buffer(size_hint > 0 ? static_cast<std::size_t>(size_hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still gives 0, but with found null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

} // namespace

std::filesystem::path Default_Data_Directory(const std::string& app_name) {
    // The explicit length 2 keeps the NUL in the searched set; as a plain C string it would end
    // after the slash.
    if (app_name.empty() || app_name == "." || app_name == ".." ||
        app_name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return {};
    if (auto data_home = Absolute_Env("XDG_DATA_HOME"); !data_home.empty()) return data_home / app_name;
    const auto home = Home_Directory();
    if (home.empty()) return {};
    return home / ".local" / "share" / app_name;
}

std::filesystem::path Default_Pictures_Directory(const std::string& app_name) {
    if (app_name.empty() || app_name == "." || app_name == ".." ||
        app_name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return {};
    if (auto pictures = Absolute_Env("XDG_PICTURES_DIR"); !pictures.empty()) return pictures / app_name;
    const auto home = Home_Directory();
    if (home.empty()) return {};
    return home / "Pictures" / app_name;
}

} // namespace Engine
