#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere; under non-uniform scale it takes the largest axis.
class Sphere_Collider final : public Collider {
public:
    float Radius = 0.5f;

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Sphere_Collider>& table);
};

} // namespace Engine
