#pragma once
#include "engine/core/Runtime.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine {

class Collider;
class Rigid_Body;
class Type_Registry;
struct Physics_Object;

// The rigid-body simulation of one runtime. It steps once per fixed physics step (the runtime's
// Physics_Step stage) with one substep of exactly that step, so a run with a fixed step and seed is
// repeatable. Each step:
//  1. bodies and colliders enabled, disabled, re-parented or reshaped since the last step are brought
//     into the simulation (a body's colliders are those on its object and below, up to another body);
//  2. kinematic bodies and static colliders whose node moved take its world pose (a teleport: they
//     carry no velocity); a dynamic body whose node was moved by code is placed there too;
//  3. one simulation step;
//  4. dynamic bodies write their world pose to their node (Node::Set_World_Position / Rotation);
//  5. contact signals (Rigid_Body::Collision_Enter / Collision_Exit) are raised.
class Physics_World final : public Service {
public:
    explicit Physics_World(Runtime& runtime);
    ~Physics_World() override;
    Physics_World(const Physics_World&) = delete;
    Physics_World& operator=(const Physics_World&) = delete;

    glm::vec3 Get_Gravity() const { return Gravity; }
    void Set_Gravity(const glm::vec3& gravity);

    // One step of the given length (the frame loop calls this; tools and benchmarks may too).
    void Step(float seconds);
    std::uint64_t Get_Step_Count() const { return Steps; }
    // Bodies and static colliders in the simulation.
    std::size_t Get_Object_Count() const;

private:
    friend class Rigid_Body;
    friend class Collider;
    struct Impl;

    void Add_Body(Rigid_Body& body);
    void Remove_Body(Rigid_Body& body);
    void Add_Collider(Collider& collider);
    void Remove_Collider(Collider& collider);

    // Body state for Rigid_Body, on a body that exists in the simulation.
    static glm::vec3 Get_Body_Velocity(const Physics_Object& object, bool angular);
    static void Set_Body_Velocity(Physics_Object& object, const glm::vec3& velocity, bool angular);
    static void Push_Body(Physics_Object& object, const glm::vec3& force, const glm::vec3& torque,
                          const glm::vec3& impulse);
    static void Push_Body_At(Physics_Object& object, const glm::vec3& force, const glm::vec3& world_point);
    static bool Is_Body_Sleeping(const Physics_Object& object);
    static void Wake_Body(Physics_Object& object);

    Runtime& Owner;
    std::unique_ptr<Impl> State;
    glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
    Runtime::Hook_Id Hook = 0;
    std::uint64_t Steps = 0;
    bool Stepping = false;
};

// Installs the physics world into the runtime (once; later calls return the same world) and registers
// the physics component types with the runtime's type registry.
Physics_World& Install_Physics(Runtime& runtime);
// "Rigid_Body", "Box_Collider", "Sphere_Collider", "Capsule_Collider", "Cylinder_Collider", "Mesh_Collider".
void Register_Physics_Types(Type_Registry& types);

} // namespace Engine
