#include "engine/physics/Physics_World.h"

#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"
#include "engine/core/Type_Registry.h"
#include "engine/physics/Box_Collider.h"
#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Cylinder_Collider.h"
#include "engine/physics/Mesh_Collider.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <unordered_map>

namespace Engine {

namespace {
btVector3 To_Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion To_Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 To_Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
glm::quat To_Glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

enum class e_Mode { None, Static, Kinematic, Dynamic };

// A contact closer than this starts a collision (points a little apart only keep one going).
constexpr float Touch_Distance = 1e-3f;
// Bullet's default collision margin (0.04) is large beside a sprinkle: keep it below a fifth of a shape.
constexpr float Default_Margin = 0.04f;

// One collider's share of a shape, in the owner node's frame (its axes, without its scale).
struct Shape_Part {
    Collider* Source = nullptr;
    Collider_Geometry Geometry;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    friend bool operator==(const Shape_Part&, const Shape_Part&) = default;
};

float Margin_For(float smallest_half_extent) {
    return std::min(Default_Margin, 0.2f * smallest_half_extent);
}

std::unique_ptr<btCollisionShape> Make_Shape(const Collider_Geometry& g) {
    const glm::vec3 e = g.Extents;
    const float r = e.x;
    std::unique_ptr<btConvexInternalShape> shape;
    switch (g.Kind) {
    case e_Collider_Kind::Box: {
        auto box = std::make_unique<btBoxShape>(To_Bt(e * 0.5f));
        box->setMargin(Margin_For(0.5f * std::min({e.x, e.y, e.z})));
        box->initializePolyhedralFeatures();
        return box;
    }
    case e_Collider_Kind::Sphere:
        return std::make_unique<btSphereShape>(r);
    case e_Collider_Kind::Capsule: {
        const float length = std::max(0.0f, e.y - 2.0f * r); // Bullet's height is between the cap centres
        if (g.Axis == e_Axis::X) return std::make_unique<btCapsuleShapeX>(r, length);
        if (g.Axis == e_Axis::Z) return std::make_unique<btCapsuleShapeZ>(r, length);
        return std::make_unique<btCapsuleShape>(r, length);
    }
    case e_Collider_Kind::Cylinder: {
        const float half = 0.5f * e.y;
        if (g.Axis == e_Axis::X)
            shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
        else if (g.Axis == e_Axis::Z)
            shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
        else
            shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
        shape->setMargin(Margin_For(std::min(r, half)));
        return shape;
    }
    case e_Collider_Kind::Convex_Hull: {
        std::vector<glm::vec3> points(g.Points->begin(), g.Points->end());
        for (glm::vec3& p : points)
            p *= e;
        auto hull = std::make_unique<btConvexHullShape>(&points.front().x, static_cast<int>(points.size()),
                                                        static_cast<int>(sizeof(glm::vec3)));
        hull->optimizeConvexHull();
        // Bullet puts the margin outside the points: keep it thin so the surface stays where they are.
        btVector3 low, high;
        hull->setMargin(0.0f);
        hull->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        hull->setMargin(std::max(0.001f, 0.1f * Margin_For(0.5f * std::min({size.x(), size.y(), size.z()}))));
        hull->initializePolyhedralFeatures(); // whole faces against boxes and other hulls
        return hull;
    }
    }
    return std::make_unique<btEmptyShape>();
}

glm::mat4 Local_Matrix(const Node& node) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), node.Get_Local_Position()) *
                  glm::mat4_cast(node.Get_Local_Rotation());
    return glm::scale(m, node.Get_Local_Scale());
}
} // namespace

