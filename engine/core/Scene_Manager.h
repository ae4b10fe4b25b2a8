#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;
class Scene;
class Scene_Object;

enum class e_Load_Scene_Mode { Single, Additive };

// Loaded scenes, asynchronous loads and unloads, and the scene-loaded notification.
// A load requested in one frame completes in the frame loop's scene stage of a later frame: the scene is
// built by the scene source (the content loader), goes live, and then Scene_Loaded is raised.
// A scene that fails to build is not added at all: never half-loaded.
class Scene_Manager {
public:
    // Builds the named scene into the (not yet live) scene given; false when it cannot.
    using Scene_Source = std::function<bool(Scene& scene, const std::string& name)>;

    explicit Scene_Manager(Runtime& runtime);
    ~Scene_Manager();

    void Set_Scene_Source(Scene_Source source) { Source = std::move(source); }
    void Set_Asset_Releaser(std::function<void()> releaser) { Releaser = std::move(releaser); }

    std::shared_ptr<Async_Operation> Load_Scene(const std::string& name, e_Load_Scene_Mode mode);
    std::shared_ptr<Async_Operation> Load_Scene_Additive(const std::string& name) {
        return Load_Scene(name, e_Load_Scene_Mode::Additive);
    }
    std::shared_ptr<Async_Operation> Unload_Scene(Scene* scene);
    // Frees shared assets that nothing references any more, and hands the process's free heap back to
    // the system.
    void Release_Unused_Assets();

    // A live scene made at once from code (tools and tests).
    Scene& Create_Scene(const std::string& name);

    std::size_t Get_Scene_Count() const { return Scenes.size(); }
    Scene* Get_Scene_At(std::size_t index) const { return Scenes.at(index).get(); }
    Scene* Find_Scene(const std::string& name) const;
    // Every object with the tag, in scene order then pre-order.
    std::vector<Scene_Object*> Find_Objects_With_Tag(const std::string& tag) const;

    Signal<Scene*, e_Load_Scene_Mode> Scene_Loaded;

    // Frame stage: completes the loads and unloads requested before this frame.
    void Process_Requests();
    // A load or unload waits for the next frame.
    bool Has_Requests() const { return !Requests.empty(); }
    void Unload_All();

private:
    struct Request {
        bool Load;
        std::string Name;
        e_Load_Scene_Mode Mode;
        Scene* Target;
        std::shared_ptr<Async_Operation> Operation;
        std::uint64_t Frame;
    };

    Runtime& Owner;
    Scene_Source Source;
    std::function<void()> Releaser;
    std::vector<std::unique_ptr<Scene>> Scenes;
    std::vector<Request> Requests;
};

} // namespace Engine
