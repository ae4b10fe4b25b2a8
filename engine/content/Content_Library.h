#pragma once
#include "engine/content/Asset_Index.h"
#include "engine/content/Content_Contexts.h"
#include "engine/content/Layer_Table.h"
#include "engine/core/Asset.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Content_Template;
class Scene;

// The content under one root folder (docs/SCENE_FORMAT.md):
//   scenes/<Name>.json      scenes, loaded by the Scene_Manager through Load_Scene;
//   templates/<Name>.json   object templates;
//   assets/*.json           shared assets, of kinds that engine services register;
//   layers.json             the layer names.
// Assets and templates are made on first use and cached by name until Release_Unused finds that
// nothing but the cache holds them. Every failure is one error line naming the file, the object and
// the field; nothing throws, and a scene or instance is either whole or not made at all.
class Content_Library final : public Service {
public:
    // Makes an asset of one kind from its definition (the asset's JSON object, "name" and "kind"
    // included); null with the reason when it cannot. The definition resolves other assets by name.
    using Asset_Factory =
        std::function<std::shared_ptr<Asset>(const Field_Source& definition, std::string& error)>;

    Content_Library(Runtime& runtime, std::filesystem::path root);
    ~Content_Library() override;
    Content_Library(const Content_Library&) = delete;
    Content_Library& operator=(const Content_Library&) = delete;

    // Makes this library the scene source and asset releaser of the runtime's Scene_Manager.
    void Install();

    const std::filesystem::path& Get_Root() const { return Root; }
    const Layer_Table& Get_Layers() const { return Layers; }
    // Reads layers.json again over the built-in names; false (and one error line) when it is broken.
    bool Load_Layers();

    void Register_Asset_Kind(std::string kind, Asset_Factory factory);

    // A shared asset or, when no asset has the name, a template; null with one error line when there
    // is neither or it cannot be made. Typed: also null (one line) when the asset is of another kind.
    std::shared_ptr<Asset> Get_Asset(std::string_view name);
    template <class A> std::shared_ptr<A> Get(std::string_view name);
    std::shared_ptr<Template> Get_Template(std::string_view name);
    // The same without logging: error gets the line instead.
    std::shared_ptr<Asset> Load_Asset(std::string_view name, std::string& error);

    // The Scene_Source: builds scenes/<name>.json into the scene, which is not live yet. False (with
    // one error line) leaves the scene to be discarded.
    bool Load_Scene(Scene& scene, const std::string& name);
    // The same from text; file names the text in error lines.
    bool Load_Scene_Text(Scene& scene, std::string_view text, const std::string& file);

    // Every asset name of assets/*.json (the files are indexed now when they were not yet); the error
    // lines of files left out are logged as on any first use.
    std::vector<std::string> Get_Asset_Names();
    // Every template name: the plain-named templates/*.json, in name order.
    std::vector<std::string> Get_Template_Names() const;
    // How error lines name a scene or template file, the same wherever the root is
    // ("content/scenes/Level_01.json").
    static std::string Scene_Label(std::string_view name);
    static std::string Template_Label(std::string_view name);

    // Frees the cached assets and templates that nothing else holds (also what only those held).
    std::size_t Release_Unused();
    bool Is_Cached(std::string_view name) const { return Cache.find(name) != Cache.end(); }
    std::size_t Get_Cached_Count() const { return Cache.size(); }

private:
    std::shared_ptr<Asset> Lookup(std::string_view name, std::string& error);
    std::shared_ptr<Asset> Make_Asset(const std::string& name, const Asset_Index::Entry& entry,
                                      std::string& error);
    std::shared_ptr<const Content_Template> Load_Template(const std::string& name, std::string& error);
    std::shared_ptr<const Content_Template> Make_Template(const std::string& name, std::string& error);
    bool Enter_Loading(const std::string& name, const char* what, std::string& error);
    void Report_Wrong_Kind(std::string_view name) const;

    Runtime& Owner;
    std::filesystem::path Root;
    Layer_Table Layers;
    std::map<std::string, Asset_Factory, std::less<>> Kinds;
    Asset_Index Index;
    Asset_Map Cache;
    std::vector<std::string> Loading; // names being made, innermost last: a repeat is a cycle
    Asset_Loader Loader;
    bool Installed = false;
};

template <class A> std::shared_ptr<A> Content_Library::Get(std::string_view name) {
    std::shared_ptr<Asset> asset = Get_Asset(name);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<A>(asset);
    if (!typed) Report_Wrong_Kind(name);
    return typed;
}

// Said by an asset factory while it makes an asset: a value it changed (clamped into its range) rather
// than refused. The library logs it as one information line naming the file and the asset; outside a
// factory the note is logged as it stands.
void Content_Note(std::string_view note);

// Adds a Content_Library for root to the runtime and installs it.
Content_Library& Install_Content(Runtime& runtime, std::filesystem::path root);

} // namespace Engine
