/*
 * Runs the physics step and gives components their way into it. Enabled bodies and colliders are
 * only listed and flagged at first; the next Step assigns owners, refreshes every object,
 * simulates, writes poses back and finally raises contact signals. All simulation state sits in
 * Impl, shared with the synchronising methods. The static body functions work on a Physics_Object
 * whose Bullet body exists, which holds once Rigid_Body has its Handle.
 */
#include "engine/physics/internal/Physics_Internal.h"

#include "engine/core/Type_Registry.h"
#include "engine/physics/Box_Collider.h"
#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Cylinder_Collider.h"
#include "engine/physics/Mesh_Collider.h"
#include "engine/physics/Sphere_Collider.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>

namespace Engine {

using namespace Physics_Detail;

namespace {
// Two materials meet with the average of their friction and bounciness (Bullet multiplies them by
// default, so a bouncy ball would never bounce on a floor of bounciness 0).
btScalar Average_Friction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction of 0.2 against 0.6 gives 0.4, whichever object comes first.
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar Average_Restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}
// Rolling resistance is the larger of the two: a body that should not roll stops on any surface.
btScalar Larger_Rolling_Friction(const btCollisionObject* a, const btCollisionObject* b) {
    // With 0.1 on a ball and 0 on the floor the result is 0.1, where a product would cancel the
    // resistance.
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar Larger_Spinning_Friction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}
} // namespace

// Sets up collision handling before any body exists: the pair filter goes into the broadphase, and
// cylinder pairs get their own contact algorithm.
Physics_World::Impl::Impl(Physics_World& owner) : Owner(owner) {
    Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&Pairs);
    // A cylinder meets flat shapes in one point per step and topples; several points at once keep it
    // standing. (Boxes and hulls get whole faces from their polyhedral features instead, and round
    // shapes must not be perturbed: they would wander.)
    Multipoint.m_numPerturbationIterations = 3;
    Multipoint.m_minimumPointsPerturbationThreshold = 3;
    for (int other : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE}) {
        // The dispatcher looks algorithms up by ordered pair, so each combination is entered both
        // ways round.
        Dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, other, &Multipoint);
        Dispatcher.registerCollisionCreateFunc(other, CYLINDER_SHAPE_PROXYTYPE, &Multipoint);
    }
}

Physics_World::Physics_World(Runtime& runtime) : Owner(runtime), State(std::make_unique<Impl>(*this)) {
    // Passed here and not by Impl, because State is built before the Gravity member is
    // initialised.
    State->World.setGravity(To_Bt(Gravity));
    // Process-wide in Bullet; every world sets the same.
    gCalculateCombinedFrictionCallback = &Average_Friction;
    gCalculateCombinedRestitutionCallback = &Average_Restitution;
    gCalculateCombinedRollingFrictionCallback = &Larger_Rolling_Friction;
    gCalculateCombinedSpinningFrictionCallback = &Larger_Spinning_Friction;
    // The hook captures this world, so it must be removed before the world goes; the destructor
    // does that first.
    Hook = runtime.Add_Hook(e_Frame_Stage::Physics_Step, [this] { Step(Owner.Get_Time().Fixed_Delta_Time); });
}

// Components can outlive the world. Clearing their pointers keeps a later Rigid_Body destructor or
// On_Disable from calling into it, and Bullet bodies leave the simulation before State frees them.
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

// Counts what Bullet holds, so a body or collider added since the last step is not included yet.
std::size_t Physics_World::Get_Object_Count() const {
    return static_cast<std::size_t>(State->World.getNumCollisionObjects());
}

void Physics_World::Step(float seconds) {
    // A nested call during the step is ignored, and the negated comparison turns away NaN along
    // with zero and negative lengths.
    if (Stepping || !(seconds > 0.0f)) return;
    Stepping = true;
    Impl& s = *State;
    // The flag covers components added or removed; the chain check covers objects that moved
    // within the hierarchy.
    if (s.Topology_Dirty || s.Chains_Changed()) s.Resolve();
    for (std::size_t i = 0; i < s.Objects.size(); ++i)
        s.Refresh(*s.Objects[i]);
    s.World.stepSimulation(seconds, 0); // no substeps: exactly one step of this length
    s.Write_Back();
    // Counted before the signals, so a listener reading Get_Step_Count sees this step included.
    ++Steps;
    std::vector<Contact_Event> events = s.Collect_Contacts();
    Stepping = false;
    // Raised after the world is consistent again: a listener may deactivate or destroy objects.
    for (const Contact_Event& event : events)
        if (Rigid_Body* body = event.Target.Get(); body && body->Is_Active_And_Enabled())
            (event.Enter ? body->Collision_Enter : body->Collision_Exit).Emit(event.Hit);
}

// Creates the record at once, but the Bullet body and the Handle follow in the next Step. Until
// then Rigid_Body gathers its motion in pending values.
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
            // Delete_Object has erased an element of Objects, so the loop's iterators are no
            // longer valid and it has to end here.
            break;
        }
    body.World = nullptr;
    body.Handle = nullptr;
    // The body's former colliders need a new owner: a body further up, or a static object each.
    State->Topology_Dirty = true;
}

void Physics_World::Add_Collider(Collider& collider) {
    State->Colliders.push_back(&collider);
    State->Topology_Dirty = true;
}

// A static collider takes its object with it. One owned by a body just leaves the list, and the
// next Refresh finds the parts changed and rebuilds the shape.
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
    // Mode is the one applied in the last step, so a body switched from kinematic just now still
    // ignores this until the next one.
    if (object.Mode != e_Mode::Dynamic) return;
    if (angular)
        object.Bt->setAngularVelocity(To_Bt(velocity));
    else
        object.Bt->setLinearVelocity(To_Bt(velocity));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    object.Bt->activate(true);
}

// Serves Add_Force, Add_Torque and Add_Impulse, which pass zero for what they do not use. Force
// and torque add up until the step consumes them; the impulse changes the velocity at once.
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
    // Bullet expects the point relative to the centre of mass: a centre at (0, 1, 0) and a world
    // point at (1, 1, 0) give the arm (1, 0, 0).
    object.Bt->applyForce(To_Bt(force), To_Bt(world_point) - object.Bt->getCenterOfMassPosition());
    object.Bt->activate(true);
}

bool Physics_World::Is_Body_Sleeping(const Physics_Object& object) {
    // A body that merely wants to sleep still counts as awake. Kinematic bodies never report
    // sleep, as Apply_Settings disables their deactivation.
    return object.Bt->getActivationState() == ISLAND_SLEEPING;
}

void Physics_World::Wake_Body(Physics_Object& object) {
    object.Bt->activate(true);
}

Physics_World& Install_Physics(Runtime& runtime) {
    if (Physics_World* world = runtime.Find_Service<Physics_World>()) return *world;
    // The one name stands for all six types, which are registered together, so a registry filled
    // earlier is not filled twice.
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
