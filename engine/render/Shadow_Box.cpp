#include "engine/render/internal/Shadow_Box.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Engine {

void Shadow_Box::Add(const glm::mat4& to_light, const Mesh& mesh, bool across) {
    const glm::vec3 a = mesh.Get_Bounds_Min(), b = mesh.Get_Bounds_Max();
    glm::vec3 box_low(1e30f), box_high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
        const glm::vec3 q = glm::vec3(to_light * glm::vec4(p, 1.0f));
        box_low = glm::min(box_low, q);
        box_high = glm::max(box_high, q);
    }
    // The cylinder: its axis from y = a.y to b.y, swept by the disc of the radial bound in the local x-z
    // plane, whose reach along a light axis is the radius times the length of that axis's x and z parts
    // in mesh space (the disc's support under any linear map).
    const glm::vec3 bottom = glm::vec3(to_light * glm::vec4(0.0f, a.y, 0.0f, 1.0f));
    const glm::vec3 top = glm::vec3(to_light * glm::vec4(0.0f, b.y, 0.0f, 1.0f));
    const float radius = mesh.Get_Radial_Bound();
    glm::vec3 low = glm::min(bottom, top), high = glm::max(bottom, top);
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = radius * std::hypot(to_light[0][axis], to_light[2][axis]);
        low[axis] = std::max(low[axis] - reach, box_low[axis]);
        high[axis] = std::min(high[axis] + reach, box_high[axis]);
    }
    if (across) {
        Low = glm::min(Low, low);
        High = glm::max(High, high);
    } else {
        Low.z = std::min(Low.z, low.z);
        High.z = std::max(High.z, high.z);
    }
}

} // namespace Engine
