/*
 * Turns a parsed content document into a File_Recipe, stopping at the first problem with a
 * one-line error. A scene's roots or a template's single object go to Compile_Object, which
 * settles the object's path, refuses unknown keys, loads a template if one is named, adds to the
 * file's totals, then hands properties, components, children and overrides to the other steps.
 * Children and overrides come back into Compile_Object, so one function checks the whole tree.
 * Current points at the output being filled; error texts and totals both use it, so an entry
 * method sets it before any other step runs.
 */
#include "engine/content/Recipe_Compiler.h"

#include "engine/content/Content_Limits.h"
#include "engine/content/Content_Template.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr std::array<std::string_view, 11> Object_Keys = {"name",     "tag",      "layer",    "active",
                                                          "position", "rotation", "scale",    "components",
                                                          "children", "template", "overrides"};
// A patch changes an object the template already makes, so it can't rename it, give it children or
// put another template on it; those keys are refused as unknown.
constexpr std::array<std::string_view, 7> Patch_Keys = {"tag",      "layer", "active",    "position",
                                                        "rotation", "scale", "components"};
constexpr std::array<std::string_view, 3> Component_Keys = {"type", "enabled", "fields"};

template <std::size_t N> bool Is_One_Of(std::string_view key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Needs exactly three numbers. A failure part way leaves the earlier components of out written, so
// use out only when this returns true.
bool Read_Vec3(const Content_Value& value, glm::vec3& out) {
    if (!value.Is_Array() || value.Size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        double number;
        if (!value.Item(i).Read_Number(number)) return false;
        out[static_cast<glm::length_t>(i)] = static_cast<float>(number);
    }
    return true;
}

// A root has an empty parent path and gets no leading slash: "" and "Door" give "Door", while
// "Door" and "Handle" give "Door/Handle".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

} // namespace

// Types and Layers are kept as references, so both must outlive the compiler; the loader is moved
// in and owned.
Recipe_Compiler::Recipe_Compiler(const Type_Registry& types, const Layer_Table& layers,
                                 Template_Loader load_template)
    : Types(types), Layers(layers), Load_Template(std::move(load_template)) {}

std::string Recipe_Compiler::Where(const std::string& path) const {
    return Current->File + ": object \"" + path + "\"";
}

bool Recipe_Compiler::Compile_Scene(std::shared_ptr<const Content_Document> document, std::string file,
                                    File_Recipe& out, std::string& error) {
    // Starting from a fresh recipe clears roots and totals left in out by an earlier use. The
    // document is stored before anything is read because the field values kept in the recipe point
    // into it.
    out = File_Recipe{std::move(file), std::move(document), {}, 0, 0};
    Current = &out;
    const Content_Value root = out.Document->Root();
    const Content_Value objects = root.Get("objects");
    if (!root.Is_Object() || !objects.Is_Array()) {
        error = out.File + ": expected {\"objects\": [...]}, found " +
                (root.Is_Object() ? std::string("no \"objects\" array") : root.Describe());
        return false;
    }
    for (std::size_t i = 0; i < root.Member_Count(); ++i)
        if (root.Member_Name(i) != "objects") {
            error = out.File + ": unknown key \"" + std::string(root.Member_Name(i)) + "\"";
            return false;
        }
    // Roots are at depth 1 with an empty parent path. A root is added only once it has compiled
    // whole, but earlier ones stay in out after a failure, so callers must go by the returned
    // value.
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        Object_Recipe recipe;
        if (!Compile_Object(objects.Item(i), "", i, 1, e_Kind::Object, recipe, error)) return false;
        out.Roots.push_back(std::move(recipe));
    }
    return true;
}

bool Recipe_Compiler::Compile_Template(std::shared_ptr<const Content_Document> document, std::string file,
                                       File_Recipe& out, std::string& error) {
    out = File_Recipe{std::move(file), std::move(document), {}, 0, 0};
    Current = &out;
    Object_Recipe recipe;
    // The file's root value is the object itself and follows the same rules as a scene object, so
    // a template may be an instance of another template.
    if (!Compile_Object(out.Document->Root(), "", 0, 1, e_Kind::Object, recipe, error)) return false;
    out.Roots.push_back(std::move(recipe));
    return true;
}

