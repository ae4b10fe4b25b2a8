/*
 * Makes scenes, templates and assets from the files below one root folder, keeping finished assets
 * and templates in a single cache by name. Lookup is the common path for names: the cache, then
 * the asset index, then the template files. Loader wraps it, so definitions and templates being
 * made come back through it for the assets they name, and the Loading stack stops them from going
 * round in circles. Inner functions pass failures up as error text, which the public entry points
 * log or return.
 */
#include "engine/content/Content_Library.h"

#include "engine/content/Content_File.h"
#include "engine/content/Content_Template.h"
#include "engine/content/Object_Builder.h"
#include "engine/content/Recipe_Compiler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace Engine {
namespace {

// Labels name files inside the content root, the same wherever the root is.
const std::string Scenes_Label = "content/scenes/";
const std::string Templates_Label = "content/templates/";
const std::string Assets_Label = "content/assets/";
const std::string Layers_Label = "content/layers.json";

// Pops the name pushed by Enter_Loading, also when a factory throws.
struct Loading_Guard {
    std::vector<std::string>& Loading;
    ~Loading_Guard() { Loading.pop_back(); }
};

} // namespace

Content_Library::Content_Library(Runtime& runtime, std::filesystem::path root)
    : Owner(runtime), Root(std::move(root)),
      Loader([this](std::string_view name, std::string& error) { return Lookup(name, error); }) {
    // A layer file that cannot be loaded is logged and construction goes on.
    Load_Layers();
}

Content_Library::~Content_Library() {
    // Both hooks capture this library and must not outlive it. A library that was never installed
    // leaves the hooks alone, since they may belong to another.
    if (Installed) {
        Owner.Get_Scenes().Set_Scene_Source(nullptr);
        Owner.Get_Scenes().Set_Asset_Releaser(nullptr);
    }
    Cache.clear();
}

void Content_Library::Install() {
    Installed = true;
    Owner.Get_Scenes().Set_Scene_Source(
        [this](Scene& scene, const std::string& name) { return Load_Scene(scene, name); });
    Owner.Get_Scenes().Set_Asset_Releaser([this] { Release_Unused(); });
}

bool Content_Library::Load_Layers() {
    std::string error;
    if (Layers.Load(Root / "layers.json", error)) return true;
    Log_Error(Layers_Label + ": " + error);
    return false;
}

void Content_Library::Register_Asset_Kind(std::string kind, Asset_Factory factory) {
    // Registering a kind again replaces its factory; assets already in the cache stay as they were
    // made.
    Kinds[std::move(kind)] = std::move(factory);
}

std::shared_ptr<Asset> Content_Library::Load_Asset(std::string_view name, std::string& error) {
    error.clear();
    std::shared_ptr<Asset> asset;
    // Lookup lets exceptions from asset factories through; here they become error text, so callers
    // have only a null result to handle.
    try {
        asset = Lookup(name, error);
    } catch (const std::exception& failure) {
        error = "asset \"" + std::string(name) + "\": " + failure.what();
        return nullptr;
    } catch (...) {
        error = "asset \"" + std::string(name) + "\": unexpected failure";
        return nullptr;
    }
    // Null with an empty error is how Lookup says that nothing has this name, as opposed to
    // something that exists but failed.
    if (!asset && error.empty())
        error = "no asset or template \"" + std::string(name) + "\" in " + Assets_Label + " or " +
                Templates_Label;
    return asset;
}

std::shared_ptr<Asset> Content_Library::Get_Asset(std::string_view name) {
    std::string error;
    auto asset = Load_Asset(name, error);
    if (!asset) Log_Error(error);
    return asset;
}

std::shared_ptr<Template> Content_Library::Get_Template(std::string_view name) {
    std::string error;
    std::shared_ptr<const Content_Template> made;
    try {
        made = Load_Template(std::string(name), error);
    } catch (const std::exception& failure) {
        error = Templates_Label + std::string(name) + ".json: " + failure.what();
    } catch (...) {
        error = Templates_Label + std::string(name) + ".json: unexpected failure";
    }
    // After an exception made is still null, so this one line logs every kind of failure.
    if (!made) Log_Error(error);
    // Templates are shared and never changed after they are made; Instantiate is their only use.
    return std::const_pointer_cast<Content_Template>(made);
}

void Content_Library::Report_Wrong_Kind(std::string_view name) const {
    Log_Error("asset \"" + std::string(name) + "\" is not of the kind asked for");
}

// Pushes a name onto the stack of things being made, or refuses it if it is already there. With X,
// A and B on the stack, entering A again as a template gives "template cycle: A -> B -> A"; X is
// left out because the text starts at the first A. Assets and templates share the stack.
bool Content_Library::Enter_Loading(const std::string& name, const char* what, std::string& error) {
    auto repeat = std::find(Loading.begin(), Loading.end(), name);
    if (repeat != Loading.end()) {
        error = std::string(what) + " cycle: ";
        for (auto it = repeat; it != Loading.end(); ++it)
            error += *it + " -> ";
        error += name;
        return false;
    }
    Loading.push_back(name);
    return true;
}