// A body or a static collider in the simulation.
struct Physics_Object {
    std::uint64_t Id = 0;
    Rigid_Body* Body = nullptr;                            // set for a body
    Collider* Static = nullptr;                            // set for a static collider
    std::vector<Collider*> Colliders;                      // a body's colliders
    std::vector<Shape_Part> Parts;                         // what the current shape was built from
    std::vector<std::shared_ptr<btCollisionShape>> Shapes; // children first, the root shape last
    std::unique_ptr<btRigidBody> Bt;
    bool In_World = false;
    glm::vec3 Com{0.0f}; // where the simulated transform sits in the node's frame
    glm::vec3 Synced_Position{std::numeric_limits<float>::quiet_NaN()};
    glm::quat Synced_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform Written = btTransform::getIdentity();
    // Settings as last applied.
    e_Mode Mode = e_Mode::None;
    float Mass = 0.0f, Drag = -1.0f, Angular_Drag = -1.0f, Friction = -1.0f, Bounciness = -1.0f;
    bool Gravity = false;

    Node& Get_Node() const { return Body ? Body->Get_Node() : Static->Get_Node(); }
    Collider* Part_Collider(int index) const {
        if (Static) return Static;
        if (index < 0 || static_cast<std::size_t>(index) >= Parts.size())
            return Parts.size() == 1 ? Parts[0].Source : nullptr;
        return Parts[static_cast<std::size_t>(index)].Source;
    }
};

namespace {
struct Contact_Event {
    bool Enter;
    Ref<Rigid_Body> Target;
    Collision Hit;
};

void Queue_Contact(std::vector<Contact_Event>& events, bool enter, const Physics_Object& self,
                   const Physics_Object& other, Collider* other_collider, const glm::vec3& point,
                   const glm::vec3& normal) {
    if (!self.Body || self.Body->Collision_Enter.Size() + self.Body->Collision_Exit.Size() == 0) return;
    Scene_Object* other_object = other.Body ? &other.Body->Get_Object() : &other.Static->Get_Object();
    events.push_back(
        {enter, Ref<Rigid_Body>(self.Body), {other_object, other.Body, other_collider, point, normal}});
}
} // namespace

