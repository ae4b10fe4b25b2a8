/*
 * Turns object paths and asset names into pointers, either within a whole scene or below one
 * instance's root. A failed load returns null and leaves its reason in Last_Error.
 */
#include "engine/content/Content_Contexts.h"

#include "engine/core/Scene.h"

namespace Engine {

Scene_Object* Scene_Context::Resolve_Object(std::string_view path) const {
    return Target.Find_Path(path);
}

std::shared_ptr<Asset> Scene_Context::Resolve_Asset(std::string_view name) const {
    std::string error;
    auto asset = Loader(name, error);
    if (!asset) Last_Error = std::move(error);
    return asset;
}

Scene_Object* Instance_Context::Resolve_Object(std::string_view path) const {
    if (!Root) return nullptr;
    return path.empty() ? Root : Root->Find_Path(path);
}

std::shared_ptr<Asset> Instance_Context::Resolve_Asset(std::string_view name) const {
    // With Fixed set the loader is not asked: a name missing from the map gives null and no
    // reason.
    if (Fixed) {
        auto it = Fixed->find(name);
        return it == Fixed->end() ? nullptr : it->second;
    }
    if (!Loader) return nullptr;
    std::string error;
    auto asset = (*Loader)(name, error);
    if (!asset)
        Last_Error = std::move(error);
    else if (Record)
        Record->emplace(std::string(name), asset);
    return asset;
}

} // namespace Engine
