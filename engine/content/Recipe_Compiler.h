#pragma once
#include "engine/content/Layer_Table.h"
#include "engine/content/Object_Recipe.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Checks a content file's objects and compiles them into recipes: keys, names, poses, layers,
// component types and field names, template references, and the nesting and size limits. Errors are
// one line: `content/scenes/Level_01.json: object "Level_Control/Plate": unknown key "positon"`.
class Recipe_Compiler {
public:
    using Template_Loader =
        std::function<std::shared_ptr<const Content_Template>(const std::string& name, std::string& error)>;

    Recipe_Compiler(const Type_Registry& types, const Layer_Table& layers, Template_Loader load_template);

    // A scene file: {"objects": [...]}.
    bool Compile_Scene(std::shared_ptr<const Content_Document> document, std::string file, File_Recipe& out,
                       std::string& error);
    // A template file: one object.
    bool Compile_Template(std::shared_ptr<const Content_Document> document, std::string file,
                          File_Recipe& out, std::string& error);

private:
    enum class e_Kind { Object, Patch };
    bool Compile_Object(const Content_Value& json, const std::string& parent_path, std::size_t index,
                        int depth, e_Kind kind, Object_Recipe& out, std::string& error);
    bool Compile_Properties(const Content_Value& json, Object_Recipe& out, std::string& error);
    bool Compile_Components(const Content_Value& list, bool check_required, Object_Recipe& out,
                            std::string& error);
    bool Compile_Children(const Content_Value& list, int depth, Object_Recipe& out, std::string& error);
    bool Compile_Overrides(const Content_Value& map, int depth, Object_Recipe& out, std::string& error);
    bool Count_Objects(std::size_t count, int deepest, const std::string& path, std::string& error);
    std::string Where(const std::string& path) const;

    const Type_Registry& Types;
    const Layer_Table& Layers;
    Template_Loader Load_Template;
    File_Recipe* Current = nullptr;
};

} // namespace Engine
