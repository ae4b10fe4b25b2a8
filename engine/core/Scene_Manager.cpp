/*
 * Owns the loaded scenes and turns load and unload requests into changes of that list. Load_Scene
 * and Unload_Scene only queue a request stamped with the current frame count and return an
 * operation to watch; Process_Requests later carries out the requests of earlier frames and marks
 * their operations. A scene leaves the list before its objects are destroyed, so lookups made
 * during teardown no longer find it. Create_Scene bypasses the queue and does not raise
 * Scene_Loaded.
 */
#include "engine/core/Scene_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

Scene_Manager::Scene_Manager(Runtime& runtime) : Owner(runtime) {}

Scene_Manager::~Scene_Manager() { Unload_All(); }

std::shared_ptr<Async_Operation> Scene_Manager::Load_Scene(const std::string& name, e_Load_Scene_Mode mode) {
    auto operation = std::make_shared<Async_Operation>();
    Requests.push_back({true, name, mode, nullptr, operation, Owner.Get_Time().Frame_Count});
    return operation;
}

std::shared_ptr<Async_Operation> Scene_Manager::Unload_Scene(Scene* scene) {
    auto operation = std::make_shared<Async_Operation>();
    // The empty name and the Additive mode only fill the record; the unload branch of
    // Process_Requests reads Target and Operation.
    Requests.push_back({false, {}, e_Load_Scene_Mode::Additive, scene, operation, Owner.Get_Time().Frame_Count});
    return operation;
}

void Scene_Manager::Release_Unused_Assets() {
    // Runs before the trim, so that memory freed here can be handed back as well.
    if (Releaser) Releaser();
#if defined(__GLIBC__)
    // A level's objects, parsed files and assets are many allocations freed at once; glibc keeps the
    // freed pages for the process unless asked, so resident memory would climb level by level (about
    // 50 MB over the shipped levels) although nothing leaks.
    malloc_trim(0);
#endif
}

Scene& Scene_Manager::Create_Scene(const std::string& name) {
    Scenes.push_back(std::make_unique<Scene>(Owner, name));
    Scene& scene = *Scenes.back();
    scene.Go_Live();
    return scene;
}

Scene* Scene_Manager::Find_Scene(const std::string& name) const {
    for (const auto& scene : Scenes)
        if (scene->Get_Name() == name) return scene.get();
    return nullptr;
}

std::vector<Scene_Object*> Scene_Manager::Find_Objects_With_Tag(const std::string& tag) const {
    std::vector<Scene_Object*> found;
    for (const auto& scene : Scenes)
        for (const auto& root : scene->Get_Root_Objects())
            root->Walk([&](Scene_Object& object) {
                if (object.Tag == tag && !object.Is_Destroy_Pending()) found.push_back(&object);
            });
    return found;
}

void Scene_Manager::Process_Requests() {
    const std::uint64_t frame = Owner.Get_Time().Frame_Count;
    std::vector<Request> due;
    std::erase_if(Requests, [&](Request& request) {
        // A request made in frame 10 stays queued while the count is 10 and runs at 11.
        if (request.Frame >= frame) return false;
        due.push_back(std::move(request));
        return true;
    });
    // Works on the moved-out batch, because going live or a Scene_Loaded listener may queue new
    // requests and reallocate Requests.
    for (Request& request : due) {
        if (!request.Load) {
            // Compares addresses without dereferencing Target, so null or an address not in the
            // list fails the operation instead of being followed.
            auto it = std::find_if(Scenes.begin(), Scenes.end(),
                                   [&](const auto& scene) { return scene.get() == request.Target; });
            if (it != Scenes.end()) {
                std::unique_ptr<Scene> scene = std::move(*it);
                Scenes.erase(it);
                scene->Destroy_All();
            } else {
                request.Operation->Failed = true;
            }
            request.Operation->Done = true;
            continue;
        }
        auto scene = std::make_unique<Scene>(Owner, request.Name);
        // The scene is built outside the list; on failure the scenes already loaded stay, even in
        // Single mode.
        if (!Source || !Source(*scene, request.Name)) {
            if (!Source) Log_Error("No scene source to load \"" + request.Name + "\"");
            scene->Destroy_All();
            request.Operation->Failed = true;
            request.Operation->Done = true;
            continue;
        }
        if (request.Mode == e_Load_Scene_Mode::Single) Unload_All();
        // Listed before going live, so code started by Go_Live can already find the scene.
        Scenes.push_back(std::move(scene));
        Scene* loaded = Scenes.back().get();
        loaded->Go_Live();
        request.Operation->Done = true;
        Scene_Loaded.Emit(loaded, request.Mode);
    }
}

void Scene_Manager::Unload_All() {
    // Newest scene first; the list is read afresh each turn, so a scene added during teardown is
    // unloaded too.
    while (!Scenes.empty()) {
        std::unique_ptr<Scene> scene = std::move(Scenes.back());
        Scenes.pop_back();
        scene->Destroy_All();
    }
}

} // namespace Engine
