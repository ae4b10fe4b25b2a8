#pragma once
#include "engine/core/Field_Table.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Answers the references a value names: objects by path within the file being built, shared assets
// and templates by name. Last_Error keeps why an asset that exists could not be loaded, so that the
// loader can add the cause to its one error line.
class Resolve_Context {
public:
    virtual ~Resolve_Context() = default;
    virtual Scene_Object* Resolve_Object(std::string_view path) const = 0;
    virtual std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const = 0;
    mutable std::string Last_Error;
};

// One value of a parsed content file: a light handle (node and resolve context) that is valid while
// its Content_Document lives. An absent value (a missing member) is !Exists().
class Content_Value final : public Field_Source {
public:
    Content_Value() = default;
    Content_Value(const void* node, const Resolve_Context* context) : Node(node), Context(context) {}

    bool Exists() const { return Node != nullptr; }
    // The same value answering references through another context.
    Content_Value Bound(const Resolve_Context* context) const { return {Node, context}; }

    bool Is_Null() const override;
    bool Read_Bool(bool& out) const override;
    // Only finite numbers within the float range are numbers.
    bool Read_Number(double& out) const override;
    bool Read_String(std::string& out) const override;
    bool Is_Array() const override;
    bool Is_Object() const override;
    std::size_t Size() const override;
    std::unique_ptr<Field_Source> At(std::size_t index) const override;
    std::unique_ptr<Field_Source> Member(std::string_view name) const override;
    std::vector<std::string> Member_Names() const override;
    Scene_Object* Resolve_Object(std::string_view path) const override;
    std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const override;

    // The same without allocation, for the loader. Out of range or absent gives !Exists().
    Content_Value Item(std::size_t index) const;
    Content_Value Get(std::string_view name) const;
    std::size_t Member_Count() const;
    std::string_view Member_Name(std::size_t index) const;
    Content_Value Member_Value(std::size_t index) const;
    bool Is_String() const;
    // "a number", "an object"... for error lines.
    const char* Describe() const;
    // False when an array anywhere inside holds more than max_items items.
    bool Check_Array_Sizes(std::size_t max_items, std::string& error) const;

private:
    const void* Node = nullptr;
    const Resolve_Context* Context = nullptr;
};

// A parsed JSON file. Parsing checks the size and nesting limits first, so that no input makes the
// parser or any later walk recurse deeper than Content_Limits::Max_Json_Depth.
class Content_Document {
public:
    ~Content_Document();
    Content_Document(const Content_Document&) = delete;
    Content_Document& operator=(const Content_Document&) = delete;

    // Null with the reason ("parse error at line 3, column 5: ...") when the text is not valid JSON.
    static std::shared_ptr<const Content_Document> Parse(std::string_view text, std::string& error);
    Content_Value Root(const Resolve_Context* context = nullptr) const;

private:
    struct Impl;
    explicit Content_Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> Data;
};

} // namespace Engine
