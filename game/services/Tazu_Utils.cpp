/*
 * Searches a scene tree for tagged objects and turns vectors by an angle in degrees. The search
 * returns plain pointers, which the tree goes on owning.
 */
#include "game/services/Tazu_Utils.h"

#include "engine/core/Scene_Object.h"

#include <cmath>

namespace Frosting::Tazu_Utils {
namespace {
void Collect(const Engine::Scene_Object& node, const std::string& tag, std::vector<Engine::Scene_Object*>& found) {
    for (const auto& child : node.Get_Children()) {
        if (child->Tag == tag) found.push_back(child.get());
        // A match is searched below as well, so tagged objects inside tagged objects are found.
        if (child->Get_Child_Count() > 0) Collect(*child, tag, found);
    }
}
} // namespace

std::vector<Engine::Scene_Object*> FindObjectsWithTag(const Engine::Node& parent, const std::string& tag) {
    std::vector<Engine::Scene_Object*> found;
    Collect(parent.Get_Object(), tag, found);
    return found;
}

glm::vec2 Rotate(const glm::vec2& v, float delta) {
    // Degrees to radians, pi / 180. At 90 degrees c is about 0 and s is 1, so (1, 0) becomes (0,
    // 1).
    const float d = delta * 0.017453292f;
    const float c = std::cos(d), s = std::sin(d);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec3 Rotate_Z(const glm::vec3& v, float delta) {
    const glm::vec2 xy = Rotate({v.x, v.y}, delta);
    return {xy.x, xy.y, v.z};
}

} // namespace Frosting::Tazu_Utils
