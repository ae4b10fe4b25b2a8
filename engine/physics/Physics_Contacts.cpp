/*
 * Compares the touching pairs after a step with those of the previous call and returns enter and
 * exit events for the difference. The pairs live in Contacts, keyed by object ids, and each side
 * with a listening body gets its own event. Handlers are not run here; the events go back to the
 * caller.
 */
#include "engine/physics/internal/Physics_Internal.h"

#include <algorithm>

namespace Engine {

using namespace Physics_Detail;

namespace {
// A contact closer than this starts a collision (points a little apart only keep one going).
constexpr float Touch_Distance = 1e-3f;

void Queue_Contact(std::vector<Contact_Event>& events, bool enter, const Physics_Object& self,
                   const Physics_Object& other, Collider* other_collider, const glm::vec3& point,
                   const glm::vec3& normal) {
    // Static objects and bodies without enter or exit listeners get no event.
    if (!self.Body || self.Body->Collision_Enter.Size() + self.Body->Collision_Exit.Size() == 0) return;
    Scene_Object* other_object = other.Body ? &other.Body->Get_Object() : &other.Static->Get_Object();
    events.push_back(
        {enter, Ref<Rigid_Body>(self.Body), {other_object, other.Body, other_collider, point, normal}});
}
} // namespace

std::vector<Contact_Event> Physics_World::Impl::Collect_Contacts() {
    std::vector<Contact_Event> events;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> now;
    for (int i = 0; i < Dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = Dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        auto* a = static_cast<Physics_Object*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<Physics_Object*>(manifold->getBody1()->getUserPointer());
        if (!a->Body && !b->Body) continue;
        // Smaller id first, so the pair has one key whichever object Bullet lists as body 0.
        const auto key = std::minmax(a->Id, b->Id);
        if (now.contains(key)) continue;
        // A known pair goes on with any contact point, however far apart, and raises no new event.
        if (Contacts.contains(key)) {
            now.emplace(key, Pair{a, b});
            continue;
        }
        const btManifoldPoint* deepest = &manifold->getContactPoint(0);
        for (int p = 1; p < manifold->getNumContacts(); ++p)
            if (manifold->getContactPoint(p).getDistance() < deepest->getDistance())
                deepest = &manifold->getContactPoint(p);
        // Distances below zero mean overlap. A deepest point at 0.0005 starts a collision, one at
        // 0.002 does not, though a further manifold of the same pair still may.
        if (deepest->getDistance() > Touch_Distance) continue;
        now.emplace(key, Pair{a, b});
        // Bullet's normal points from B towards A, so each side receives the one that points at
        // itself.
        const glm::vec3 normal_to_a = To_Glm(deepest->m_normalWorldOnB);
        Queue_Contact(events, true, *a, *b, b->Part_Collider(deepest->m_index1),
                      To_Glm(deepest->getPositionWorldOnA()), normal_to_a);
        Queue_Contact(events, true, *b, *a, a->Part_Collider(deepest->m_index0),
                      To_Glm(deepest->getPositionWorldOnB()), -normal_to_a);
    }
    // No contact point is left for an ended pair, hence the zero vectors and the part index of -1.
    // The pointers were saved by an earlier call, so both objects must still exist.
    for (const auto& [key, pair] : Contacts)
        if (!now.contains(key)) {
            const glm::vec3 zero(0.0f);
            Queue_Contact(events, false, *pair.A, *pair.B, pair.B->Part_Collider(-1), zero, zero);
            Queue_Contact(events, false, *pair.B, *pair.A, pair.A->Part_Collider(-1), zero, zero);
        }
    Contacts = std::move(now);
    return events;
}

} // namespace Engine
