/*
 * Holds the root objects of a scene, with children owned by their parents, and switches the whole
 * tree on. Objects made before Go_Live start inactive in the hierarchy; Go_Live works out their
 * flags and activates their components as one batch. Destroy_All also runs from the destructor, so
 * the runtime's lifecycle must outlive the scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
std::uint64_t Next_Scene_Handle = 1;
}

Scene::Scene(Runtime& runtime, std::string name)
    : Owner(runtime), Name(std::move(name)), Handle_Id(Next_Scene_Handle++) {}

Scene::~Scene() {
    Destroy_All();
}

Scene_Object* Scene::Create_Object(std::string name, Scene_Object* parent) {
    if (parent && &parent->Get_Scene() != this) return nullptr;
    auto object = std::make_unique<Scene_Object>(*this, std::move(name));
    Scene_Object* raw = object.get();
    raw->Parent = parent;
    raw->Active_In_Hierarchy = parent ? parent->Is_Active_In_Hierarchy() : Live;
    if (parent) {
        parent->Children.push_back(std::move(object));
        parent->Invalidate_Subtree_Mask();
        ++parent->Children_Version;
    } else {
        Roots.push_back(std::move(object));
    }
    raw->Mark_Changed();
    return raw;
}

Scene_Object* Scene::Find_Root(std::string_view name) const {
    for (const auto& root : Roots)
        if (root->Name == name) return root.get();
    return nullptr;
}

Scene_Object* Scene::Find_Path(std::string_view path) const {
    const auto slash = path.find('/');
    // For A/B/C this looks up the root A and hands B/C on to it; without a slash the whole path is
    // the root's name.
    Scene_Object* root = Find_Root(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find_Path(path.substr(slash + 1));
}

void Scene::Go_Live() {
    if (Live) return;
    Live = true;
    std::vector<Component*> batch;
    for (const auto& root : Roots) {
        // Relies on Walk reaching a parent before its children, as a child's flag is derived from
        // its parent's.
        root->Walk([](Scene_Object& object) {
            object.Active_In_Hierarchy =
                object.Active_Self && (!object.Parent || object.Parent->Active_In_Hierarchy);
        });
        Lifecycle::Collect_Activation(*root, batch);
        root->Mark_Changed();
    }
    // Activation waits until the loop is done, so code it runs sees the flags of the whole scene
    // and may add roots without disturbing the iteration.
    Owner.Get_Lifecycle().Activate(std::move(batch));
}

void Scene::Destroy_All() {
    Lifecycle& lifecycle = Owner.Get_Lifecycle();
    for (const auto& root : Roots) {
        root->Mark_Changed();
        lifecycle.Destroy_Now(*root);
    }
    // Memory is released after the last Destroy_Now, so the roots still exist for one another
    // until then.
    Roots.clear();
    Live = false;
}

} // namespace Engine
