#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <glm/vec3.hpp>

namespace Frosting {

// Spins its node at a constant rate: Rotation degrees per second about the local x, y and z axes,
// whatever the frame rate.
class Object_Rotator : public Engine::Component {
public:
    glm::vec3 Rotation{0.0f};

    static void Declare_Fields(Engine::Field_Table<Object_Rotator>& table) { table.Add("Rotation", &Object_Rotator::Rotation); }

protected:
    void On_Update() override;
};

} // namespace Frosting
