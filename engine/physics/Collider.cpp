/*
 * Holds what the collider kinds share: scaling of round shapes, measures of a geometry, and
 * joining and leaving the physics world. Build_Shape uses Volume to weight the parts when it finds
 * a body's centre of mass. On_Enable stores the world that On_Disable and the destructor later
 * leave.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics_World.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine {

// The cast relies on e_Axis counting X, Y, Z from 0. Radius 0.5 and height 2 along Y under scale
// (1, 3, 2) give radius 1, from the larger of 1 and 2, and length 6.
glm::vec3 Scale_Round_Extents(float radius, float height, e_Axis axis, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const int along = static_cast<int>(axis);
    const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    return {std::abs(radius) * across, std::abs(height) * s[along], 0.0f};
}

float Collider_Geometry::Volume() const {
    const float pi = glm::pi<float>();
    const float r = Extents.x;
    switch (Kind) {
    case e_Collider_Kind::Box:
        return Extents.x * Extents.y * Extents.z;
    case e_Collider_Kind::Sphere:
        return 4.0f / 3.0f * pi * r * r * r;
    case e_Collider_Kind::Capsule:
        // A cylinder between the cap centres plus one full sphere for both caps; the max keeps a
        // too short capsule from losing volume.
        return pi * r * r * std::max(0.0f, Extents.y - 2.0f * r) + 4.0f / 3.0f * pi * r * r * r;
    case e_Collider_Kind::Cylinder:
        return pi * r * r * Extents.y;
    case e_Collider_Kind::Convex_Hull: {
        if (!Points || Points->empty()) return 0.0f;
        glm::vec3 low = Points->front(), high = Points->front();
        for (const glm::vec3& p : *Points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 size = (high - low) * Extents; // the bounding box stands in for the hull
        return size.x * size.y * size.z;
    }
    }
    return 0.0f;
}

// Checks only the extents that the kind uses; a NaN fails every comparison and so counts as
// invalid.
bool Collider_Geometry::Is_Valid() const {
    switch (Kind) {
    case e_Collider_Kind::Box:
        return Extents.x > 0.0f && Extents.y > 0.0f && Extents.z > 0.0f;
    case e_Collider_Kind::Sphere:
        return Extents.x > 0.0f;
    case e_Collider_Kind::Capsule:
    case e_Collider_Kind::Cylinder:
        return Extents.x > 0.0f && Extents.y > 0.0f;
    case e_Collider_Kind::Convex_Hull:
        return Points && !Points->empty() && Extents.x > 0.0f && Extents.y > 0.0f && Extents.z > 0.0f;
    }
    return false;
}

Collider::~Collider() {
    // World is null for a collider that was never enabled.
    if (World) World->Remove_Collider(*this);
}

void Collider::On_Enable() {
    World = &Install_Physics(Get_Runtime());
    World->Add_Collider(*this);
}

void Collider::On_Disable() {
    if (World) World->Remove_Collider(*this);
}

} // namespace Engine
