#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/Scene_Object.h"

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;

// One value of a content file as the loader sees it, so that field readers need no JSON library.
class Field_Source {
public:
    virtual ~Field_Source() = default;
    virtual bool Is_Null() const = 0;
    virtual bool Read_Bool(bool& out) const = 0;
    virtual bool Read_Number(double& out) const = 0;
    virtual bool Read_String(std::string& out) const = 0;
    virtual bool Is_Array() const = 0;
    virtual bool Is_Object() const = 0;
    virtual std::size_t Size() const = 0;
    virtual std::unique_ptr<Field_Source> At(std::size_t index) const = 0;
    virtual std::unique_ptr<Field_Source> Member(std::string_view name) const = 0;
    // An object's member names in file order; none for any other value.
    virtual std::vector<std::string> Member_Names() const = 0;
    // References to objects of the same file (a path from the file's root object) and to shared assets.
    virtual Scene_Object* Resolve_Object(std::string_view path) const = 0;
    virtual std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const = 0;
};

// How a value of type V is read from content. The error says what was expected.
template <class V, class = void> struct Field_Codec; // undefined: an unsupported field type fails to compile

namespace Field_Detail {
template <class V> struct Is_Ref : std::false_type {};
template <class V> struct Is_Ref<Ref<V>> : std::true_type {};
// A bound of a range as it reads in an error line (no trailing zeros).
template <class V> std::string Number_Text(V value) {
    if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else {
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
}
template <class V> std::string Range_Error(V min, V max) {
    return "must be between " + Number_Text(min) + " and " + Number_Text(max);
}
inline bool Number(const Field_Source& source, double& out, std::string& error, const char* expected) {
    if (source.Read_Number(out) && std::isfinite(out)) return true;
    error = std::string("expected ") + expected;
    return false;
}
bool Read_Color_Hex(const std::string& text, Color& out);
// False, with `unknown key "k"`, when the object has a member not in `known`: a misspelt key must
// fail rather than leave its default in place.
bool Only_Members(const Field_Source& source, std::initializer_list<std::string_view> known,
                  std::string& error);
template <int N> bool Floats(const Field_Source& source, float* out, int min_count, std::string& error) {
    if (!source.Is_Array() || source.Size() < static_cast<std::size_t>(min_count) || source.Size() > N) {
        error = "expected an array of " + std::to_string(min_count) +
                (min_count == N ? "" : " to " + std::to_string(N)) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < source.Size(); ++i) {
        double value;
        if (!source.At(i)->Read_Number(value) || !std::isfinite(value) ||
            std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
            error = "expected a number at index " + std::to_string(i);
            return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}
} // namespace Field_Detail

template <> struct Field_Codec<bool> {
    static bool Read(const Field_Source& source, bool& out, std::string& error) {
        if (source.Read_Bool(out)) return true;
        error = "expected true or false";
        return false;
    }
};

template <class V>
struct Field_Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const Field_Source& source, V& out, std::string& error) {
        double value;
        if (!Field_Detail::Number(source, value, error, "an integer")) return false;
        if (value != std::floor(value) || value < static_cast<double>(std::numeric_limits<V>::min()) ||
            value > static_cast<double>(std::numeric_limits<V>::max())) {
            error = "expected an integer in range";
            return false;
        }
        out = static_cast<V>(value);
        return true;
    }
};

template <class V> struct Field_Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const Field_Source& source, V& out, std::string& error) {
        double value;
        if (!Field_Detail::Number(source, value, error, "a number")) return false;
        if (std::abs(value) > static_cast<double>(std::numeric_limits<V>::max())) {
            error = "expected a number in range";
            return false;
        }
        out = static_cast<V>(value);
        return true;
    }
};

template <> struct Field_Codec<std::string> {
    static bool Read(const Field_Source& source, std::string& out, std::string& error) {
        if (source.Read_String(out)) return true;
        error = "expected a string";
        return false;
    }
};

