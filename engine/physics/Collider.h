#pragma once
#include "engine/core/Axis.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Physics_World;
class Rigid_Body;
struct Physics_Object;

enum class e_Collider_Kind { Box, Sphere, Capsule, Cylinder, Convex_Hull };

// The shape of one collider in its node's frame with the node's scale applied. Compared every step,
// so that a change of any setting (or of the node's scale) rebuilds the body's shape.
struct Collider_Geometry {
    e_Collider_Kind Kind = e_Collider_Kind::Box;
    // Box: full size. Sphere: x is the radius. Capsule and cylinder: x radius, y height along Axis
    // (a capsule's height includes its caps). Convex hull: the scale applied to Points.
    glm::vec3 Extents{0.0f};
    e_Axis Axis = e_Axis::Y;
    const std::vector<glm::vec3>* Points = nullptr;
    std::uint64_t Points_Version = 0;

    float Volume() const;
    bool Is_Valid() const;
    friend bool operator==(const Collider_Geometry&, const Collider_Geometry&) = default;
};

// Base of the colliders. A collider moves with the nearest enabled Rigid_Body on its object or one
// of its ancestors; without one it is static and follows its node when the node is moved. Settings
// are plain fields, picked up at the next physics step.
class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 Center{0.0f}; // offset of the shape in the node's frame (scaled with the node)
    float Friction = 0.6f;
    float Bounciness = 0.0f;
    // Resistance to rolling and spinning on what the body touches, as a lever arm in scene units: a
    // torque up to this times the contact's push opposes the turn. Small round bodies (sprinkles on
    // icing) need it to come to rest; 0 lets them roll on.
    float Rolling_Friction = 0.0f;

    // The shape with the given (absolute) scale of the node applied.
    virtual Collider_Geometry Get_Geometry(const glm::vec3& scale) const = 0;
    // The body this collider belongs to as of the last physics step; null while static.
    Rigid_Body* Get_Attached_Body() const { return Attached_Body; }

protected:
    Collider() = default;
    template <class T> static void Declare_Collider_Fields(Field_Table<T>& table) {
        table.Add("Center", &Collider::Center)
            .Add("Friction", &Collider::Friction)
            .Add("Bounciness", &Collider::Bounciness)
            .Add("Rolling_Friction", &Collider::Rolling_Friction);
    }
    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Physics_World;
    Physics_World* World = nullptr;
    Physics_Object* Owner_Object = nullptr; // the body or static object it is part of
    Rigid_Body* Attached_Body = nullptr;
    std::vector<const Scene_Object*> Chain; // this object and its ancestors at the last resolution
};

// Radius (x) and length (y) of a round shape along an axis under a node scale: the radius takes the
// larger of the two other axes' scales.
glm::vec3 Scale_Round_Extents(float radius, float height, e_Axis axis, const glm::vec3& scale);

// Axis names for content files.
inline std::vector<std::pair<std::string, e_Axis>> Axis_Names() {
    return {{"X", e_Axis::X}, {"Y", e_Axis::Y}, {"Z", e_Axis::Z}};
}

} // namespace Engine
