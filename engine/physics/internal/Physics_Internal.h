#pragma once
#ifndef FROSTING_ENGINE_PHYSICS_INTERNAL
#error "engine/physics/internal/ headers are private to engine_physics (and its tests)"
#endif
// Private to engine/physics: shared by its .cpp files and included by no public header, so that
// Bullet's types stay inside the service.
#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

namespace Physics_Detail {
inline btVector3 To_Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion To_Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 To_Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat To_Glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

enum class e_Mode { None, Static, Kinematic, Dynamic };

// One collider's share of a shape, in the owner node's frame (its axes, without its scale).
struct Shape_Part {
    Collider* Source = nullptr;
    Collider_Geometry Geometry;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    friend bool operator==(const Shape_Part&, const Shape_Part&) = default;
};

struct Contact_Event {
    bool Enter;
    Ref<Rigid_Body> Target;
    Collision Hit;
};

// Bullet shapes for one collider's geometry (Physics_Shapes.cpp).
std::unique_ptr<btCollisionShape> Make_Shape(const Collider_Geometry& geometry);
} // namespace Physics_Detail

// A body or a static collider in the simulation.
struct Physics_Object {
    std::uint64_t Id = 0;
    Rigid_Body* Body = nullptr;                            // set for a body
    Collider* Static = nullptr;                            // set for a static collider
    std::vector<Collider*> Colliders;                      // a body's colliders
    std::vector<Physics_Detail::Shape_Part> Parts;         // what the current shape was built from
    std::vector<std::shared_ptr<btCollisionShape>> Shapes; // children first, the root shape last
    std::unique_ptr<btRigidBody> Bt;
    bool In_World = false;
    glm::vec3 Com{0.0f}; // where the simulated transform sits in the node's frame
    glm::vec3 Synced_Position{std::numeric_limits<float>::quiet_NaN()};
    glm::quat Synced_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform Written = btTransform::getIdentity();
    // Settings as last applied.
    Physics_Detail::e_Mode Mode = Physics_Detail::e_Mode::None;
    float Mass = 0.0f, Drag = -1.0f, Angular_Drag = -1.0f, Friction = -1.0f, Bounciness = -1.0f,
          Rolling_Friction = -1.0f;
    bool Gravity = false;

    Node& Get_Node() const { return Body ? Body->Get_Node() : Static->Get_Node(); }
    // The collider behind a contact's shape index (a compound's child), or the only one.
    Collider* Part_Collider(int index) const {
        if (Static) return Static;
        if (index < 0 || static_cast<std::size_t>(index) >= Parts.size())
            return Parts.size() == 1 ? Parts[0].Source : nullptr;
        return Parts[static_cast<std::size_t>(index)].Source;
    }
};

// Which broadphase pairs are tested: any pair with a dynamic body in it (two static or kinematic
// objects never meet). Dynamic bodies carry a mask of static and kinematic objects only, so that the
// sweep that keeps a fast body from passing through the world ignores other bodies: a sweep that started
// inside a body it overlaps (items made on top of each other) would hold both in the air for good.
struct Pair_Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup | b->m_collisionFilterGroup) & btBroadphaseProxy::DefaultFilter;
    }
};

struct Physics_World::Impl {
    explicit Impl(Physics_World& owner);

    Physics_World& Owner;
    btDefaultCollisionConfiguration Configuration;
    btGjkEpaPenetrationDepthSolver Depth_Solver;
    btConvexConvexAlgorithm::CreateFunc Multipoint{&Depth_Solver};
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    Pair_Filter Pairs;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    std::vector<std::unique_ptr<Physics_Object>> Objects; // in creation order: the step order is repeatable
    std::vector<Rigid_Body*> Bodies;
    std::vector<Collider*> Colliders;
    struct Pair {
        Physics_Object* A;
        Physics_Object* B;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> Contacts; // touching at the last step
    std::vector<std::pair<Collider_Geometry, std::weak_ptr<btCollisionShape>>> Shape_Cache;
    std::uint64_t Last_Id = 0;
    bool Topology_Dirty = false;

    // Membership and topology (Physics_Sync.cpp).
    Physics_Object& New_Object(Rigid_Body* body, Collider* static_collider);
    void Delete_Object(Physics_Object& object);
    void Wake_Around(btRigidBody& body);
    bool Chains_Changed() const;
    void Resolve();
    // Before a step: shape, settings and pose of one object (Physics_Sync.cpp).
    void Refresh(Physics_Object& object);
    std::vector<Physics_Detail::Shape_Part> Compute_Parts(const Physics_Object& object) const;
    void Apply_Settings(Physics_Object& object, bool reshaped);
    void Pose_In(Physics_Object& object, bool force);
    // After a step (Physics_Sync.cpp, Physics_Contacts.cpp).
    void Write_Back();
    std::vector<Physics_Detail::Contact_Event> Collect_Contacts();
    // Shapes (Physics_Shapes.cpp).
    std::shared_ptr<btCollisionShape> Shared_Shape(const Collider_Geometry& geometry);
    void Build_Shape(Physics_Object& object, std::vector<Physics_Detail::Shape_Part> parts);
};

} // namespace Engine
