#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of the given full size, centred on Center.
class Box_Collider final : public Collider {
public:
    glm::vec3 Size{1.0f};

    Collider_Geometry Get_Geometry(const glm::vec3& scale) const override;
    static void Declare_Fields(Field_Table<Box_Collider>& table);
};

} // namespace Engine