// Fills out from one JSON object in an order the later steps rely on: the path first, as error
// lines quote it; then the keys; then the template and the totals, so that the limits are tested
// before children are compiled.
bool Recipe_Compiler::Compile_Object(const Content_Value& json, const std::string& parent_path,
                                     std::size_t index, int depth, e_Kind kind, Object_Recipe& out,
                                     std::string& error) {
    // A patch is named by its target; an object by its name, or by its place until it has one.
    out.Path = kind == e_Kind::Patch ? parent_path : Join(parent_path, "#" + std::to_string(index));
    if (!json.Is_Object()) {
        error = Where(out.Path) + ": expected an object, found " + json.Describe();
        return false;
    }
    // Until the name is read, errors call the object by its place, such as "#2". A slash is
    // refused because paths use it between levels: "A/B" would read as an object B below A.
    if (const Content_Value name = json.Get("name"); name.Exists() && kind == e_Kind::Object) {
        std::string text;
        if (!name.Read_String(text) || text.find('/') != std::string::npos) {
            error = Where(out.Path) + ": \"name\": expected a string without '/'";
            return false;
        }
        out.Name = std::move(text);
        out.Path = Join(parent_path, *out.Name);
    }
    // Looked up before the key check because it decides whether "overrides" is allowed.
    const Content_Value template_name = json.Get("template");
    for (std::size_t i = 0; i < json.Member_Count(); ++i) {
        const std::string_view key = json.Member_Name(i);
        const bool known = kind == e_Kind::Patch ? Is_One_Of(key, Patch_Keys)
                                                 : Is_One_Of(key, Object_Keys) &&
                                                       (key != "overrides" || template_name.Exists());
        if (!known) {
            error = Where(out.Path) + ": unknown key \"" + std::string(key) + "\"";
            return false;
        }
    }
    if (kind == e_Kind::Object && !template_name.Exists() && !out.Name) {
        error = Where(out.Path) + ": missing \"name\"";
        return false;
    }
    if (template_name.Exists()) {
        std::string name;
        if (!template_name.Read_String(name)) {
            error = Where(out.Path) + ": \"template\": expected a template name";
            return false;
        }
        std::string reason;
        out.Template = Load_Template(name, reason);
        if (!out.Template) {
            error = Where(out.Path) + ": template \"" + name + "\": " + reason;
            return false;
        }
        // Name itself stays unset; only the path borrows the name of the template's root, or
        // nothing when that has none.
        if (!out.Name) out.Path = Join(parent_path, out.Template->Get_Root().Name.value_or(""));
        const File_Recipe& base = out.Template->Get_Recipe();
        // The template's root takes this object's place, so its level is counted once: an instance
        // at depth 3 of a template 2 levels deep reaches 3 + 2 - 1 = 4. A patch adds nothing to
        // the totals, as it changes an object already counted with its template.
        if (!Count_Objects(base.Object_Count, depth + base.Depth - 1, out.Path, error)) return false;
    } else if (kind == e_Kind::Object && !Count_Objects(1, depth, out.Path, error)) {
        return false;
    }
    if (!Compile_Properties(json, out, error)) return false;
    if (const Content_Value list = json.Get("components");
        list.Exists() &&
        !Compile_Components(list, kind == e_Kind::Object && !template_name.Exists(), out, error))
        return false;
    if (const Content_Value list = json.Get("children");
        list.Exists() && !Compile_Children(list, depth, out, error))
        return false;
    if (const Content_Value map = json.Get("overrides");
        map.Exists() && !Compile_Overrides(map, depth, out, error))
        return false;
    return true;
}

