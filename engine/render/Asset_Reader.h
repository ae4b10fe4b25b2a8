#pragma once
// Render asset readers only: reading one asset definition's members.
#include "engine/core/Field_Table.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Render_Detail {

// Reads the definition's members with one error naming the key.
class Reader {
public:
    Reader(const Field_Source& definition, std::string& error) : Definition(definition), Error(error) {}

    // Fails, naming it, on the first member that is not one of the known keys ("name" and "kind" are
    // always known). The lists form: a shape's own keys and those every shape shares.
    bool Only(std::initializer_list<std::string_view> keys) { return Only_Any_Of({keys}); }
    bool Only_Any_Of(std::initializer_list<std::initializer_list<std::string_view>> lists) {
        for (const std::string& key : Definition.Member_Names()) {
            if (key == "name" || key == "kind") continue;
            if (std::none_of(lists.begin(), lists.end(), [&](const auto& keys) {
                    return std::find(keys.begin(), keys.end(), key) != keys.end();
                }))
                return Fail(key, "unknown key");
        }
        return true;
    }
    template <class V> bool Read(std::string_view key, V& out) {
        auto member = Definition.Member(key);
        if (!member) return true; // absent: keep the default
        std::string why;
        if (!Field_Codec<V>::Read(*member, out, why)) return Fail(key, why);
        return true;
    }
    bool Has(std::string_view key) const { return Definition.Member(key) != nullptr; }
    template <class E>
    bool Enum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        auto member = Definition.Member(key);
        if (!member) return true;
        std::string text;
        if (member->Read_String(text))
            for (const auto& [name, value] : names)
                if (text == name) {
                    out = value;
                    return true;
                }
        std::string expected = "expected one of:";
        for (const auto& entry : names)
            expected += std::string(" ") + entry.first;
        return Fail(key, expected);
    }
    bool Fail(std::string_view key, const std::string& why) {
        Error = "\"" + std::string(key) + "\": " + why;
        return false;
    }
    const Field_Source& Definition;
    std::string& Error;
};

} // namespace Engine::Render_Detail
