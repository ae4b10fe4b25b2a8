/*
 * Forwards motion requests to the physics world, or stores them while the body has no Handle.
 * Enabling registers the body, and the first step after that sets the Handle and hands over the
 * pending values; disabling or destroying takes it out again. While Is_Kinematic is set,
 * velocities read as zero and pushes are dropped.
 */
#include "engine/physics/Rigid_Body.h"

#include "engine/core/Scene_Object.h"
#include "engine/physics/Physics_World.h"

#include <glm/geometric.hpp>

namespace Engine {

Rigid_Body::~Rigid_Body() {
    // World is null when the body was disabled before or the physics world is already gone.
    if (World) World->Remove_Body(*this);
}

// Writing these fields needs no notification, because Apply_Settings compares them with the
// applied values in every step.
void Rigid_Body::Declare_Fields(Field_Table<Rigid_Body>& table) {
    table.Add("Mass", &Rigid_Body::Mass)
        .Add("Is_Kinematic", &Rigid_Body::Is_Kinematic)
        .Add("Use_Gravity", &Rigid_Body::Use_Gravity)
        .Add("Drag", &Rigid_Body::Drag)
        .Add("Angular_Drag", &Rigid_Body::Angular_Drag);
}

// Installs physics on first use. Pending values are left alone, so a velocity set before enabling
// still counts.
void Rigid_Body::On_Enable() {
    World = &Install_Physics(Get_Runtime());
    World->Add_Body(*this);
}

// A body that leaves the simulation forgets its motion: when it comes back it starts at rest.
void Rigid_Body::On_Disable() {
    if (World) World->Remove_Body(*this);
    Pending_Velocity = Pending_Angular_Velocity = Pending_Force = Pending_Torque = glm::vec3(0.0f);
}

glm::vec3 Rigid_Body::Get_Velocity() const {
    if (Is_Kinematic) return glm::vec3(0.0f);
    return Handle ? Physics_World::Get_Body_Velocity(*Handle, false) : Pending_Velocity;
}

void Rigid_Body::Set_Velocity(const glm::vec3& velocity) {
    if (Is_Kinematic) return;
    if (Handle)
        Physics_World::Set_Body_Velocity(*Handle, velocity, false);
    else
        Pending_Velocity = velocity;
}

glm::vec3 Rigid_Body::Get_Angular_Velocity() const {
    if (Is_Kinematic) return glm::vec3(0.0f);
    return Handle ? Physics_World::Get_Body_Velocity(*Handle, true) : Pending_Angular_Velocity;
}

void Rigid_Body::Set_Angular_Velocity(const glm::vec3& velocity) {
    if (Is_Kinematic) return;
    if (Handle)
        Physics_World::Set_Body_Velocity(*Handle, velocity, true);
    else
        Pending_Angular_Velocity = velocity;
}

// Pending forces add up like live ones, whereas Set_Velocity replaces what was stored, earlier
// impulses included.
void Rigid_Body::Add_Force(const glm::vec3& force) {
    if (Is_Kinematic) return;
    if (Handle)
        Physics_World::Push_Body(*Handle, force, glm::vec3(0.0f), glm::vec3(0.0f));
    else
        Pending_Force += force;
}

void Rigid_Body::Add_Torque(const glm::vec3& torque) {
    if (Is_Kinematic) return;
    if (Handle)
        Physics_World::Push_Body(*Handle, glm::vec3(0.0f), torque, glm::vec3(0.0f));
    else
        Pending_Torque += torque;
}

void Rigid_Body::Add_Impulse(const glm::vec3& impulse) {
    // The mass test also protects the division below: an impulse of 10 on a mass of 2 adds 5 to
    // the pending velocity.
    if (Is_Kinematic || Mass <= 0.0f) return;
    if (Handle)
        Physics_World::Push_Body(*Handle, glm::vec3(0.0f), glm::vec3(0.0f), impulse);
    else
        Pending_Velocity += impulse / Mass;
}

void Rigid_Body::Add_Force_At_Position(const glm::vec3& force, const glm::vec3& world_point) {
    if (Is_Kinematic) return;
    if (Handle) return Physics_World::Push_Body_At(*Handle, force, world_point);
    // About the node's origin until the body exists (its centre of mass is not known yet).
    Pending_Force += force;
    // The arm crossed with the force gives the torque: an arm of (1, 0, 0) and a force of (0, 10,
    // 0) make (0, 0, 10).
    Pending_Torque += glm::cross(world_point - Get_Node().Get_World_Position(), force);
}

// False as well while the body has not entered the simulation.
bool Rigid_Body::Is_Sleeping() const {
    return Handle && Physics_World::Is_Body_Sleeping(*Handle);
}

void Rigid_Body::Wake_Up() {
    if (Handle) Physics_World::Wake_Body(*Handle);
}

bool Rigid_Body::Is_Simulated() const {
    return Handle != nullptr;
}

} // namespace Engine
