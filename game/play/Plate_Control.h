#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Engine {
class Material;
class Mesh_Renderer;
} // namespace Engine

namespace Frosting {

// The plate of a level, with the cake on it: turns and tilts it and swaps the material its surface is
// drawn with. All its state is its node's local pose and its renderer's material. The rest pose is local
// position y 0 and local rotation (0, 0, 0). Tweens started here run to their end, and a new one does not
// stop one already running on the node; only the smooth return to rest gives way to a direct set.
class Plate_Control : public Engine::Component {
public:
    static constexpr float Lift_Height = 1.2f;   // scene units above rest while tilted
    static constexpr float Lift_Duration = 0.5f; // up and tilting; again for the way back
    static constexpr float Lift_Hold_End = 1.0f; // the way back starts at this time

    static void Declare_Fields(Engine::Field_Table<Plate_Control>&) {}

    // Two full turns about the local y axis in 1 s, from wherever the plate stands.
    void Rotate_Plate_Centrifugal();
    // Lifts the plate and tilts its side towards the direction down, holds, and brings it back to rest:
    // 1.5 s in all. The direction's x follows the plate's x axis, its y the plate's z axis.
    void Rotate_Plate_Directional(glm::vec2 effect_direction);
    // The local Euler y angle in degrees, in [0, 360).
    float Get_Plate_Angle() const;
    // smooth false: the local Euler y becomes rot_y at once, x and z kept, and a return to rest still
    // running stops. smooth true: the rotation is tweened back to rest in 0.5 s whatever rot_y is.
    void Set_Plate_Rotation(float rot_y, bool smooth);
    // The shared material of the plate's renderer (slot 0), the asset itself: properties set on it show
    // on the plate.
    void Set_Plate_Material(std::shared_ptr<Engine::Material> mat);
    std::shared_ptr<Engine::Material> Get_Plate_Material() const;

    // The first mesh renderer on the plate's node or beneath it (the node first, then depth-first).
    Engine::Mesh_Renderer* Get_Plate_Renderer() const;

private:
    Engine::Tween_Handle Return_Tween;
};

} // namespace Frosting
