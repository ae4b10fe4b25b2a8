#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The per-user folder for an app's save store, analytics and log, by the XDG base directory rule:
// $XDG_DATA_HOME/<app_name> when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/<app_name> (HOME from the environment, else the user database). An empty or relative
// XDG_DATA_HOME counts as unset, as the XDG rule says. Empty when no home folder can be found, or when
// app_name is not one plain folder name (empty, ".", "..", or holding a '/').
std::filesystem::path Default_Data_Directory(const std::string& app_name);

// The per-user folder for an app's pictures: $XDG_PICTURES_DIR/<app_name> when XDG_PICTURES_DIR is an
// absolute path, else $HOME/Pictures/<app_name>. Empty under the same conditions as above.
std::filesystem::path Default_Pictures_Directory(const std::string& app_name);

} // namespace Engine