struct Physics_World::Impl {
    explicit Impl(Physics_World& owner) : Owner(owner) {
        // A cylinder meets flat shapes in one point per step and topples; several points at once keep it
        // standing. (Boxes and hulls get whole faces from their polyhedral features instead, and round
        // shapes must not be perturbed: they would wander.)
        Multipoint.m_numPerturbationIterations = 3;
        Multipoint.m_minimumPointsPerturbationThreshold = 3;
        for (int other : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE}) {
            Dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, other, &Multipoint);
            Dispatcher.registerCollisionCreateFunc(other, CYLINDER_SHAPE_PROXYTYPE, &Multipoint);
        }
    }
    Physics_World& Owner;
    btDefaultCollisionConfiguration Configuration;
    btGjkEpaPenetrationDepthSolver Depth_Solver;
    btConvexConvexAlgorithm::CreateFunc Multipoint{&Depth_Solver};
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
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

    Physics_Object& New_Object(Rigid_Body* body, Collider* static_collider) {
        auto object = std::make_unique<Physics_Object>();
        object->Id = ++Last_Id;
        object->Body = body;
        object->Static = static_collider;
        Objects.push_back(std::move(object));
        return *Objects.back();
    }

    void Delete_Object(Physics_Object& object) {
        if (object.In_World) {
            Wake_Around(*object.Bt); // what rested on it falls
            World.removeRigidBody(object.Bt.get());
        }
        if (object.Body) object.Body->Handle = nullptr;
        for (Collider* collider : object.Colliders)
            collider->Owner_Object = nullptr, collider->Attached_Body = nullptr;
        if (object.Static) object.Static->Owner_Object = nullptr;
        std::erase_if(Contacts, [&](const auto& entry) {
            return entry.second.A == &object || entry.second.B == &object;
        });
        std::erase_if(Objects, [&](const auto& each) { return each.get() == &object; });
    }

    void Wake_Around(btRigidBody& body) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                btRigidBody* other =
                    btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
                if (other && !other->isStaticOrKinematicObject()) other->activate(true);
                return true;
            }
        } waker;
        btVector3 low, high;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
        const btVector3 slack(0.05f, 0.05f, 0.05f);
        Broadphase.aabbTest(low - slack, high + slack, waker);
    }

    bool Chains_Changed() const {
        for (const Collider* collider : Colliders) {
            std::size_t i = 0;
            for (const Scene_Object* o = &collider->Get_Object(); o; o = o->Get_Parent(), ++i)
                if (i >= collider->Chain.size() || collider->Chain[i] != o) return true;
            if (i != collider->Chain.size()) return true;
        }
        return false;
    }

    // Gives every collider its owner: the nearest body on its object or above, else a static object.
    void Resolve() {
        Topology_Dirty = false;
        std::unordered_map<const Scene_Object*, Physics_Object*> body_of;
        for (const auto& object : Objects)
            if (object->Body) {
                body_of.emplace(&object->Body->Get_Object(),
                                object.get()); // the first body of an object wins
                object->Colliders.clear();
            }
        for (Collider* collider : Colliders) {
            collider->Chain.clear();
            Physics_Object* owner = nullptr;
            for (const Scene_Object* o = &collider->Get_Object(); o; o = o->Get_Parent()) {
                collider->Chain.push_back(o);
                if (auto it = body_of.find(o); !owner && it != body_of.end()) owner = it->second;
            }
            Physics_Object* current = collider->Owner_Object;
            if (owner) {
                if (current && current->Static == collider) Delete_Object(*current);
                owner->Colliders.push_back(collider);
                collider->Owner_Object = owner;
                collider->Attached_Body = owner->Body;
            } else if (!current || current->Static != collider) {
                collider->Owner_Object = &New_Object(nullptr, collider);
                collider->Attached_Body = nullptr;
            }
        }
    }

    std::vector<Shape_Part> Compute_Parts(const Physics_Object& object) const {
        std::vector<Shape_Part> parts;
        if (object.Static) {
            const glm::vec3 scale = object.Static->Get_Node().Get_Lossy_Scale();
            Collider_Geometry geometry = object.Static->Get_Geometry(glm::abs(scale));
            if (geometry.Is_Valid())
                parts.push_back({object.Static, geometry, object.Static->Center * scale});
            return parts;
        }
        const Scene_Object& body_object = object.Body->Get_Object();
        const glm::vec3 body_scale = body_object.Get_Node().Get_Lossy_Scale();
        for (Collider* collider : object.Colliders) {
            Shape_Part part{collider, {}, collider->Center * body_scale};
            glm::vec3 scale = body_scale;
            if (&collider->Get_Object() != &body_object) {
                // Composed from local poses only, so that it does not drift as the body moves.
                glm::mat4 to_body(1.0f);
                for (const Scene_Object* o = &collider->Get_Object(); o != &body_object;
                     o = o->Get_Parent()) {
                    to_body = Local_Matrix(o->Get_Node()) * to_body;
                    part.Rotation = o->Get_Node().Get_Local_Rotation() * part.Rotation;
                }
                part.Position = body_scale * glm::vec3(to_body * glm::vec4(collider->Center, 1.0f));
                scale = collider->Get_Node().Get_Lossy_Scale();
            }
            part.Geometry = collider->Get_Geometry(glm::abs(scale));
            if (part.Geometry.Is_Valid()) parts.push_back(part);
        }
        return parts;
    }

    // Identical colliders (items made from one template) share one shape: building a shape with its
    // polyhedral features costs far more than a step.
    std::shared_ptr<btCollisionShape> Shared_Shape(const Collider_Geometry& geometry) {
        std::erase_if(Shape_Cache, [](const auto& entry) { return entry.second.expired(); });
        for (const auto& [key, shape] : Shape_Cache)
            if (key == geometry) return shape.lock();
        std::shared_ptr<btCollisionShape> shape = Make_Shape(geometry);
        Shape_Cache.emplace_back(geometry, shape);
        return shape;
    }

    void Build_Shape(Physics_Object& object, std::vector<Shape_Part> parts) {
        object.Com = glm::vec3(0.0f);
        float total = 0.0f;
        for (const Shape_Part& part : parts) {
            object.Com += part.Position * part.Geometry.Volume();
            total += part.Geometry.Volume();
        }
        object.Com =
            total > 0.0f ? object.Com / total : (parts.empty() ? glm::vec3(0.0f) : parts[0].Position);

        std::vector<std::shared_ptr<btCollisionShape>> shapes;
        const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
        if (parts.empty()) {
            shapes.push_back(std::make_shared<btEmptyShape>());
        } else if (parts.size() == 1 && parts[0].Rotation == identity && parts[0].Position == object.Com) {
            shapes.push_back(Shared_Shape(parts[0].Geometry));
        } else {
            auto compound = std::make_shared<btCompoundShape>(false, static_cast<int>(parts.size()));
            for (const Shape_Part& part : parts) {
                shapes.push_back(Shared_Shape(part.Geometry));
                compound->addChildShape(btTransform(To_Bt(part.Rotation), To_Bt(part.Position - object.Com)),
                                        shapes.back().get());
            }
            shapes.push_back(std::move(compound));
        }
        if (!object.Bt) {
            object.Bt = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shapes.back().get()));
            object.Bt->setUserPointer(&object);
            object.Bt->setSleepingThresholds(0.05f,
                                             0.1f); // small scene units: Bullet's defaults sleep too early
        } else {
            if (object.In_World) World.removeRigidBody(object.Bt.get());
            object.In_World = false;
            object.Bt->setCollisionShape(shapes.back().get());
        }
        object.Shapes = std::move(shapes); // the old shapes go only now that nothing uses them
        object.Parts = std::move(parts);
    }

    // reshaped: the shape was rebuilt, so mass, inertia and membership are applied again.
    void Apply_Settings(Physics_Object& object, bool reshaped) {
        btRigidBody& bt = *object.Bt;
        const e_Mode mode = object.Static               ? e_Mode::Static
                            : object.Body->Is_Kinematic ? e_Mode::Kinematic
                                                        : e_Mode::Dynamic;
        const float mass = mode == e_Mode::Dynamic ? std::max(object.Body->Mass, 1e-4f) : 0.0f;
        bool refresh_gravity = false;
        if (reshaped || mode != object.Mode || mass != object.Mass) {
            const bool was_dynamic = object.Mode == e_Mode::Dynamic;
            if (object.In_World) World.removeRigidBody(&bt);
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (mass > 0.0f) {
                if (object.Parts.empty())
                    inertia = btVector3(mass, mass, mass) * 0.1f;
                else
                    bt.getCollisionShape()->calculateLocalInertia(mass, inertia);
            }
            bt.setMassProps(mass, inertia);
            const int kind = mode == e_Mode::Static      ? btCollisionObject::CF_STATIC_OBJECT
                             : mode == e_Mode::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                         : 0;
            bt.setCollisionFlags((bt.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                             btCollisionObject::CF_KINEMATIC_OBJECT)) |
                                 kind);
            bt.updateInertiaTensor();
            if (mode == e_Mode::Kinematic) {
                bt.forceActivationState(DISABLE_DEACTIVATION);
            } else {
                bt.forceActivationState(ACTIVE_TAG);
                bt.setDeactivationTime(0.0f);
            }
            if (!was_dynamic) { // a body let go starts at rest
                bt.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
                bt.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            }
            if (mode == e_Mode::Dynamic && !object.Parts.empty()) {
                // Continuous collision for fast small bodies, so they do not pass through thin shapes.
                btVector3 low, high;
                bt.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
                const btVector3 size = high - low;
                const float smallest = 0.5f * std::min({size.x(), size.y(), size.z()});
                bt.setCcdMotionThreshold(smallest);
                bt.setCcdSweptSphereRadius(0.8f * smallest);
            }
            World.addRigidBody(&bt);
            object.In_World = true;
            object.Mode = mode;
            object.Mass = mass;
            refresh_gravity = true;
        }
        const bool gravity = mode == e_Mode::Dynamic && object.Body->Use_Gravity;
        if (refresh_gravity || gravity != object.Gravity) {
            bt.setFlags(gravity ? bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            bt.setGravity(gravity ? To_Bt(Owner.Gravity) : btVector3(0.0f, 0.0f, 0.0f));
            object.Gravity = gravity;
        }
        if (object.Body &&
            (object.Body->Drag != object.Drag || object.Body->Angular_Drag != object.Angular_Drag)) {
            object.Drag = object.Body->Drag;
            object.Angular_Drag = object.Body->Angular_Drag;
            const auto fraction = [](float drag) {
                return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
            };
            bt.setDamping(fraction(object.Drag), fraction(object.Angular_Drag));
        }
        const Collider* material = object.Static              ? object.Static
                                   : object.Colliders.empty() ? nullptr
                                                              : object.Colliders[0];
        const float friction = material ? material->Friction : 0.6f;
        const float bounciness = material ? material->Bounciness : 0.0f;
        if (friction != object.Friction || bounciness != object.Bounciness) {
            bt.setFriction(friction);
            bt.setRestitution(bounciness);
            object.Friction = friction;
            object.Bounciness = bounciness;
        }
    }

    void Pose_In(Physics_Object& object, bool force) {
        const Node& node = object.Get_Node();
        const glm::vec3 position = node.Get_World_Position();
        const glm::quat rotation = node.Get_World_Rotation();
        if (!force && position == object.Synced_Position && rotation == object.Synced_Rotation) return;
        object.Synced_Position = position;
        object.Synced_Rotation = rotation;
        const btTransform transform(To_Bt(rotation), To_Bt(position + rotation * object.Com));
        btRigidBody& bt = *object.Bt;
        if (object.Mode != e_Mode::Dynamic) Wake_Around(bt); // what rested where it was
        bt.setWorldTransform(transform);
        bt.setInterpolationWorldTransform(transform); // a teleport: no velocity from the jump
        object.Written = transform;
        if (object.Mode == e_Mode::Dynamic) {
            bt.activate(true);
        } else {
            World.updateSingleAabb(&bt);
            Wake_Around(bt);
        }
    }

    void Refresh(Physics_Object& object) {
        std::vector<Shape_Part> parts = Compute_Parts(object);
        const bool is_new = !object.Bt;
        const bool rebuilt = is_new || parts != object.Parts;
        if (rebuilt) Build_Shape(object, std::move(parts));
        Apply_Settings(object, rebuilt);
        Pose_In(object, rebuilt);
        if (is_new && object.Body) {
            Rigid_Body& body = *object.Body;
            body.Handle = &object;
            if (object.Mode == e_Mode::Dynamic) {
                object.Bt->setLinearVelocity(To_Bt(body.Pending_Velocity));
                object.Bt->setAngularVelocity(To_Bt(body.Pending_Angular_Velocity));
                object.Bt->applyCentralForce(To_Bt(body.Pending_Force));
                object.Bt->applyTorque(To_Bt(body.Pending_Torque));
            }
            body.Pending_Velocity = body.Pending_Angular_Velocity = body.Pending_Force = body.Pending_Torque =
                glm::vec3(0.0f);
        }
    }

    void Write_Back() {
        for (const auto& object : Objects) {
            if (object->Mode != e_Mode::Dynamic) continue;
            const btTransform& transform = object->Bt->getWorldTransform();
            if (transform == object->Written) continue; // asleep or unmoved: the node keeps its version
            object->Written = transform;
            const glm::quat rotation = To_Glm(transform.getRotation());
            Node& node = object->Get_Node();
            node.Set_World_Position(To_Glm(transform.getOrigin()) - rotation * object->Com);
            node.Set_World_Rotation(rotation);
            object->Synced_Position = node.Get_World_Position();
            object->Synced_Rotation = node.Get_World_Rotation();
        }
    }

    std::vector<Contact_Event> Collect_Contacts() {
        std::vector<Contact_Event> events;
        std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> now;
        for (int i = 0; i < Dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = Dispatcher.getManifoldByIndexInternal(i);
            if (manifold->getNumContacts() == 0) continue;
            auto* a = static_cast<Physics_Object*>(manifold->getBody0()->getUserPointer());
            auto* b = static_cast<Physics_Object*>(manifold->getBody1()->getUserPointer());
            if (!a->Body && !b->Body) continue;
            const auto key = std::minmax(a->Id, b->Id);
            if (now.contains(key)) continue;
            if (Contacts.contains(key)) {
                now.emplace(key, Pair{a, b});
                continue;
            }
            const btManifoldPoint* deepest = &manifold->getContactPoint(0);
            for (int p = 1; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() < deepest->getDistance())
                    deepest = &manifold->getContactPoint(p);
            if (deepest->getDistance() > Touch_Distance) continue;
            now.emplace(key, Pair{a, b});
            const glm::vec3 normal_to_a = To_Glm(deepest->m_normalWorldOnB);
            Queue_Contact(events, true, *a, *b, b->Part_Collider(deepest->m_index1),
                          To_Glm(deepest->getPositionWorldOnA()), normal_to_a);
            Queue_Contact(events, true, *b, *a, a->Part_Collider(deepest->m_index0),
                          To_Glm(deepest->getPositionWorldOnB()), -normal_to_a);
        }
        for (const auto& [key, pair] : Contacts)
            if (!now.contains(key)) {
                const glm::vec3 zero(0.0f);
                Queue_Contact(events, false, *pair.A, *pair.B, pair.B->Part_Collider(-1), zero, zero);
                Queue_Contact(events, false, *pair.B, *pair.A, pair.A->Part_Collider(-1), zero, zero);
            }
        Contacts = std::move(now);
        return events;
    }
};