template <> struct Field_Codec<glm::vec2> {
    static bool Read(const Field_Source& s, glm::vec2& out, std::string& e) {
        return Field_Detail::Floats<2>(s, &out.x, 2, e);
    }
};
template <> struct Field_Codec<glm::vec3> {
    static bool Read(const Field_Source& s, glm::vec3& out, std::string& e) {
        return Field_Detail::Floats<3>(s, &out.x, 3, e);
    }
};
// Colours (and 4-vectors): [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <> struct Field_Codec<glm::vec4> {
    static bool Read(const Field_Source& source, glm::vec4& out, std::string& error) {
        std::string text;
        if (source.Read_String(text)) {
            if (Field_Detail::Read_Color_Hex(text, out)) return true;
            error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        glm::vec4 value{0.0f, 0.0f, 0.0f, 1.0f};
        if (!Field_Detail::Floats<4>(source, &value.x, 3, error)) return false;
        out = value;
        return true;
    }
};
// Rotations are written as Euler angles in degrees.
template <> struct Field_Codec<glm::quat> {
    static bool Read(const Field_Source& source, glm::quat& out, std::string& error);
};

template <class V> struct Field_Codec<std::vector<V>> {
    static bool Read(const Field_Source& source, std::vector<V>& out, std::string& error) {
        if (!source.Is_Array()) {
            error = "expected an array";
            return false;
        }
        std::vector<V> values(source.Size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!Field_Codec<V>::Read(*source.At(i), values[i], error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
};

// References: null, or the path of an object of the same file from its root object. A component
// reference takes the first component of that type on the object.
template <class T> struct Field_Codec<Ref<T>> {
    static bool Read(const Field_Source& source, Ref<T>& out, std::string& error) {
        if (source.Is_Null()) {
            out = {};
            return true;
        }
        std::string path;
        if (!source.Read_String(path)) {
            error = "expected an object path or null";
            return false;
        }
        Scene_Object* object = source.Resolve_Object(path);
        if (!object) {
            error = "no object \"" + path + "\" in this file";
            return false;
        }
        if constexpr (std::is_same_v<T, Scene_Object>) {
            out = Ref<Scene_Object>(object);
        } else {
            T* component = object->Get_Component<T>();
            if (!component) {
                error = "object \"" + path + "\" has no component of the required type";
                return false;
            }
            out = Ref<T>(component, *dynamic_cast<const Object*>(component));
        }
        return true;
    }
};

// Shared assets by name (null for none).
template <class A> struct Field_Codec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool Read(const Field_Source& source, std::shared_ptr<A>& out, std::string& error) {
        if (source.Is_Null()) {
            out.reset();
            return true;
        }
        std::string name;
        if (!source.Read_String(name)) {
            error = "expected an asset name or null";
            return false;
        }
        std::shared_ptr<Asset> asset = source.Resolve_Asset(name);
        if (!asset) {
            error = "no asset \"" + name + "\"";
            return false;
        }
        auto typed = std::dynamic_pointer_cast<A>(asset);
        if (!typed) {
            error = "asset \"" + name + "\" is not of the required kind";
            return false;
        }
        out = std::move(typed);
        return true;
    }
};

// Curves: [{"time", "value", "in", "out"}...] or [[time, value, in, out]...] (tangents optional).
template <> struct Field_Codec<Float_Curve> {
    static bool Read(const Field_Source& source, Float_Curve& out, std::string& error);
};
// Gradients: {"colors": [[time, r, g, b]...], "alphas": [[time, a]...]}.
template <> struct Field_Codec<Gradient> {
    static bool Read(const Field_Source& source, Gradient& out, std::string& error);
};

// The fields of one component class that content files may set, by name.
class Field_Table_Base {
public:
    using Reader = std::function<bool(Component&, const Field_Source&, std::string&)>;
    struct Field {
        std::string Name;
        Reader Read;
        // A required field must appear in the content, and a reference must not be null: the main
        // scene's links, without which the game would call through an empty reference.
        bool Required = false;
    };
    const Field* Find(std::string_view name) const {
        for (const auto& field : Fields)
            if (field.Name == name) return &field;
        return nullptr;
    }
    const std::vector<Field>& Get_Fields() const { return Fields; }

protected:
    std::vector<Field> Fields;
};

template <class T> class Field_Table : public Field_Table_Base {
public:
    // A data member of T or of one of its bases.
    template <class V, class B> Field_Table& Add(std::string name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        Fields.push_back({std::move(name), [member](Component& c, const Field_Source& s, std::string& e) {
                              return Field_Codec<V>::Read(s, static_cast<T&>(c).*member, e);
                          }});
        return *this;
    }
    // A number that must lie in [min, max] (checked at load; the error names the range). Each field's
    // range is declared here, once, beside the field.
    template <class V, class B> Field_Table& Add_In_Range(std::string name, V B::*member, V min, V max) {
        static_assert(std::is_arithmetic_v<V> && std::is_base_of_v<B, T>);
        Fields.push_back(
            {std::move(name), [member, min, max](Component& c, const Field_Source& s, std::string& e) {
                 V value{};
                 if (!Field_Codec<V>::Read(s, value, e)) return false;
                 if (!(value >= min && value <= max)) {
                     e = Field_Detail::Range_Error(min, max);
                     return false;
                 }
                 static_cast<T&>(c).*member = value;
                 return true;
             }});
        return *this;
    }
    // A value with a rule of its own beyond its type: check returns false with the reason in e.
    template <class V, class B>
    Field_Table& Add_Checked(std::string name, V B::*member,
                             std::function<bool(const V&, std::string&)> check) {
        static_assert(std::is_base_of_v<B, T>);
        Fields.push_back(
            {std::move(name), [member, check](Component& c, const Field_Source& s, std::string& e) {
                 V value{};
                 if (!Field_Codec<V>::Read(s, value, e) || !check(value, e)) return false;
                 static_cast<T&>(c).*member = std::move(value);
                 return true;
             }});
        return *this;
    }
    // A value whose rule needs the component it is read into (its runtime's services, say): check returns
    // false with the reason in e, and the field keeps its value.
    template <class V, class B>
    Field_Table& Add_Checked_On(std::string name, V B::*member,
                                std::function<bool(const T&, const V&, std::string&)> check) {
        static_assert(std::is_base_of_v<B, T>);
        Fields.push_back(
            {std::move(name), [member, check](Component& c, const Field_Source& s, std::string& e) {
                 V value{};
                 if (!Field_Codec<V>::Read(s, value, e) || !check(static_cast<const T&>(c), value, e))
                     return false;
                 static_cast<T&>(c).*member = std::move(value);
                 return true;
             }});
        return *this;
    }
    // A reference (or any value) that the content must give.
    template <class V, class B> Field_Table& Add_Required(std::string name, V B::*member) {
        Add(std::move(name), member);
        Fields.back().Required = true;
        if constexpr (Field_Detail::Is_Ref<V>::value) {
            Reader read = std::move(Fields.back().Read);
            Fields.back().Read = [read, member](Component& c, const Field_Source& s, std::string& e) {
                if (!read(c, s, e)) return false;
                if (static_cast<T&>(c).*member) return true;
                e = "is required and must not be null";
                return false;
            };
        }
        return *this;
    }
    // An enumeration written by the names given.
    template <class E, class B>
    Field_Table& Add_Enum(std::string name, E B::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<B, T>);
        Fields.push_back(
            {std::move(name), [member, names](Component& c, const Field_Source& s, std::string& e) {
                 std::string text;
                 if (s.Read_String(text))
                     for (const auto& [key, value] : names)
                         if (key == text) {
                             static_cast<T&>(c).*member = value;
                             return true;
                         }
                 e = "expected one of:";
                 for (const auto& entry : names)
                     e += " " + entry.first;
                 return false;
             }});
        return *this;
    }
    // A number applied through a setter, once it is found in [min, max].
    template <class V>
    Field_Table& Add_Setter_In_Range(std::string name, std::function<void(T&, const V&)> setter, V min,
                                     V max) {
        static_assert(std::is_arithmetic_v<V>);
        Fields.push_back(
            {std::move(name), [setter, min, max](Component& c, const Field_Source& s, std::string& e) {
                 V value{};
                 if (!Field_Codec<V>::Read(s, value, e)) return false;
                 if (!(value >= min && value <= max)) {
                     e = Field_Detail::Range_Error(min, max);
                     return false;
                 }
                 setter(static_cast<T&>(c), value);
                 return true;
             }});
        return *this;
    }
    // A value applied through a setter (for fields with side effects).
    template <class V> Field_Table& Add_Setter(std::string name, std::function<void(T&, const V&)> setter) {
        Fields.push_back({std::move(name), [setter](Component& c, const Field_Source& s, std::string& e) {
                              V value{};
                              if (!Field_Codec<V>::Read(s, value, e)) return false;
                              setter(static_cast<T&>(c), value);
                              return true;
                          }});
        return *this;
    }
};

} // namespace Engine
