/*
 * Keeps the Bullet simulation and the scene nodes in agreement around each step. Resolve decides
 * which physics object owns each collider, Refresh then takes one object through Compute_Parts,
 * Build_Shape, Apply_Settings and Pose_In, and Write_Back copies simulated poses of dynamic
 * objects to their nodes. A Physics_Object remembers the parts, settings and poses applied last,
 * so work is done only where the current values differ. Resolve has to come before Refresh,
 * because Compute_Parts walks from a collider up to its body and relies on current ownership.
 */
#include "engine/physics/internal/Physics_Internal.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

namespace Engine {

using namespace Physics_Detail;

namespace {
// Scale applies first, then rotation, then translation, so a parent's matrix times a child's
// carries a point from the child's space into the parent's.
glm::mat4 Local_Matrix(const Node& node) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), node.Get_Local_Position()) *
                  glm::mat4_cast(node.Get_Local_Rotation());
    return glm::scale(m, node.Get_Local_Scale());
}
} // namespace

// Makes the record only; the first Refresh creates its Bullet body. Callers pass either a body or
// a static collider, not both. The reference survives growth of Objects, because the vector holds
// pointers, and dies with Delete_Object.
Physics_Object& Physics_World::Impl::New_Object(Rigid_Body* body, Collider* static_collider) {
    auto object = std::make_unique<Physics_Object>();
    object->Id = ++Last_Id;
    object->Body = body;
    object->Static = static_collider;
    Objects.push_back(std::move(object));
    return *Objects.back();
}

// Unlinks the object from Bullet, its components and the contact table, then frees it, so the
// reference passed in is dead afterwards. Colliders of a deleted body stay without an owner until
// the next Resolve.
void Physics_World::Impl::Delete_Object(Physics_Object& object) {
    if (object.In_World) {
        Wake_Around(*object.Bt); // what rested on it falls
        World.removeRigidBody(object.Bt.get());
    }
    if (object.Body) object.Body->Handle = nullptr;
    for (Collider* collider : object.Colliders)
        collider->Owner_Object = nullptr, collider->Attached_Body = nullptr;
    if (object.Static) object.Static->Owner_Object = nullptr;
    // Contact entries hold plain pointers to both objects, so those naming this one must go before
    // it is freed.
    std::erase_if(Contacts,
                  [&](const auto& entry) { return entry.second.A == &object || entry.second.B == &object; });
    std::erase_if(Objects, [&](const auto& each) { return each.get() == &object; });
}

// Asks the broadphase for everything near this body's box and activates the dynamic bodies among
// it. A sleeping body is not simulated, so without this it would hang in the air once its support
// is gone.
void Physics_World::Impl::Wake_Around(btRigidBody& body) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            btRigidBody* other = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (other && !other->isStaticOrKinematicObject()) other->activate(true);
            return true;
        }
    } waker;
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    // The box grows on every side so that bodies resting with a small gap are found too: above a
    // top face at y = 1, boxes starting as high as y = 1.05 count.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    Broadphase.aabbTest(low - slack, high + slack, waker);
}

// Compares each collider's recorded path to the root with the present one, so re-parenting is
// noticed without being reported. Recorded pointers are compared but not followed, so a stale one
// does no harm here.
bool Physics_World::Impl::Chains_Changed() const {
    for (const Collider* collider : Colliders) {
        std::size_t i = 0;
        for (const Scene_Object* o = &collider->Get_Object(); o; o = o->Get_Parent(), ++i)
            if (i >= collider->Chain.size() || collider->Chain[i] != o) return true;
        // The present path is shorter than the recorded one: with three objects recorded, a
        // collider now at the root gives i = 1.
        if (i != collider->Chain.size()) return true;
    }
    return false;
}

// Gives every collider its owner: the nearest body on its object or above, else a static object.
void Physics_World::Impl::Resolve() {
    Topology_Dirty = false;
    std::unordered_map<const Scene_Object*, Physics_Object*> body_of;
    for (const auto& object : Objects)
        if (object->Body) {
            // The first body of an object wins.
            body_of.emplace(&object->Body->Get_Object(), object.get());
            // The lists are refilled from scratch below, so a collider that changed bodies does
            // not linger in its old one.
            object->Colliders.clear();
        }
    for (Collider* collider : Colliders) {
        collider->Chain.clear();
        Physics_Object* owner = nullptr;
        for (const Scene_Object* o = &collider->Get_Object(); o; o = o->Get_Parent()) {
            // Recording goes on to the root even after an owner is found, because Chains_Changed
            // compares the whole path.
            collider->Chain.push_back(o);
            // The first hit on the way up wins: a collider on a wheel, under a car body that is
            // under a ferry body, belongs to the car.
            if (auto it = body_of.find(o); !owner && it != body_of.end()) owner = it->second;
        }
        Physics_Object* current = collider->Owner_Object;
        if (owner) {
            // The collider had a static object of its own and now joins a body; keeping both would
            // simulate it twice.
            if (current && current->Static == collider) Delete_Object(*current);
            owner->Colliders.push_back(collider);
            collider->Owner_Object = owner;
            collider->Attached_Body = owner->Body;
        } else if (!current || current->Static != collider) {
            // Reached only when the collider had no owner or belonged to a body. An existing
            // static object is kept together with its Bullet body.
            collider->Owner_Object = &New_Object(nullptr, collider);
            collider->Attached_Body = nullptr;
        }
    }
}