bool Recipe_Compiler::Compile_Properties(const Content_Value& json, Object_Recipe& out, std::string& error) {
    if (const Content_Value tag = json.Get("tag"); tag.Exists()) {
        std::string text;
        if (!tag.Read_String(text)) {
            error = Where(out.Path) + ": \"tag\": expected a string";
            return false;
        }
        out.Tag = std::move(text);
    }
    if (const Content_Value layer = json.Get("layer"); layer.Exists()) {
        double index = -1.0;
        std::string name;
        // A string is looked up as a layer name, so "3" in quotes isn't taken as an index. A
        // number must be whole and in range: 2.5 differs from its floor, while -1 and Layer_Count
        // fail the range tests. The cast to int below therefore loses nothing.
        if (layer.Read_String(name)) {
            index = Layers.Find(name);
            if (index < 0) {
                error = Where(out.Path) + ": \"layer\": no layer named \"" + name + "\"";
                return false;
            }
        } else if (!layer.Read_Number(index) || index != std::floor(index) || index < 0 ||
                   index >= Layer_Count) {
            error = Where(out.Path) + ": \"layer\": expected a layer name or an index 0.." +
                    std::to_string(Layer_Count - 1);
            return false;
        }
        out.Layer = static_cast<int>(index);
    }
    if (const Content_Value active = json.Get("active"); active.Exists()) {
        bool flag;
        if (!active.Read_Bool(flag)) {
            error = Where(out.Path) + ": \"active\": expected true or false";
            return false;
        }
        out.Active = flag;
    }
    struct Pose_Key {
        const char* Key;
        std::optional<glm::vec3>* Target;
    };
    for (const Pose_Key& pose : {Pose_Key{"position", &out.Position},
                                 Pose_Key{"rotation", &out.Euler_Degrees}, Pose_Key{"scale", &out.Scale}}) {
        const Content_Value value = json.Get(pose.Key);
        if (!value.Exists()) continue;
        glm::vec3 vector;
        if (!Read_Vec3(value, vector)) {
            error = Where(out.Path) + ": \"" + pose.Key + "\": expected an array of 3 finite numbers";
            return false;
        }
        *pose.Target = vector;
    }
    return true;
}

// Required fields are checked where a component is made whole, not in a patch or over a template, whose
// components may take the field from the template.
bool Recipe_Compiler::Compile_Components(const Content_Value& list, bool check_required, Object_Recipe& out,
                                         std::string& error) {
    if (!list.Is_Array() || list.Size() > Content_Limits::Max_Array_Items) {
        error = Where(out.Path) + ": \"components\": expected an array of at most " +
                std::to_string(Content_Limits::Max_Array_Items) + " components";
        return false;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const Content_Value entry = list.Item(i);
        // Names the component by its place until its type is known; later errors use the type
        // name.
        const std::string where = Where(out.Path) + ": component #" + std::to_string(i);
        std::string type_name;
        if (!entry.Is_Object() || !entry.Get("type").Read_String(type_name)) {
            error = where + ": expected {\"type\": \"Class_Name\", \"fields\": {...}}";
            return false;
        }
        for (std::size_t k = 0; k < entry.Member_Count(); ++k)
            if (!Is_One_Of(entry.Member_Name(k), Component_Keys)) {
                error = where + ": unknown key \"" + std::string(entry.Member_Name(k)) + "\"";
                return false;
            }
        Component_Recipe component;
        component.Type = Types.Find(type_name);
        // A type without a field table is refused as unknown too, since the steps below use Fields
        // without another check.
        if (!component.Type || !component.Type->Fields) {
            error = where + ": unknown component type \"" + type_name + "\"";
            return false;
        }
        const std::string named = Where(out.Path) + ": component " + type_name;
        if (const Content_Value enabled = entry.Get("enabled"); enabled.Exists()) {
            bool flag;
            if (!enabled.Read_Bool(flag)) {
                error = named + ": \"enabled\": expected true or false";
                return false;
            }
            component.Enabled = flag;
        }
        if (const Content_Value fields = entry.Get("fields"); fields.Exists()) {
            if (!fields.Is_Object()) {
                error = named + ": \"fields\": expected an object of field names and values";
                return false;
            }
            for (std::size_t f = 0; f < fields.Member_Count(); ++f) {
                const std::string field_name(fields.Member_Name(f));
                // The recipe keeps this pointer, so the type's field table must outlive the
                // recipe.
                const auto* field = component.Type->Fields->Find(field_name);
                if (!field) {
                    error = named + ": unknown field \"" + field_name + "\"";
                    return false;
                }
                const Content_Value value = fields.Member_Value(f);
                std::string reason;
                if (!value.Check_Array_Sizes(Content_Limits::Max_Array_Items, reason)) {
                    error = named + ": field \"" + field_name + "\": " + reason;
                    return false;
                }
                component.Fields.push_back({field_name, field, value});
            }
        }
        // Runs after the given fields are collected, and also when "fields" is absent, so leaving
        // out the whole object doesn't get round a required field. Being present is enough here;
        // the value isn't judged.
        for (const auto& field : component.Type->Fields->Get_Fields())
            if (check_required && field.Required &&
                std::none_of(component.Fields.begin(), component.Fields.end(),
                             [&](const auto& given) { return given.Name == field.Name; })) {
                error = named + ": field \"" + field.Name + "\" is required";
                return false;
            }
        out.Components.push_back(std::move(component));
    }
    return true;
}

