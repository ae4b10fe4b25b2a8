#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A cylinder along Axis, centred on Center (a cake, a plate, a bowl's base).
class Cylinder_Collider final : public Collider {
public:
    float Radius = 0.5f;
    float Height = 1.0f;
    e_Axis Axis = e_Axis::Y;

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Cylinder_Collider>& table);
};

} // namespace Engine