// Describes the shape the object should have now: scaled geometry with a position and rotation
// relative to the object. Refresh compares the result with the parts built last. Invalid geometry
// is left out, so the list may be empty.
std::vector<Shape_Part> Physics_World::Impl::Compute_Parts(const Physics_Object& object) const {
    std::vector<Shape_Part> parts;
    if (object.Static) {
        const glm::vec3 scale = object.Static->Get_Node().Get_Lossy_Scale();
        // Sizes take the absolute scale while the centre keeps its sign: a scale of -2 on x with
        // Center.x = 1 doubles the size and puts the part at x = -2.
        Collider_Geometry geometry = object.Static->Get_Geometry(glm::abs(scale));
        if (geometry.Is_Valid()) parts.push_back({object.Static, geometry, object.Static->Center * scale});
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
            // The walk relies on Resolve having found the body's object above the collider. It
            // stops short of that object, whose own pose is carried by the Bullet transform.
            for (const Scene_Object* o = &collider->Get_Object(); o != &body_object; o = o->Get_Parent()) {
                to_body = Local_Matrix(o->Get_Node()) * to_body;
                part.Rotation = o->Get_Node().Get_Local_Rotation() * part.Rotation;
            }
            // The composed matrix leaves out the body's scale, so it is applied here: a centred
            // collider on a child one unit above a body scaled by 2 ends up at (0, 2, 0).
            part.Position = body_scale * glm::vec3(to_body * glm::vec4(collider->Center, 1.0f));
            scale = collider->Get_Node().Get_Lossy_Scale();
        }
        part.Geometry = collider->Get_Geometry(glm::abs(scale));
        if (part.Geometry.Is_Valid()) parts.push_back(part);
    }
    return parts;
}

