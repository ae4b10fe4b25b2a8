/*
 * Reads field values from a Field_Source into engine types: hex colours, rotations, curves and
 * gradients. Each reader returns false on bad input, and the codecs also give a reason, which the
 * outer ones extend with the place, such as the key's index. Results are built in locals and
 * assigned at the end, so a failed read leaves the caller's value as it was.
 */
#include "engine/core/Field_Table.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <charconv>

namespace Engine {

bool Field_Detail::Read_Color_Hex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Takes two digits per channel: "#FF8000" runs three times and gives 1, 128/255 and 0, with
    // alpha left at 1; nine characters run a fourth time for alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        auto [end, code] = std::from_chars(begin, begin + 2, value, 16);
        // The end test catches a pair that is only half a number: "8G" parses as 8 but stops after
        // one character.
        if (code != std::errc() || end != begin + 2) return false;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Reports the first key outside the known ones, so a misspelt optional key fails instead of being
// silently skipped.
bool Field_Detail::Only_Members(const Field_Source& source, std::initializer_list<std::string_view> known,
                                std::string& error) {
    for (const std::string& name : source.Member_Names()) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        error = "unknown key \"" + name + "\"";
        return false;
    }
    return true;
}

bool Field_Codec<glm::quat>::Read(const Field_Source& source, glm::quat& out, std::string& error) {
    glm::vec3 euler;
    if (!Field_Codec<glm::vec3>::Read(source, euler, error)) {
        error = "expected Euler angles [x, y, z] in degrees";
        return false;
    }
    out = Node::Euler_To_Quat(euler);
    return true;
}

namespace {
bool Read_Float_Member(const Field_Source& source, std::string_view name, float& out, bool required,
                       std::string& error) {
    auto member = source.Member(name);
    if (!member) {
        if (required) error = "missing \"" + std::string(name) + "\"";
        // A missing optional member counts as success and leaves out untouched, so a curve key's
        // tangents stay at 0.
        return !required;
    }
    double value;
    if (!member->Read_Number(value) || !std::isfinite(value)) {
        error = "\"" + std::string(name) + "\" must be a number";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}
} // namespace

bool Field_Codec<Float_Curve>::Read(const Field_Source& source, Float_Curve& out, std::string& error) {
    if (!source.Is_Array()) {
        error = "expected an array of curve keys";
        return false;
    }
    std::vector<Float_Curve::Key> keys;
    for (std::size_t i = 0; i < source.Size(); ++i) {
        auto item = source.At(i);
        Float_Curve::Key key;
        std::string key_error;
        bool ok;
        if (item->Is_Object()) {
            // The chain stops at the first failure, so key_error holds the reason from that step
            // alone.
            ok = Field_Detail::Only_Members(*item, {"time", "value", "in", "out"}, key_error) &&
                 Read_Float_Member(*item, "time", key.Time, true, key_error) &&
                 Read_Float_Member(*item, "value", key.Value, true, key_error) &&
                 Read_Float_Member(*item, "in", key.In_Tangent, false, key_error) &&
                 Read_Float_Member(*item, "out", key.Out_Tangent, false, key_error);
        } else {
            float values[4] = {0, 0, 0, 0};
            ok = Field_Detail::Floats<4>(*item, values, 2, key_error);
            // The array form has a fixed order: time, value, in tangent, out tangent.
            key = {values[0], values[1], values[2], values[3]};
        }
        if (!ok) {
            error = "key " + std::to_string(i) + ": " + key_error;
            return false;
        }
        keys.push_back(key);
    }
    // Keys may come in any order, as the curve's constructor sorts them.
    out = Float_Curve(std::move(keys));
    return true;
}

bool Field_Codec<Gradient>::Read(const Field_Source& source, Gradient& out, std::string& error) {
    if (!source.Is_Object()) {
        error = "expected {\"colors\": [[t, r, g, b]...], \"alphas\": [[t, a]...]}";
        return false;
    }
    if (!Field_Detail::Only_Members(source, {"colors", "alphas"}, error)) return false;
    std::vector<Gradient::Color_Key> colors;
    std::vector<Gradient::Alpha_Key> alphas;
    if (auto list = source.Member("colors")) {
        // Each colour key is read as one vec4 holding the time and then red, green and blue: [0.5,
        // 1, 0, 0] is red at time 0.5. Alpha keys use a vec2 the same way.
        std::vector<glm::vec4> raw;
        if (!Field_Codec<std::vector<glm::vec4>>::Read(*list, raw, error)) {
            error = "colors" + error;
            return false;
        }
        for (const auto& key : raw)
            colors.push_back({key.x, {key.y, key.z, key.w}});
    }
    if (auto list = source.Member("alphas")) {
        std::vector<glm::vec2> raw;
        if (!Field_Codec<std::vector<glm::vec2>>::Read(*list, raw, error)) {
            error = "alphas" + error;
            return false;
        }
        for (const auto& key : raw)
            alphas.push_back({key.x, key.y});
    }
    // Either list may be absent; its keys then stay empty and Gradient::Evaluate uses white or
    // full alpha for that part.
    out = Gradient(std::move(colors), std::move(alphas));
    return true;
}

} // namespace Engine