// The first name not found in the cache triggers the scan of the assets folder. An indexed asset
// hides a template file of the same name. When nothing matches, error is left untouched for the
// caller to fill in.
std::shared_ptr<Asset> Content_Library::Lookup(std::string_view name, std::string& error) {
    if (auto it = Cache.find(name); it != Cache.end()) return it->second;
    if (!Index.Is_Scanned())
        for (const std::string& line : Index.Scan(Root / "assets", Assets_Label))
            Log_Error(line);
    if (const Asset_Index::Entry* entry = Index.Find(name))
        return Make_Asset(std::string(name), *entry, error);
    std::error_code code;
    // The name is checked before it goes into a path. Testing for the file here keeps a missing
    // template an unknown name instead of a read error.
    if (Is_Plain_Name(name) &&
        std::filesystem::is_regular_file(Root / "templates" / (std::string(name) + ".json"), code))
        return std::const_pointer_cast<Content_Template>(Load_Template(std::string(name), error));
    return nullptr;
}

namespace {
// The notes of the asset being made now (the innermost, when a definition makes another asset).
thread_local std::vector<std::string>* Asset_Notes = nullptr;
} // namespace

// Notes given while an asset is being made are held back, so that Make_Asset can log them with the
// file and asset name in front; at other times they are logged at once.
void Content_Note(std::string_view note) {
    if (Asset_Notes)
        Asset_Notes->emplace_back(note);
    else
        Log_Info(note);
}

std::shared_ptr<Asset> Content_Library::Make_Asset(const std::string& name, const Asset_Index::Entry& entry,
                                                   std::string& error) {
    const std::string where = entry.File + ": asset \"" + name + "\": ";
    auto kind = Kinds.find(entry.Kind);
    if (kind == Kinds.end()) {
        error = where + "unknown kind \"" + entry.Kind + "\"";
        return nullptr;
    }
    if (!Enter_Loading(name, "asset", error)) return nullptr;
    // Created only after Enter_Loading has succeeded: a refused name was not pushed, and popping
    // then would remove someone else's.
    Loading_Guard guard{Loading};
    Instance_Context context; // definitions may name other assets, never objects
    context.Loader = &Loader;
    std::string reason;
    std::vector<std::string> notes;
    // Making one asset can make another inside the factory call. Each level puts its own list in
    // place and restores the outer one afterwards, so notes go to the asset they concern.
    std::vector<std::string>* outer_notes = std::exchange(Asset_Notes, &notes);
    std::shared_ptr<Asset> asset;
    try {
        asset = kind->second(entry.Definition.Bound(&context), reason);
    } catch (...) {
        // Without this, Asset_Notes would keep pointing at the local list after the exception has
        // destroyed it.
        Asset_Notes = outer_notes;
        throw;
    }
    Asset_Notes = outer_notes;
    // Logged before the result is looked at, so the notes of a failed asset are shown too.
    for (const std::string& note : notes)
        Log_Info(where + note);
    if (!asset) {
        error = where + (reason.empty() ? "cannot be made" : reason);
        // Adds why an asset named by the definition could not be loaded, which the factory's own
        // reason may not say.
        if (!context.Last_Error.empty()) error += " (" + context.Last_Error + ")";
        return nullptr;
    }
    asset->Name = name;
    // Cached only once made. A failed asset is therefore tried again at the next lookup, and a
    // definition that leads back to itself meets the Loading stack, not a half-made entry.
    Cache[name] = asset;
    return asset;
}

std::shared_ptr<const Content_Template> Content_Library::Load_Template(const std::string& name,
                                                                       std::string& error) {
    if (auto it = Cache.find(name); it != Cache.end()) {
        // Assets and templates share the cache, so the cast decides whether the name found is
        // really a template.
        if (auto made = std::dynamic_pointer_cast<const Content_Template>(it->second)) return made;
        error = "\"" + name + "\" is an asset, not a template";
        return nullptr;
    }
    if (!Is_Plain_Name(name)) {
        error = "template name \"" + name + "\" is not a plain name (letters, digits, '_' and '-')";
        return nullptr;
    }
    if (!Enter_Loading(name, "template", error)) return nullptr;
    Loading_Guard guard{Loading};
    return Make_Template(name, error);
}

