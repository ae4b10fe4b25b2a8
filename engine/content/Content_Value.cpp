/*
 * Hides nlohmann's JSON tree behind untyped node pointers, so that users of the header need not
 * include the library. Parse checks the text, builds the tree and hands it to a Content_Document;
 * Root then gives out handles that point into that tree and own nothing. Reads test the node's
 * type first and leave the output untouched when it does not fit.
 */
#include "engine/content/Content_Value.h"

#include "engine/content/Content_Limits.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Ordered, so that fields are applied and errors found in the order they are written.
using Json = nlohmann::ordered_json;

// The cast holds only for pointers to nodes of this same Json type, which is what Root, Item, Get
// and Member_Value pass on.
const Json* As_Json(const void* node) {
    return static_cast<const Json*>(node);
}

// Null both for an absent node and for one of another type, so callers need a single test.
const Json::object_t* As_Object(const void* node) {
    return node ? As_Json(node)->get_ptr<const Json::object_t*>() : nullptr;
}
const Json::array_t* As_Array(const void* node) {
    return node ? As_Json(node)->get_ptr<const Json::array_t*>() : nullptr;
}

// Deepest bracket nesting outside strings: exactly the depth the parser would reach.
bool Nesting_Within(std::string_view text, int limit) {
    // {"a":[1]} reaches depth 2. Unbalanced text can pass, as the parser reports syntax errors
    // afterwards.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            // A backslash covers exactly one character: in "\"[" the inner quote does not end the
            // string, so the bracket is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing: with a limit of 200 the 200th open bracket passes and the
            // 201st fails.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above zero, so stray closing brackets cannot push the count negative
            // and make room for deeper nesting later.
            --depth;
        }
    }
    return true;
}

// Limits each container by itself, not their sum, and counts object members as well as array
// items. With a limit of 3, [[1,2,3],[4,5,6]] passes and [1,2,3,4] fails. The recursion is as deep
// as the document, which Parse has already bounded.
bool Check_Sizes(const Json& node, std::size_t max_items, std::string& error) {
    if (const auto* array = node.get_ptr<const Json::array_t*>()) {
        if (array->size() > max_items) {
            error = "array of " + std::to_string(array->size()) + " items exceeds the limit of " +
                    std::to_string(max_items);
            return false;
        }
        for (const Json& item : *array)
            if (!Check_Sizes(item, max_items, error)) return false;
    } else if (const auto* object = node.get_ptr<const Json::object_t*>()) {
        if (object->size() > max_items) {
            error = "object of " + std::to_string(object->size()) + " members exceeds the limit of " +
                    std::to_string(max_items);
            return false;
        }
        for (const auto& member : *object)
            if (!Check_Sizes(member.second, max_items, error)) return false;
    }
    return true;
}

} // namespace

// An absent value is not null: for {"a":null}, Get("a") is null but Get("b") is not.
bool Content_Value::Is_Null() const {
    return Node && As_Json(Node)->is_null();
}

bool Content_Value::Read_Bool(bool& out) const {
    if (!Node || !As_Json(Node)->is_boolean()) return false;
    out = As_Json(Node)->get<bool>();
    return true;
}

// Integers are converted to double too. 1e39 is a valid double but is refused, since the largest
// float is about 3.4e38; out then keeps the caller's value.
bool Content_Value::Read_Number(double& out) const {
    if (!Node || !As_Json(Node)->is_number()) return false;
    const double value = As_Json(Node)->get<double>();
    // Beyond the float range a float field would hold infinity.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    out = value;
    return true;
}

bool Content_Value::Read_String(std::string& out) const {
    const auto* text = Node ? As_Json(Node)->get_ptr<const Json::string_t*>() : nullptr;
    if (!text) return false;
    out = *text;
    return true;
}

bool Content_Value::Is_Array() const {
    return As_Array(Node) != nullptr;
}
bool Content_Value::Is_Object() const {
    return As_Object(Node) != nullptr;
}
bool Content_Value::Is_String() const {
    return Node && As_Json(Node)->is_string();
}

// A number, a string and an absent value also give 0, so a size of 0 does not prove an empty
// array.
std::size_t Content_Value::Size() const {
    if (const auto* array = As_Array(Node)) return array->size();
    if (const auto* object = As_Object(Node)) return object->size();
    return 0;
}

