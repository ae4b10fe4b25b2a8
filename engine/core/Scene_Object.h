#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class Runtime;

// Render layers 0..31; names come from the content's layer table (engine/content/Layer_Table.h).
constexpr int Layer_Count = 32;

// An object in a scene: name, tag, render layer, active flag, a node, ordered children, components.
// Children and components are owned; destruction happens at the end of the frame.
class Scene_Object final : public Object {
public:
    Scene_Object(Scene& scene, std::string name);
    ~Scene_Object() override;

    std::string Name;
    std::string Tag;

    Scene& Get_Scene() const { return *Owner_Scene; }
    Runtime& Get_Runtime() const;
    Node& Get_Node() { return Pose; }
    const Node& Get_Node() const { return Pose; }

    int Get_Layer() const { return Layer; }
    void Set_Layer(int layer);
    // Bit mask of the layers of this object and everything below it.
    std::uint32_t Get_Subtree_Layer_Mask() const;

    bool Is_Active_Self() const { return Active_Self; }
    bool Is_Active_In_Hierarchy() const { return Active_In_Hierarchy; }
    void Set_Active(bool active);

    // Hierarchy. A null parent means a root object of the scene.
    Scene_Object* Get_Parent() const { return Parent; }
    const std::vector<std::unique_ptr<Scene_Object>>& Get_Children() const { return Children; }
    std::size_t Get_Child_Count() const { return Children.size(); }
    // Raised whenever a child is added or leaves and whenever a child's local pose changes, so an index of
    // the children can tell that it is out of date.
    std::uint64_t Get_Children_Version() const { return Children_Version; }
    Scene_Object* Get_Child(std::size_t index) const { return Children.at(index).get(); }
    Scene_Object* Find_Child(std::string_view name) const;
    // A path of child names separated by '/', relative to this object.
    Scene_Object* Find_Path(std::string_view path) const;
    std::string Get_Path() const;
    std::size_t Get_Sibling_Index() const;
    // Creates an active child with no components, at the end of the children.
    Scene_Object* Create_Child(std::string name);
    // Moves this object under parent (null: scene root). keep_world keeps the world pose, otherwise
    // the local pose stays as it is.
    void Set_Parent(Scene_Object* parent, bool keep_world = true);

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Get_All_Components() const { return Components; }
    template <class T, class... Args> T* Add_Component(Args&&... args);
    template <class T> T* Get_Component() const;
    template <class T> std::vector<T*> Get_Components() const;
    // Depth first in child order, this object included; inactive objects are skipped unless asked.
    template <class T> T* Get_Component_In_Children(bool include_inactive = false) const;
    // Pre-order, this object included, inactive objects included unless asked otherwise.
    template <class T> std::vector<T*> Get_Components_In_Children(bool include_inactive = true) const;
    // Adds an already made component (the content loader uses this).
    Component* Attach(std::unique_ptr<Component> component);

    // Destroys this object and everything below it at the end of the frame; until then it still
    // counts as a child of its parent.
    void Destroy();
    bool Is_Destroy_Pending() const { return Destroy_Pending; }

    // Records that something drawn by this object changed (pose, activation, appearance).
    void Mark_Changed() const;

    // Pre-order walk over this object and its descendants.
    template <class F> void Walk(F&& visit, bool include_inactive = true);

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Node;
    friend class Runtime;

    void Refresh_Active(bool parent_active);
    void Invalidate_Subtree_Mask() const;
    std::unique_ptr<Scene_Object> Detach_From_Parent();
    void Remove_Component(Component& component);

    Scene* Owner_Scene;
    Node Pose;
    Scene_Object* Parent = nullptr;
    std::vector<std::unique_ptr<Scene_Object>> Children;
    std::vector<std::unique_ptr<Component>> Components;
    int Layer = 0;
    bool Active_Self = true;
    bool Active_In_Hierarchy = false; // set once the object is in a live scene
    bool Destroy_Pending = false;
    mutable bool Subtree_Mask_Valid = false;
    std::uint64_t Children_Version = 0;
    mutable std::uint32_t Subtree_Mask = 0;
};

template <class T, class... Args> T* Scene_Object::Add_Component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T> T* Scene_Object::Get_Component() const {
    for (const auto& component : Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->Destroy_Pending)
            return typed;
    return nullptr;
}

template <class T> std::vector<T*> Scene_Object::Get_Components() const {
    std::vector<T*> found;
    for (const auto& component : Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->Destroy_Pending)
            found.push_back(typed);
    return found;
}

template <class T> T* Scene_Object::Get_Component_In_Children(bool include_inactive) const {
    if (!include_inactive && !Active_In_Hierarchy) return nullptr;
    if (T* own = Get_Component<T>()) return own;
    for (const auto& child : Children)
        if (T* found = child->Get_Component_In_Children<T>(include_inactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> Scene_Object::Get_Components_In_Children(bool include_inactive) const {
    std::vector<T*> found;
    const_cast<Scene_Object*>(this)->Walk(
        [&](Scene_Object& object) {
            for (T* component : object.Get_Components<T>())
                found.push_back(component);
        },
        include_inactive);
    return found;
}

template <class F> void Scene_Object::Walk(F&& visit, bool include_inactive) {
    if (!include_inactive && !Active_In_Hierarchy) return;
    visit(*this);
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < Children.size(); ++i)
        Children[i]->Walk(visit, include_inactive);
}

} // namespace Engine
