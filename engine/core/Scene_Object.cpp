/*
 * Keeps the object tree, its cached layer masks and its activation state consistent. Each object
 * is owned by its parent's Children or, for a root, by the scene's Roots. Active_In_Hierarchy is
 * derived from the object's own flag, its parent and whether the scene is live; Refresh_Active
 * updates it and drives Lifecycle, whether the cause is Set_Active or Set_Parent. Visible changes
 * go through Mark_Changed, which reports them for the layers in the subtree's mask.
 */
#include "engine/core/Scene_Object.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Type_Registry.h"

#include <algorithm>
#include <typeinfo>

namespace Engine {

// Pose is initialized before Parent and Children, so Node's constructor may keep the reference but
// must not read those members through it.
Scene_Object::Scene_Object(Scene& scene, std::string name)
    : Name(std::move(name)), Owner_Scene(&scene), Pose(*this) {}

// Components go before children so that a component's destructor can still see its subtree.
Scene_Object::~Scene_Object() {
    Components.clear();
    Children.clear();
}

Runtime& Scene_Object::Get_Runtime() const {
    return Owner_Scene->Get_Runtime();
}

void Scene_Object::Set_Layer(int layer) {
    // The range check keeps the shift by Layer in the mask valid; a layer outside 0..31 is
    // ignored.
    if (layer < 0 || layer >= Layer_Count || layer == Layer) return;
    // Marked before and after the change, so both layers are reported: a childless object going
    // from layer 2 to 5 bumps mask 4, then mask 32.
    Mark_Changed();
    Layer = layer;
    Invalidate_Subtree_Mask();
    Mark_Changed();
}

std::uint32_t Scene_Object::Get_Subtree_Layer_Mask() const {
    // Computing a mask also validates the masks of everything below, so a valid object has no
    // invalid descendant. Invalidate_Subtree_Mask relies on this.
    if (!Subtree_Mask_Valid) {
        std::uint32_t mask = 1u << Layer;
        for (const auto& child : Children)
            mask |= child->Get_Subtree_Layer_Mask();
        Subtree_Mask = mask;
        Subtree_Mask_Valid = true;
    }
    return Subtree_Mask;
}

void Scene_Object::Invalidate_Subtree_Mask() const {
    // Can stop at the first invalid ancestor, since everything above it is invalid already.
    for (const Scene_Object* object = this; object && object->Subtree_Mask_Valid; object = object->Parent)
        object->Subtree_Mask_Valid = false;
}

void Scene_Object::Mark_Changed() const {
    Get_Runtime().Get_Changes().Bump_Mask(Get_Subtree_Layer_Mask());
}

void Scene_Object::Set_Active(bool active) {
    if (Active_Self == active) return;
    Active_Self = active;
    // A root takes the scene's live state in place of a parent. Under an inactive parent only
    // Active_Self changes, and Refresh_Active returns early.
    const bool parent_active = Parent ? Parent->Active_In_Hierarchy : Owner_Scene->Is_Live();
    Refresh_Active(parent_active);
}

// Brings Active_In_Hierarchy of this subtree up to date and runs the callbacks that follow.
void Scene_Object::Refresh_Active(bool parent_active) {
    const bool now = parent_active && Active_Self;
    if (now == Active_In_Hierarchy) return;
    Lifecycle& lifecycle = Get_Runtime().Get_Lifecycle();
    if (now) {
        // Pre-order matters: each parent's flag is settled before its children read it. A child
        // switched off itself stays inactive, with everything below it.
        Walk([](Scene_Object& object) {
            object.Active_In_Hierarchy = object.Active_Self &&
                                         (!object.Parent || object.Parent->Active_In_Hierarchy) &&
                                         (object.Parent || object.Owner_Scene->Is_Live());
        });
        // Collected only after all flags are set, so callbacks see the whole subtree in its new
        // state.
        std::vector<Component*> batch;
        Lifecycle::Collect_Activation(*this, batch);
        lifecycle.Activate(std::move(batch));
    } else {
        // Routines end with the deactivation of their object; disabling alone keeps them.
        Walk([&](Scene_Object& object) {
            if (!object.Active_In_Hierarchy) return;
            for (const auto& component : object.Components) {
                component->Stop_All_Routines();
                if (component->Enable_Called) lifecycle.Disable(*component);
            }
        });
        // Flags are cleared in a second walk, so code run by Disable still sees the subtree as
        // active.
        Walk([](Scene_Object& object) { object.Active_In_Hierarchy = false; });
    }
    Mark_Changed();
}

Scene_Object* Scene_Object::Find_Child(std::string_view name) const {
    for (const auto& child : Children)
        if (child->Name == name) return child.get();
    return nullptr;
}

Scene_Object* Scene_Object::Find_Path(std::string_view path) const {
    const Scene_Object* current = this;
    // For "Panel/Play" the first turn finds Panel, the second Play. An empty path gives this
    // object, and a trailing slash is ignored.
    while (current && !path.empty()) {
        const auto slash = path.find('/');
        current = current->Find_Child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Scene_Object*>(current);
}

std::string Scene_Object::Get_Path() const {
    return Parent ? Parent->Get_Path() + "/" + Name : Name;
}

std::size_t Scene_Object::Get_Sibling_Index() const {
    const auto& siblings = Parent ? Parent->Children : Owner_Scene->Roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

Scene_Object* Scene_Object::Create_Child(std::string name) {
    return Owner_Scene->Create_Object(std::move(name), this);
}

// Hands ownership to the caller; dropping the result destroys the object. Parent keeps its old
// value until Set_Parent overwrites it, and the object must be in its sibling list.
std::unique_ptr<Scene_Object> Scene_Object::Detach_From_Parent() {
    auto& siblings = Parent ? Parent->Children : Owner_Scene->Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<Scene_Object> self = std::move(*it);
    siblings.erase(it);
    if (Parent) {
        Parent->Invalidate_Subtree_Mask();
        ++Parent->Children_Version;
    }
    return self;
}

void Scene_Object::Set_Parent(Scene_Object* parent, bool keep_world) {
    if (parent == Parent) return;
    // Starts at the new parent itself, so passing this object is refused too.
    for (const Scene_Object* p = parent; p; p = p->Parent)
        if (p == this) return; // cannot move under itself
    if (parent && &parent->Get_Scene() != Owner_Scene) return;
    // Read before detaching, because the world pose depends on the old parent chain.
    const glm::vec3 world_position = Pose.Get_World_Position();
    const glm::quat world_rotation = Pose.Get_World_Rotation();
    const glm::vec3 world_scale = Pose.Get_Lossy_Scale();
    Mark_Changed();
    std::unique_ptr<Scene_Object> self = Detach_From_Parent();
    Parent = parent;
    (parent ? parent->Children : Owner_Scene->Roots).push_back(std::move(self));
    if (parent) {
        parent->Invalidate_Subtree_Mask();
        ++parent->Children_Version;
    }
    Pose.Invalidate_World();
    if (keep_world) {
        // Expresses the saved world pose relative to the new parent: world scale 1 under a parent
        // of scale 2 becomes local scale 0.5.
        const glm::vec3 parent_scale = parent ? parent->Pose.Get_Lossy_Scale() : glm::vec3(1.0f);
        const glm::quat parent_rotation = parent ? parent->Pose.Get_World_Rotation() : glm::quat(1, 0, 0, 0);
        const glm::vec3 local_position =
            parent ? parent->Pose.Inverse_Transform_Point(world_position) : world_position;
        Pose.Set_Local_Pose(local_position, glm::inverse(parent_rotation) * world_rotation,
                            world_scale / parent_scale);
    }
    Mark_Changed();
    // Comes last, so callbacks run with the object in its final place and pose.
    Refresh_Active(parent ? parent->Active_In_Hierarchy : Owner_Scene->Is_Live());
}

Component* Scene_Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->Owner = this;
    // typeid on the dereferenced pointer gives the concrete class, not Component. This and Owner
    // are set before activation, which may need both.
    raw->Creation_Order = Get_Runtime().Get_Types().Get_Creation_Order(typeid(*raw));
    Components.push_back(std::move(component));
    // On an inactive object the component just waits until Refresh_Active collects it.
    if (Active_In_Hierarchy) Get_Runtime().Get_Lifecycle().Activate({raw});
    Mark_Changed();
    return raw;
}

void Scene_Object::Remove_Component(Component& component) {
    // Frees the component at once without calling Disable, so the caller must be finished with it.
    std::erase_if(Components, [&](const auto& c) { return c.get() == &component; });
}

void Scene_Object::Destroy() {
    if (Destroy_Pending) return;
    // Set first, so repeated calls queue the object only once.
    Destroy_Pending = true;
    Get_Runtime().Destroy_At_End_Of_Frame(*this);
}

} // namespace Engine