Physics_World::Physics_World(Runtime& runtime) : Owner(runtime), State(std::make_unique<Impl>(*this)) {
    State->World.setGravity(To_Bt(Gravity));
    Hook = runtime.Add_Hook(e_Frame_Stage::Physics_Step, [this] { Step(Owner.Get_Time().Fixed_Delta_Time); });
}

Physics_World::~Physics_World() {
    Owner.Remove_Hook(Hook);
    for (const auto& object : State->Objects)
        if (object->In_World) State->World.removeRigidBody(object->Bt.get());
    for (Rigid_Body* body : State->Bodies)
        body->World = nullptr, body->Handle = nullptr;
    for (Collider* collider : State->Colliders)
        collider->World = nullptr, collider->Owner_Object = nullptr, collider->Attached_Body = nullptr;
}

void Physics_World::Set_Gravity(const glm::vec3& gravity) {
    Gravity = gravity;
    State->World.setGravity(To_Bt(gravity)); // every body not opted out takes it
    for (const auto& object : State->Objects)
        if (object->Mode == e_Mode::Dynamic && object->Gravity) object->Bt->activate(true);
}

std::size_t Physics_World::Get_Object_Count() const {
    return static_cast<std::size_t>(State->World.getNumCollisionObjects());
}

void Physics_World::Step(float seconds) {
    if (Stepping || !(seconds > 0.0f)) return;
    Stepping = true;
    Impl& s = *State;
    if (s.Topology_Dirty || s.Chains_Changed()) s.Resolve();
    for (std::size_t i = 0; i < s.Objects.size(); ++i)
        s.Refresh(*s.Objects[i]);
    s.World.stepSimulation(seconds, 0); // no substeps: exactly one step of this length
    s.Write_Back();
    ++Steps;
    std::vector<Contact_Event> events = s.Collect_Contacts();
    Stepping = false;
    // Raised after the world is consistent again: a listener may deactivate or destroy objects.
    for (const Contact_Event& event : events)
        if (Rigid_Body* body = event.Target.Get(); body && body->Is_Active_And_Enabled())
            (event.Enter ? body->Collision_Enter : body->Collision_Exit).Emit(event.Hit);
}

