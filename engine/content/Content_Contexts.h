#pragma once
#include "engine/content/Content_Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Scene;

// Assets and templates by name.
using Asset_Map = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
// Loads an asset or template by name: null with an empty error when there is none of that name, null
// with the reason when it exists but cannot be loaded.
using Asset_Loader = std::function<std::shared_ptr<Asset>(std::string_view name, std::string& error)>;

// References in a scene file: objects by path from the scene's roots ("Level_Control/Plate").
class Scene_Context final : public Resolve_Context {
public:
    Scene_Context(Scene& scene, const Asset_Loader& loader) : Target(scene), Loader(loader) {}
    Scene_Object* Resolve_Object(std::string_view path) const override;
    std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const override;

private:
    Scene& Target;
    const Asset_Loader& Loader;
};

// References in a template file: objects by path below the instance's root ("" is the root itself).
// Assets come from the template's own dependencies, or, while the template is being checked, from the
// loader, and are recorded as its dependencies.
class Instance_Context final : public Resolve_Context {
public:
    Scene_Object* Root = nullptr;
    const Asset_Map* Fixed = nullptr;
    const Asset_Loader* Loader = nullptr;
    Asset_Map* Record = nullptr;

    Scene_Object* Resolve_Object(std::string_view path) const override;
    std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const override;
};

} // namespace Engine
