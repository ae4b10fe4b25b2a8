#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace Engine {

class Runtime;

// The centre, in drawable pixels, of the active UI object whose path ends with the given path
// ("Home_Screen/Play_Button"), searching every scene; nothing when none is active.
std::optional<glm::vec2> Find_Ui_Center(Runtime& runtime, const std::string& path);

} // namespace Engine