void Physics_World::Add_Body(Rigid_Body& body) {
    State->Bodies.push_back(&body);
    State->New_Object(&body, nullptr);
    State->Topology_Dirty = true;
}

void Physics_World::Remove_Body(Rigid_Body& body) {
    std::erase(State->Bodies, &body);
    for (const auto& object : State->Objects)
        if (object->Body == &body) {
            State->Delete_Object(*object);
            break;
        }
    body.World = nullptr;
    body.Handle = nullptr;
    State->Topology_Dirty = true;
}

void Physics_World::Add_Collider(Collider& collider) {
    State->Colliders.push_back(&collider);
    State->Topology_Dirty = true;
}

void Physics_World::Remove_Collider(Collider& collider) {
    std::erase(State->Colliders, &collider);
    if (Physics_Object* owner = collider.Owner_Object) {
        if (owner->Static == &collider)
            State->Delete_Object(*owner);
        else
            std::erase(owner->Colliders, &collider);
    }
    collider.World = nullptr;
    collider.Owner_Object = nullptr;
    collider.Attached_Body = nullptr;
    State->Topology_Dirty = true;
}

glm::vec3 Physics_World::Get_Body_Velocity(const Physics_Object& object, bool angular) {
    return To_Glm(angular ? object.Bt->getAngularVelocity() : object.Bt->getLinearVelocity());
}

