#pragma once
#include "engine/content/Content_Contexts.h"
#include "engine/content/Object_Recipe.h"
#include "engine/core/Asset.h"

#include <memory>
#include <string>

namespace Engine {

class Runtime;

// A template file made ready to instantiate. Create checks it by building it once into a scratch
// scene that never goes live, and keeps every asset and template its fields named: an instance
// therefore cannot fail on content, and a template keeps what it uses loaded.
class Content_Template final : public Template {
public:
    // Null with one error line's text when the template cannot be built.
    static std::shared_ptr<Content_Template> Create(Runtime& runtime, File_Recipe recipe,
                                                    const Asset_Loader& loader, std::string& error);

    // Builds the objects under parent keeping their local pose; their components are created (in
    // creation order, as one batch) when parent is active, otherwise at their first activation.
    Scene_Object* Instantiate(Scene_Object& parent) override;

    const File_Recipe& Get_Recipe() const { return Recipe; }
    const Object_Recipe& Get_Root() const { return Recipe.Roots.front(); }
    const Asset_Map& Get_Dependencies() const { return Dependencies; }

private:
    Content_Template(Runtime& runtime, File_Recipe recipe) : Owner(&runtime), Recipe(std::move(recipe)) {}

    Runtime* Owner;
    File_Recipe Recipe;
    Asset_Map Dependencies;
};

} // namespace Engine
