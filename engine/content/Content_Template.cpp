/*
 * Runs a template's recipe through the same two steps of Object_Builder in two places: Build makes
 * the objects, Finish reads their fields. Create does so in a scratch scene that ends with the
 * call, and hands the context Dependencies to fill. Instantiate repeats it under a real parent
 * with that map as its fixed answers.
 */
#include "engine/content/Content_Template.h"

#include "engine/content/Object_Builder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <exception>

namespace Engine {

std::shared_ptr<Content_Template> Content_Template::Create(Runtime& runtime, File_Recipe recipe,
                                                           const Asset_Loader& loader, std::string& error) {
    std::shared_ptr<Content_Template> made(new Content_Template(runtime, std::move(recipe)));
    Scene scratch(runtime, "template check " + made->Recipe.File);
    Instance_Context context;
    context.Loader = &loader;
    context.Record = &made->Dependencies;
    Object_Builder builder(scratch);
    // Root is assigned before Finish runs because fields, and the references in them, are read
    // only there.
    context.Root = builder.Build(made->Get_Root(), nullptr, context, made->Recipe.File, false, error);
    if (!context.Root || !builder.Finish(error)) return nullptr;
    return made;
}

Scene_Object* Content_Template::Instantiate(Scene_Object& parent) {
    if (&parent.Get_Runtime() != Owner) {
        Log_Error(Recipe.File + ": cannot instantiate template \"" + Name + "\" in another runtime");
        return nullptr;
    }
    // Declared outside the try, so that after an exception or a null from Build it still knows the
    // first object made, which is what gets destroyed below.
    Object_Builder builder(parent.Get_Scene());
    Instance_Context context;
    context.Fixed = &Dependencies;
    std::string error;
    try {
        context.Root = builder.Build(Get_Root(), &parent, context, Recipe.File, true, error);
        if (context.Root && builder.Finish(error)) return context.Root;
    } catch (const std::exception& failure) {
        error = Recipe.File + ": template \"" + Name + "\": " + failure.what();
    } catch (...) {
        error = Recipe.File + ": template \"" + Name + "\": unexpected failure";
    }
    // Not expected once Create has checked the template; whatever was made stays inactive (no
    // component was created) and leaves at the end of the frame.
    Log_Error(error);
    if (Scene_Object* made = builder.Get_First()) made->Destroy();
    return nullptr;
}

} // namespace Engine
