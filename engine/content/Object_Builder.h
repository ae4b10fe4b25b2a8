#pragma once
#include "engine/content/Content_Contexts.h"
#include "engine/content/Object_Recipe.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// Builds recipes into a scene in two passes: first every object and component, then every field in
// the order written, so that references to objects of the same file find them wherever they are.
// Templates' own fields come before the instance's overrides, which therefore win.
class Object_Builder {
public:
    explicit Object_Builder(Scene& scene) : Target(scene) {}

    // Pass one. parent null: a root object of the scene. hold_inactive keeps the new object inactive
    // (components not created) until Finish, whatever its parent, so that a subtree made under an
    // active parent is complete before its first component is created.
    Scene_Object* Build(const Object_Recipe& recipe, Scene_Object* parent, const Resolve_Context& context,
                        const std::string& file, bool hold_inactive, std::string& error);
    // Pass two; then the held object takes its own active flag, which activates the whole subtree as
    // one batch in creation order. Nothing is activated when a field fails.
    bool Finish(std::string& error);
    // The first object this builder made (to remove what a failed build left).
    Scene_Object* Get_First() const { return First; }

private:
    struct Pending {
        Component* Target;
        const Field_Recipe* Field;
        const Resolve_Context* Context;
        const std::string* File;
        const std::string* Path;
        const std::string* Type_Name;
    };

    Scene_Object* Build_Object(const Object_Recipe& recipe, Scene_Object* parent,
                               const Resolve_Context& context, const std::string& file, bool hold,
                               std::string& error);
    bool Apply(Scene_Object& object, const Object_Recipe& recipe, bool merge, const Resolve_Context& context,
               const std::string& file, std::string& error);

    Scene& Target;
    std::vector<Pending> Fields;
    std::vector<std::unique_ptr<Instance_Context>> Contexts;
    Scene_Object* First = nullptr;
    Scene_Object* Held = nullptr;
    bool Held_Active = true;
};

} // namespace Engine
