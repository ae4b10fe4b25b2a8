/*
 * Feeds JSON values to the engine's field readers, so a test can fill a component from a literal.
 * Apply_Fields parses the text, looks each key up in the component type's field table and hands
 * the value, wrapped as a source, to that field's Read. A reader can descend into arrays and
 * objects through At and Member, and each child source owns its own copy of the JSON below it.
 */
#pragma once
#include "engine/core/Field_Table.h"
#include "engine/core/Type_Registry.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Content values for field tables straight from JSON text, as a scene file would give them.
class Json_Field_Source final : public Engine::Field_Source {
public:
    explicit Json_Field_Source(nlohmann::json value) : Value(std::move(value)) {}
    bool Is_Null() const override { return Value.is_null(); }
    bool Read_Bool(bool& out) const override {
        // On a value of another type, out keeps what it held. Nothing is converted: the string
        // "true" is not a bool.
        if (!Value.is_boolean()) return false;
        out = Value.get<bool>();
        return true;
    }
    bool Read_Number(double& out) const override {
        // Integers pass as well, so 1 reads as 1.0.
        if (!Value.is_number()) return false;
        out = Value.get<double>();
        return true;
    }
    bool Read_String(std::string& out) const override {
        if (!Value.is_string()) return false;
        out = Value.get<std::string>();
        return true;
    }
    bool Is_Array() const override { return Value.is_array(); }
    bool Is_Object() const override { return Value.is_object(); }
    std::size_t Size() const override { return Value.size(); }
    std::unique_ptr<Engine::Field_Source> At(std::size_t index) const override {
        return std::make_unique<Json_Field_Source>(Value.at(index));
    }
    std::unique_ptr<Engine::Field_Source> Member(std::string_view name) const override {
        if (!Value.is_object() || !Value.contains(name)) return nullptr;
        return std::make_unique<Json_Field_Source>(Value.at(std::string(name)));
    }
    std::vector<std::string> Member_Names() const override {
        std::vector<std::string> names;
        if (Value.is_object())
            for (const auto& item : Value.items())
                names.push_back(item.key());
        return names;
    }
    // No scene or asset store stands behind the text, so names resolve to null.
    Engine::Scene_Object* Resolve_Object(std::string_view) const override { return nullptr; }
    std::shared_ptr<Engine::Asset> Resolve_Asset(std::string_view) const override { return nullptr; }

private:
    nlohmann::json Value;
};

// Sets the fields of a JSON object on a component through its registered field table, as the content
// loader does. Returns "" or the first error as "<field>: <message>".
inline std::string Apply_Fields(const Engine::Component_Type& type, Engine::Component& component,
                                const std::string& json_text) {
    // Malformed text throws here instead of coming back as an error string.
    const nlohmann::json fields = nlohmann::json::parse(json_text);
    // Keys come in sorted order, not text order. The first failure ends the loop, and fields set
    // before it keep their new values.
    for (const auto& [name, value] : fields.items()) {
        const auto* field = type.Fields->Find(name);
        if (!field) return name + ": unknown field";
        std::string error;
        if (!field->Read(component, Json_Field_Source(value), error)) return name + ": " + error;
    }
    return "";
}
