/*
 * Turns recipes into objects depth first, parents before children, and queues their fields instead
 * of reading them. Finish works through that queue in order and then activates the held object.
 * Queue entries point into the recipes, contexts and file strings passed to Build, so these must
 * outlive Finish. There is one slot for a held object, so at most one held Build may precede each
 * Finish.
 */
#include "engine/content/Object_Builder.h"

#include "engine/content/Content_Template.h"
#include "engine/core/Scene.h"

#include <typeinfo>

namespace Engine {

Scene_Object* Object_Builder::Build(const Object_Recipe& recipe, Scene_Object* parent,
                                    const Resolve_Context& context, const std::string& file,
                                    bool hold_inactive, std::string& error) {
    return Build_Object(recipe, parent, context, file, hold_inactive, error);
}

Scene_Object* Object_Builder::Build_Object(const Object_Recipe& recipe, Scene_Object* parent,
                                           const Resolve_Context& context, const std::string& file, bool hold,
                                           std::string& error) {
    if (recipe.Template) {
        const Content_Template& base = *recipe.Template;
        // Allocated one by one, because queued fields keep pointers to these contexts and a
        // growing vector would move its elements.
        Contexts.push_back(std::make_unique<Instance_Context>());
        Instance_Context& inner = *Contexts.back();
        inner.Fixed = &base.Get_Dependencies();
        Scene_Object* object =
            Build_Object(base.Get_Root(), parent, inner, base.Get_Recipe().File, hold, error);
        if (!object) return nullptr;
        inner.Root = object;
        // Layers go on in order: the template's own recipe, these overrides, then the instance's
        // recipe. The instance's children are added last, so an override cannot target them.
        for (const Override_Recipe& change : recipe.Overrides) {
            Scene_Object* target = object->Find_Path(change.Target);
            if (!target) {
                error = file + ": object \"" + recipe.Path + "\": override \"" + change.Target +
                        "\": no such object in template \"" + base.Name + "\"";
                return nullptr;
            }
            // Takes the outer context and file: references in an override belong to the file that
            // wrote it, not to the template.
            if (!Apply(*target, change.Patch, true, context, file, error)) return nullptr;
        }
        return Apply(*object, recipe, true, context, file, error) ? object : nullptr;
    }
    Scene_Object* object = Target.Create_Object(recipe.Name.value_or(std::string()), parent);
    if (!object) {
        error = file + ": object \"" + recipe.Path + "\": cannot be made under a parent of another scene";
        return nullptr;
    }
    if (!First) First = object;
    if (hold) {
        object->Set_Active(false);
        // For a template instance this is the innermost template's root. The outer recipes are
        // applied to the same object, so the last active flag written wins: false in the template
        // and true in the instance gives true.
        Held = object;
        Held_Active = true;
    }
    return Apply(*object, recipe, false, context, file, error) ? object : nullptr;
}

bool Object_Builder::Apply(Scene_Object& object, const Object_Recipe& recipe, bool merge,
                           const Resolve_Context& context, const std::string& file, std::string& error) {
    if (merge && recipe.Name) object.Name = *recipe.Name;
    if (recipe.Tag) object.Tag = *recipe.Tag;
    if (recipe.Layer) object.Set_Layer(*recipe.Layer);
    if (recipe.Active) {
        if (&object == Held)
            Held_Active = *recipe.Active;
        else
            object.Set_Active(*recipe.Active);
    }
    Node& node = object.Get_Node();
    if (recipe.Position) node.Set_Local_Position(*recipe.Position);
    if (recipe.Euler_Degrees) node.Set_Local_Euler(*recipe.Euler_Degrees);
    if (recipe.Scale) node.Set_Local_Scale(*recipe.Scale);

    for (const Component_Recipe& entry : recipe.Components) {
        Component* component = nullptr;
        // Patches the first component whose dynamic type is exactly the entry's; a derived class
        // does not match. With no match the component is added, as for a new object, where two
        // entries of one type make two components.
        if (merge)
            for (const auto& existing : object.Get_All_Components()) {
                Component& candidate = *existing;
                if (std::type_index(typeid(candidate)) == entry.Type->Type) {
                    component = &candidate;
                    break;
                }
            }
        if (!component) {
            std::unique_ptr<Component> made = entry.Type->Create();
            // Disabled before it is attached, so the object never holds it enabled.
            if (entry.Enabled && !*entry.Enabled) made->Set_Enabled(false);
            component = object.Attach(std::move(made));
        } else if (entry.Enabled) {
            component->Set_Enabled(*entry.Enabled);
        }
        for (const Field_Recipe& field : entry.Fields)
            Fields.push_back({component, &field, &context, &file, &recipe.Path, &entry.Type->Name});
    }
    for (const Object_Recipe& child : recipe.Children)
        if (!Build_Object(child, &object, context, file, false, error)) return false;
    return true;
}

bool Object_Builder::Finish(std::string& error) {
    for (const Pending& pending : Fields) {
        // Cleared for each field, so that the cause of an earlier failed lookup is not added to
        // this field's error.
        pending.Context->Last_Error.clear();
        // The recipe's value is shared by all instances; binding gives this read its own context.
        const Content_Value value = pending.Field->Value.Bound(pending.Context);
        std::string reason;
        if (!pending.Field->Field->Read(*pending.Target, value, reason)) {
            error = *pending.File + ": object \"" + *pending.Path + "\": component " + *pending.Type_Name +
                    ": field \"" + pending.Field->Name + "\": " + reason;
            if (!pending.Context->Last_Error.empty()) error += " (" + pending.Context->Last_Error + ")";
            // Returns with Held still inactive and the queue still full, so the builder should not
            // be used again.
            return false;
        }
    }
    Fields.clear();
    if (Held) {
        Scene_Object* held = Held;
        // Activation comes after the last field is read, so components are created with their
        // final values.
        Held = nullptr;
        held->Set_Active(Held_Active);
    }
    return true;
}

} // namespace Engine