// The context travels with the handle, so references nested at any depth resolve like those at the
// top.
Content_Value Content_Value::Item(std::size_t index) const {
    const auto* array = As_Array(Node);
    if (!array || index >= array->size()) return {};
    return {&(*array)[index], Context};
}

// Searches the members in written order, so the cost grows with their number; to visit them all,
// walk by index with Member_Name and Member_Value.
Content_Value Content_Value::Get(std::string_view name) const {
    if (const auto* object = As_Object(Node))
        for (const auto& member : *object)
            if (member.first == name) return {&member.second, Context};
    return {};
}

std::vector<std::string> Content_Value::Member_Names() const {
    std::vector<std::string> names;
    if (const auto* object = As_Object(Node))
        for (const auto& member : *object)
            names.emplace_back(member.first);
    return names;
}

std::size_t Content_Value::Member_Count() const {
    const auto* object = As_Object(Node);
    return object ? object->size() : 0;
}

// The view points at the key inside the document and must not outlive it.
std::string_view Content_Value::Member_Name(std::size_t index) const {
    const auto* object = As_Object(Node);
    if (!object || index >= object->size()) return {};
    return (object->begin() + static_cast<std::ptrdiff_t>(index))->first;
}

Content_Value Content_Value::Member_Value(std::size_t index) const {
    const auto* object = As_Object(Node);
    if (!object || index >= object->size()) return {};
    return {&(object->begin() + static_cast<std::ptrdiff_t>(index))->second, Context};
}

// Out of range this still returns an object, one wrapping an absent value, whereas Member returns
// null for a missing name.
std::unique_ptr<Field_Source> Content_Value::At(std::size_t index) const {
    return std::make_unique<Content_Value>(Item(index));
}

std::unique_ptr<Field_Source> Content_Value::Member(std::string_view name) const {
    Content_Value member = Get(name);
    if (!member.Exists()) return nullptr;
    return std::make_unique<Content_Value>(member);
}

// Without a context, as from Root() with no argument, references resolve to null.
Scene_Object* Content_Value::Resolve_Object(std::string_view path) const {
    return Context ? Context->Resolve_Object(path) : nullptr;
}

std::shared_ptr<Asset> Content_Value::Resolve_Asset(std::string_view name) const {
    return Context ? Context->Resolve_Asset(name) : nullptr;
}

const char* Content_Value::Describe() const {
    if (!Node) return "nothing";
    switch (As_Json(Node)->type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    // The parser stores 1 as unsigned, -1 as integer and 1.5 as float; an error line calls them
    // all a number.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "an unsupported value";
    }
}

bool Content_Value::Check_Array_Sizes(std::size_t max_items, std::string& error) const {
    return !Node || Check_Sizes(*As_Json(Node), max_items, error);
}

// Holding the tree on the heap keeps the root's address fixed for the handles that point at it.
struct Content_Document::Impl {
    Json Root;
};

Content_Document::Content_Document(std::unique_ptr<Impl> impl) : Data(std::move(impl)) {}
// Defaulted here because destroying the unique_ptr needs the complete Impl.
Content_Document::~Content_Document() = default;

std::shared_ptr<const Content_Document> Content_Document::Parse(std::string_view text, std::string& error) {
    if (text.size() > Content_Limits::Max_File_Bytes) {
        error = "file of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                std::to_string(Content_Limits::Max_File_Bytes);
        return nullptr;
    }
    // Has to precede the parse, since later walks such as Check_Sizes recurse once per level.
    if (!Nesting_Within(text, Content_Limits::Max_Json_Depth)) {
        error = "JSON nested deeper than " + std::to_string(Content_Limits::Max_Json_Depth) + " levels";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    try {
        impl->Root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
        std::string what = failure.what();
        const auto tag_end = what.find("] ");
        error = tag_end == std::string::npos ? what : what.substr(tag_end + 2);
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const Content_Document>(new Content_Document(std::move(impl)));
}

Content_Value Content_Document::Root(const Resolve_Context* context) const {
    return {&Data->Root, context};
}

} // namespace Engine