bool Recipe_Compiler::Compile_Children(const Content_Value& list, int depth, Object_Recipe& out,
                                       std::string& error) {
    if (!list.Is_Array()) {
        error = Where(out.Path) + ": \"children\": expected an array of objects";
        return false;
    }
    // Checked before any child is compiled, so recursion stops at the limit and no template is
    // loaded for a child beyond it. An empty list still passes at the deepest level.
    if (list.Size() > 0 && depth + 1 > Content_Limits::Max_Object_Depth) {
        error = Where(out.Path) + ": objects nested deeper than " +
                std::to_string(Content_Limits::Max_Object_Depth) + " levels";
        return false;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Object_Recipe child;
        if (!Compile_Object(list.Item(i), out.Path, i, depth + 1, e_Kind::Object, child, error)) return false;
        out.Children.push_back(std::move(child));
    }
    return true;
}

bool Recipe_Compiler::Compile_Overrides(const Content_Value& map, int depth, Object_Recipe& out,
                                        std::string& error) {
    if (!map.Is_Object()) {
        error = Where(out.Path) + ": \"overrides\": expected an object of paths and changes";
        return false;
    }
    for (std::size_t i = 0; i < map.Member_Count(); ++i) {
        Override_Recipe change;
        change.Target = std::string(map.Member_Name(i));
        // The patch's path is the instance's path plus the target: "Door" and "Frame/Handle" give
        // "Door/Frame/Handle". Compile_Object takes it whole for a patch, so the index passed has
        // no effect. Whether the template has such an object isn't checked here.
        if (!Compile_Object(map.Member_Value(i), Join(out.Path, change.Target), i, depth, e_Kind::Patch,
                            change.Patch, error))
            return false;
        out.Overrides.push_back(std::move(change));
    }
    return true;
}

// Adds to the file's running totals before testing them. An instance brings its template's whole
// count in one call: with a limit of 100, 98 objects and a template of 5 give 103, and the error
// names the instance. Depth keeps the greatest level seen, so when this file is itself a template,
// files using it can add its totals without walking its tree.
bool Recipe_Compiler::Count_Objects(std::size_t count, int deepest, const std::string& path,
                                    std::string& error) {
    Current->Object_Count += count;
    Current->Depth = std::max(Current->Depth, deepest);
    if (Current->Object_Count > Content_Limits::Max_Objects) {
        error = Where(path) + ": the file makes more than " + std::to_string(Content_Limits::Max_Objects) +
                " objects";
        return false;
    }
    if (deepest > Content_Limits::Max_Object_Depth) {
        error = Where(path) + ": objects nested deeper than " +
                std::to_string(Content_Limits::Max_Object_Depth) + " levels";
        return false;
    }
    return true;
}

} // namespace Engine
