#pragma once
#include <glm/vec4.hpp>

namespace Engine {

// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

} // namespace Engine
