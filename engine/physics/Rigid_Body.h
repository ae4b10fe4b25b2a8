#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Signal.h"

#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Physics_World;
class Rigid_Body;
struct Physics_Object;

// One contact reported to a body: what it touched, where, and the normal pointing from the other
// collider towards this body.
struct Collision {
    Scene_Object* Other = nullptr;
    Rigid_Body* Other_Body = nullptr; // null for a static collider
    Collider* Other_Collider = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
};

// A body moved by the physics world, shaped by the colliders on its object and below (up to the next
// body). Dynamic bodies write their pose to their node after every step; kinematic ones take it from
// their node before every step and push dynamic ones out of the way. The settings are plain fields,
// picked up at the next physics step; switching Is_Kinematic off lets the body fall from where it
// stands, at rest. The centre of mass is the volume-weighted centre of its colliders.
class Rigid_Body final : public Component {
public:
    ~Rigid_Body() override;

    float Mass = 1.0f;
    bool Is_Kinematic = false;
    bool Use_Gravity = true;
    float Drag = 0.0f;          // linear velocity decays as exp(-Drag * t)
    float Angular_Drag = 0.05f; // the same for angular velocity

    static void Declare_Fields(Field_Table<Rigid_Body>& table);

    // World space, units per second; angular velocity in radians per second. A kinematic body reports
    // zero and ignores these.
    glm::vec3 Get_Velocity() const;
    void Set_Velocity(const glm::vec3& velocity);
    glm::vec3 Get_Angular_Velocity() const;
    void Set_Angular_Velocity(const glm::vec3& velocity);
    // A force acts over the next physics step only; an impulse changes the velocity at once.
    void Add_Force(const glm::vec3& force);
    void Add_Torque(const glm::vec3& torque);
    void Add_Impulse(const glm::vec3& impulse);
    void Add_Force_At_Position(const glm::vec3& force, const glm::vec3& world_point);

    // Bodies at rest for a while sleep until something touches or moves them.
    bool Is_Sleeping() const;
    void Wake_Up();
    // The body takes part in the simulation (active, enabled, and through at least one step).
    bool Is_Simulated() const;

    // Raised after the physics step in which this body starts / stops touching another collider.
    Signal<const Collision&> Collision_Enter;
    Signal<const Collision&> Collision_Exit;

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Physics_World;
    Physics_World* World = nullptr;
    Physics_Object* Handle = nullptr; // set by the world once the body exists there
    // What code set while the body was not in the simulation yet; applied when it enters.
    glm::vec3 Pending_Velocity{0.0f};
    glm::vec3 Pending_Angular_Velocity{0.0f};
    glm::vec3 Pending_Force{0.0f};
    glm::vec3 Pending_Torque{0.0f};
};

} // namespace Engine