void Physics_World::Set_Body_Velocity(Physics_Object& object, const glm::vec3& velocity, bool angular) {
    if (object.Mode != e_Mode::Dynamic) return;
    if (angular)
        object.Bt->setAngularVelocity(To_Bt(velocity));
    else
        object.Bt->setLinearVelocity(To_Bt(velocity));
    object.Bt->activate(true);
}

void Physics_World::Push_Body(Physics_Object& object, const glm::vec3& force, const glm::vec3& torque,
                              const glm::vec3& impulse) {
    if (object.Mode != e_Mode::Dynamic) return;
    object.Bt->applyCentralForce(To_Bt(force));
    object.Bt->applyTorque(To_Bt(torque));
    object.Bt->applyCentralImpulse(To_Bt(impulse));
    object.Bt->activate(true);
}

void Physics_World::Push_Body_At(Physics_Object& object, const glm::vec3& force,
                                 const glm::vec3& world_point) {
    if (object.Mode != e_Mode::Dynamic) return;
    object.Bt->applyForce(To_Bt(force), To_Bt(world_point) - object.Bt->getCenterOfMassPosition());
    object.Bt->activate(true);
}

bool Physics_World::Is_Body_Sleeping(const Physics_Object& object) {
    return object.Bt->getActivationState() == ISLAND_SLEEPING;
}

void Physics_World::Wake_Body(Physics_Object& object) {
    object.Bt->activate(true);
}

Physics_World& Install_Physics(Runtime& runtime) {
    if (Physics_World* world = runtime.Find_Service<Physics_World>()) return *world;
    if (!runtime.Get_Types().Find("Rigid_Body")) Register_Physics_Types(runtime.Get_Types());
    return runtime.Add_Service<Physics_World>(runtime);
}

void Register_Physics_Types(Type_Registry& types) {
    types.Register<Rigid_Body>("Rigid_Body");
    types.Register<Box_Collider>("Box_Collider");
    types.Register<Sphere_Collider>("Sphere_Collider");
    types.Register<Capsule_Collider>("Capsule_Collider");
    types.Register<Cylinder_Collider>("Cylinder_Collider");
    types.Register<Mesh_Collider>("Mesh_Collider");
}

} // namespace Engine
