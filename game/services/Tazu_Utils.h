#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Scene_Object;
} // namespace Engine

namespace Frosting::Tazu_Utils {

// The descendants of parent (not parent itself) whose tag equals tag exactly, depth first in pre-order.
std::vector<Engine::Scene_Object*> FindObjectsWithTag(const Engine::Node& parent, const std::string& tag);
// v turned counter-clockwise (from +x towards +y) by delta degrees.
glm::vec2 Rotate(const glm::vec2& v, float delta);
// v turned about the z axis by delta degrees; z unchanged.
glm::vec3 Rotate_Z(const glm::vec3& v, float delta);

} // namespace Frosting::Tazu_Utils