std::shared_ptr<const Content_Template> Content_Library::Make_Template(const std::string& name,
                                                                       std::string& error) {
    const std::string file = Templates_Label + name + ".json";
    std::string text;
    if (!Read_Content_File(Root / "templates" / (name + ".json"), text, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    auto document = Content_Document::Parse(text, error);
    if (!document) {
        error = file + ": " + error;
        return nullptr;
    }
    // Templates named inside this one go back through Load_Template, which gives them the cache
    // and the cycle check.
    Recipe_Compiler compiler(
        Owner.Get_Types(), Layers,
        [this](const std::string& inner, std::string& reason) { return Load_Template(inner, reason); });
    File_Recipe recipe;
    if (!compiler.Compile_Template(std::move(document), file, recipe, error)) return nullptr;
    auto made = Content_Template::Create(Owner, std::move(recipe), Loader, error);
    if (!made) return nullptr;
    made->Name = name;
    Cache[name] = made;
    return made;
}

bool Content_Library::Load_Scene(Scene& scene, const std::string& name) {
    if (!Is_Plain_Name(name)) {
        Log_Error("scene name \"" + name + "\" is not a plain name (letters, digits, '_' and '-')");
        return false;
    }
    const std::string file = Scenes_Label + name + ".json";
    std::string text, error;
    if (!Read_Content_File(Root / "scenes" / (name + ".json"), text, error)) {
        Log_Error(file + ": " + error);
        return false;
    }
    return Load_Scene_Text(scene, text, file);
}

bool Content_Library::Load_Scene_Text(Scene& scene, std::string_view text, const std::string& file) {
    // Checked before parsing, so a scene that is live or already has objects is left unchanged.
    if (scene.Is_Live() || !scene.Get_Root_Objects().empty()) {
        Log_Error(file + ": scenes are built into a new scene that is not live yet");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::size_t objects = 0;
    try {
        auto document = Content_Document::Parse(text, error);
        if (!document) {
            Log_Error(file + ": " + error);
            return false;
        }
        Recipe_Compiler compiler(
            Owner.Get_Types(), Layers,
            [this](const std::string& name, std::string& reason) { return Load_Template(name, reason); });
        File_Recipe recipe;
        bool built = compiler.Compile_Scene(std::move(document), file, recipe, error);
        Object_Builder builder(scene);
        Scene_Context context(scene, Loader);
        // Stops at the first root that fails and keeps its error. If compiling failed, built is
        // already false and no root is built.
        for (std::size_t i = 0; built && i < recipe.Roots.size(); ++i)
            built = builder.Build(recipe.Roots[i], nullptr, context, recipe.File, false, error) != nullptr;
        // Finish runs only when every root has been built; its failure fails the whole load.
        if (!built || !builder.Finish(error)) {
            Log_Error(error);
            return false;
        }
        // Copied out because the recipe ends with the try block, while the count is needed for the
        // log line below.
        objects = recipe.Object_Count;
    } catch (const std::exception& failure) {
        Log_Error(file + ": " + failure.what());
        return false;
    } catch (...) {
        Log_Error(file + ": unexpected failure");
        return false;
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f", elapsed.count());
    Log_Info(file + ": " + std::to_string(objects) + " objects in " + milliseconds + " ms");
    return true;
}

std::vector<std::string> Content_Library::Get_Asset_Names() {
    if (!Index.Is_Scanned())
        for (const std::string& line : Index.Scan(Root / "assets", Assets_Label))
            Log_Error(line);
    return Index.Get_Names();
}

std::vector<std::string> Content_Library::Get_Template_Names() const {
    std::vector<std::string> names;
    std::error_code code;
    // With the error code overloads a missing folder gives an empty list instead of an exception.
    for (std::filesystem::directory_iterator it(Root / "templates", code), end; !code && it != end;
         it.increment(code))
        if (it->path().extension() == ".json" && Is_Plain_Name(it->path().stem().string()))
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Content_Library::Scene_Label(std::string_view name) {
    return Scenes_Label + std::string(name) + ".json";
}

std::string Content_Library::Template_Label(std::string_view name) {
    return Templates_Label + std::string(name) + ".json";
}

std::size_t Content_Library::Release_Unused() {
    std::size_t freed = 0;
    // Freeing a template can leave what only it held unused: repeat until nothing changes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = Cache.begin(); it != Cache.end();) {
            // A count of 1 means that only the cache holds it. Suppose template T alone holds
            // asset A and A is visited first: the first pass keeps A (count 2) and frees T, the
            // second frees A, the third finds nothing, and the result is 2.
            if (it->second.use_count() == 1) {
                it = Cache.erase(it);
                ++freed;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

// Creates the library as a service of the runtime, then installs it. Construction alone sets no
// hooks, so the scene manager asks it for scenes only after Install.
Content_Library& Install_Content(Runtime& runtime, std::filesystem::path root) {
    Content_Library& library = runtime.Add_Service<Content_Library>(runtime, std::move(root));
    library.Install();
    return library;
}

} // namespace Engine