// reshaped: the shape was rebuilt, so mass, inertia and membership are applied again.
void Physics_World::Impl::Apply_Settings(Physics_Object& object, bool reshaped) {
    btRigidBody& bt = *object.Bt;
    const e_Mode mode = object.Static               ? e_Mode::Static
                        : object.Body->Is_Kinematic ? e_Mode::Kinematic
                                                    : e_Mode::Dynamic;
    // Bullet takes a mass of 0 as immovable, so a dynamic body gets at least 0.0001 even when Mass
    // is 0 or negative.
    const float mass = mode == e_Mode::Dynamic ? std::max(object.Body->Mass, 1e-4f) : 0.0f;
    bool refresh_gravity = false;
    if (reshaped || mode != object.Mode || mass != object.Mass) {
        // A body that was dynamic already keeps its velocity through a change of mass or shape.
        const bool was_dynamic = object.Mode == e_Mode::Dynamic;
        // Bullet chooses a body's list and default collision filter from its flags when it is
        // added, so it is taken out before the flags change and added again after.
        if (object.In_World) World.removeRigidBody(&bt);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) {
            // With no parts there is no shape to derive inertia from, and zero inertia would keep
            // torque from turning the body. A mass of 2 gets 0.2 on each axis.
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
            // Forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION; a body
            // that was kinematic would otherwise never sleep.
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
            // Half the thinnest side of the bounds. A side of 0.2 gives a threshold of 0.1 and a
            // swept radius of 0.08, so the sweep starts once a single step moves the body further
            // than 0.1.
            const float smallest = 0.5f * std::min({size.x(), size.y(), size.z()});
            bt.setCcdMotionThreshold(smallest);
            bt.setCcdSweptSphereRadius(0.8f * smallest);
        }
        if (mode == e_Mode::Dynamic)
            // Sees everything in the broadphase (Pair_Filter), but its continuous-collision sweep, which
            // tests only the mask, sees static and kinematic objects alone (see Pair_Filter).
            World.addRigidBody(&bt, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
        else
            World.addRigidBody(&bt);
        object.In_World = true;
        object.Mode = mode;
        object.Mass = mass;
        // Adding a dynamic body may hand it the world's gravity, so the object's own choice is
        // applied again below.
        refresh_gravity = true;
    }
    const bool gravity = mode == e_Mode::Dynamic && object.Body->Use_Gravity;
    if (refresh_gravity || gravity != object.Gravity) {
        // The flag stops later gravity changes on the Bullet world from overwriting the zero of a
        // body that opted out.
        bt.setFlags(gravity ? bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(gravity ? To_Bt(Owner.Gravity) : btVector3(0.0f, 0.0f, 0.0f));
        object.Gravity = gravity;
    }
    if (object.Body &&
        (object.Body->Drag != object.Drag || object.Body->Angular_Drag != object.Angular_Drag)) {
        object.Drag = object.Body->Drag;
        object.Angular_Drag = object.Body->Angular_Drag;
        // Bullet scales velocity by (1 - damping) to the power of the step time, so this value
        // yields exp(-drag * t). A drag of 1 becomes about 0.632 and leaves about 0.368 of the
        // speed after one second. Negative drag counts as 0.
        const auto fraction = [](float drag) {
            return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
        };
        bt.setDamping(fraction(object.Drag), fraction(object.Angular_Drag));
    }
    // Friction and bounciness are set per Bullet body, so the first collider in the list speaks
    // for all of them.
    const Collider* material = object.Static              ? object.Static
                               : object.Colliders.empty() ? nullptr
                                                          : object.Colliders[0];
    const float friction = material ? material->Friction : 0.6f;
    const float bounciness = material ? material->Bounciness : 0.0f;
    const float rolling = material ? std::max(material->Rolling_Friction, 0.0f) : 0.0f;
    if (friction != object.Friction || bounciness != object.Bounciness ||
        rolling != object.Rolling_Friction) {
        bt.setFriction(friction);
        bt.setRestitution(bounciness);
        // Bullet combines a body's rolling friction with the other's friction (and the reverse).
        bt.setRollingFriction(rolling);
        bt.setSpinningFriction(rolling);
        object.Friction = friction;
        object.Bounciness = bounciness;
        object.Rolling_Friction = rolling;
    }
}

// Moves the Bullet body to its node when the node's pose differs from the last synced one.
// Write_Back updates the synced pose as well, so its own writes do not count as moves. With force
// the comparison is skipped, as a rebuilt shape needs its transform set even if the node stands
// still.
void Physics_World::Impl::Pose_In(Physics_Object& object, bool force) {
    const Node& node = object.Get_Node();
    const glm::vec3 position = node.Get_World_Position();
    const glm::quat rotation = node.Get_World_Rotation();
    if (!force && position == object.Synced_Position && rotation == object.Synced_Rotation) return;
    object.Synced_Position = position;
    object.Synced_Rotation = rotation;
    // The Bullet origin sits at Com, not at the node: an unrotated node at (5, 0, 0) with Com (0,
    // 1, 0) gives (5, 1, 0). Write_Back subtracts the same offset.
    const btTransform transform(To_Bt(rotation), To_Bt(position + rotation * object.Com));
    btRigidBody& bt = *object.Bt;
    if (object.Mode != e_Mode::Dynamic) Wake_Around(bt); // what rested where it was
    bt.setWorldTransform(transform);
    bt.setInterpolationWorldTransform(transform); // a teleport: no velocity from the jump
    // Lets Write_Back see that the simulation has not moved the body since, so the node is not
    // written needlessly.
    object.Written = transform;
    if (object.Mode == e_Mode::Dynamic) {
        bt.activate(true);
    } else {
        World.updateSingleAabb(&bt);
        // The transform has changed by now, so this call reaches the bodies at the new place,
        // while the first reached those at the old one.
        Wake_Around(bt);
    }
}

// The order matters: inertia and sweep size come from the built shape, and Pose_In depends on the
// mode that Apply_Settings stores.
void Physics_World::Impl::Refresh(Physics_Object& object) {
    std::vector<Shape_Part> parts = Compute_Parts(object);
    const bool is_new = !object.Bt;
    const bool rebuilt = is_new || parts != object.Parts;
    if (rebuilt) Build_Shape(object, std::move(parts));
    Apply_Settings(object, rebuilt);
    Pose_In(object, rebuilt);
    if (is_new && object.Body) {
        Rigid_Body& body = *object.Body;
        // From here on Rigid_Body reads and writes the Bullet body directly instead of its pending
        // values.
        body.Handle = &object;
        // Comes after Apply_Settings, which may zero the velocities. For a body that enters as
        // kinematic the pending motion is dropped.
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

void Physics_World::Impl::Write_Back() {
    for (const auto& object : Objects) {
        if (object->Mode != e_Mode::Dynamic) continue;
        const btTransform& transform = object->Bt->getWorldTransform();
        if (transform == object->Written) continue; // asleep or unmoved: the node keeps its version
        object->Written = transform;
        const glm::quat rotation = To_Glm(transform.getRotation());
        Node& node = object->Get_Node();
        node.Set_World_Position(To_Glm(transform.getOrigin()) - rotation * object->Com);
        node.Set_World_Rotation(rotation);
        // Read back from the node, not copied from the values just set: the trip through parent
        // transforms may change the last digits, and Pose_In would take that for a move and
        // teleport the body.
        object->Synced_Position = node.Get_World_Position();
        object->Synced_Rotation = node.Get_World_Rotation();
    }
}

} // namespace Engine
