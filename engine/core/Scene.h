#pragma once
#include "engine/core/Object.h"
#include "engine/core/Scene_Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// A loaded scene: a name and its root objects in order. A scene is built first, then goes live:
// only then are its objects active and their components created.
class Scene final : public Object {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene() override;

    const std::string& Get_Name() const { return Name; }
    Runtime& Get_Runtime() const { return Owner; }
    bool Is_Live() const { return Live; }
    // Distinguishes two loads of the same scene file.
    std::uint64_t Get_Handle_Id() const { return Handle_Id; }

    Scene_Object* Create_Object(std::string name, Scene_Object* parent = nullptr);
    const std::vector<std::unique_ptr<Scene_Object>>& Get_Root_Objects() const { return Roots; }
    Scene_Object* Find_Root(std::string_view name) const;
    // Slash-separated path from a root object ("Canvas/Home_Screen/Play").
    Scene_Object* Find_Path(std::string_view path) const;

    // Activates the scene: every active object becomes active in the hierarchy and its components
    // are created and enabled in creation order.
    void Go_Live();
    // Disables and destroys every object now (scene unload and shutdown).
    void Destroy_All();

private:
    friend class Scene_Object;
    Runtime& Owner;
    std::string Name;
    std::vector<std::unique_ptr<Scene_Object>> Roots;
    std::uint64_t Handle_Id;
    bool Live = false;
};

} // namespace Engine
