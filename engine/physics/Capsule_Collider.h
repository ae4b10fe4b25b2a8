#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along Axis; Height is the full length including both caps (at least 2 x Radius).
class Capsule_Collider final : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;
    e_Axis Axis = e_Axis::Y;

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Capsule_Collider>& table);
};

} // namespace Engine
