#pragma once
#include "engine/content/Content_Value.h"
#include "engine/core/Type_Registry.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Content_Template;
struct Override_Recipe;

// A checked description of objects, compiled from a content file: structure, types and field tables
// are resolved, so building it can only fail on field values and references. Values point into the
// file's Content_Document, which must outlive the recipe's use.
struct Field_Recipe {
    std::string Name;
    const Field_Table_Base::Field* Field = nullptr;
    Content_Value Value;
};

struct Component_Recipe {
    const Component_Type* Type = nullptr;
    std::optional<bool> Enabled;
    std::vector<Field_Recipe> Fields;
};

// A plain object, or (Template set) an instance of a template with this recipe as its patch. Unset
// properties keep their defaults (plain) or the template's values (instance).
struct Object_Recipe {
    std::optional<std::string> Name;
    std::string Path; // as written in the file, for error lines
    std::optional<std::string> Tag;
    std::optional<int> Layer;
    std::optional<bool> Active;
    std::optional<glm::vec3> Position;
    std::optional<glm::vec3> Euler_Degrees;
    std::optional<glm::vec3> Scale;
    // Plain: the components made. Instance: entries whose type the root has change that component
    // (the first of the type); the others are added.
    std::vector<Component_Recipe> Components;
    std::vector<Object_Recipe> Children; // instance: added after the template's children
    std::shared_ptr<const Content_Template> Template;
    std::vector<Override_Recipe> Overrides; // instance only
};

// A change to an object inside a template instance, found by its path below the instance root.
struct Override_Recipe {
    std::string Target;
    Object_Recipe Patch;
};

// The objects of one file.
struct File_Recipe {
    std::string File; // "content/scenes/Level_01.json"
    std::shared_ptr<const Content_Document> Document;
    std::vector<Object_Recipe> Roots;
    std::size_t Object_Count = 0; // templates included
    int Depth = 0;                // levels of the deepest object, templates included
};

} // namespace Engine
