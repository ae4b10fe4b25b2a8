/*
 * Works out how long a keyframed state lasts, builds linear curves in code, and reads states and
 * their curves from content. Both readers fill a local value and assign it to the output only when
 * every member was read, so a failed read leaves the output as it was. The state reader reaches
 * the curve reader through Read_Member, which puts the member's name before the message at each
 * level, so an error in a key list starts like "Position: Y: ".
 */
#include "engine/animation/Animation_State.h"

#include <algorithm>

namespace Engine {

namespace {
// Takes the last key as the end, which relies on the keys being in time order.
float End_Of(const Float_Curve& curve) {
    return curve.Is_Empty() ? 0.0f : curve.Get_Keys().back().Time;
}

// Reads an optional member; a present member of the wrong kind is an error naming it.
template <class V>
bool Read_Member(const Field_Source& source, const char* name, V& out, std::string& error) {
    auto member = source.Member(name);
    // An absent member is a success and leaves the default in place.
    if (!member) return true;
    if (Field_Codec<V>::Read(*member, out, error)) return true;
    error = std::string(name) + ": " + error;
    return false;
}
} // namespace

float Vector_Curve::Get_End_Time() const {
    return std::max({End_Of(X), End_Of(Y), End_Of(Z)});
}

float Animation_State::Get_Length() const {
    // A positive Length wins even when keys lie beyond it. Otherwise the latest key counts:
    // position keys up to 1.8 and rotation keys up to 0.8 give 1.8, and no keys give 0.
    if (Length > 0.0f) return Length;
    return std::max({Position.Get_End_Time(), Rotation.Get_End_Time(), Scale.Get_End_Time()});
}

Float_Curve Linear_Curve(const std::vector<std::pair<float, float>>& points) {
    std::vector<Float_Curve::Key> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto slope = [&](std::size_t a, std::size_t b) {
            const float span = points[b].first - points[a].first;
            // Two points at the same time would divide by zero; they get a flat tangent instead.
            return span > 0.0f ? (points[b].second - points[a].second) / span : 0.0f;
        };
        // Each key takes the slopes of its two neighbouring segments. For (0, 0), (1, 2), (3, 2)
        // the middle key gets 2 in and 0 out; the outer sides of the end keys get 0.
        const float in = i > 0 ? slope(i - 1, i) : 0.0f;
        const float out = i + 1 < points.size() ? slope(i, i + 1) : 0.0f;
        keys.push_back({points[i].first, points[i].second, in, out});
    }
    return Float_Curve(std::move(keys));
}

bool Field_Codec<Vector_Curve>::Read(const Field_Source& source, Vector_Curve& out, std::string& error) {
    if (!source.Is_Object()) {
        error = "expected {\"X\": keys, \"Y\": keys, \"Z\": keys} (each optional)";
        return false;
    }
    if (!Field_Detail::Only_Members(source, {"X", "Y", "Z"}, error)) return false;
    Vector_Curve value;
    if (!Read_Member(source, "X", value.X, error) || !Read_Member(source, "Y", value.Y, error) ||
        !Read_Member(source, "Z", value.Z, error))
        return false;
    out = std::move(value);
    return true;
}

bool Field_Codec<Animation_State>::Read(const Field_Source& source, Animation_State& out,
                                        std::string& error) {
    if (!source.Is_Object()) {
        error = "expected a state {\"Name\", \"Loop\", \"Speed\", \"Length\", \"Position\", \"Rotation\", "
                "\"Scale\"}";
        return false;
    }
    if (!Field_Detail::Only_Members(
            source, {"Name", "Loop", "Speed", "Length", "Position", "Rotation", "Scale"}, error))
        return false;
    Animation_State state;
    // Checked separately because Read_Member accepts a missing member; the name is the only one
    // required.
    if (!source.Member("Name")) {
        error = "missing \"Name\"";
        return false;
    }
    if (!Read_Member(source, "Name", state.Name, error) || !Read_Member(source, "Loop", state.Loop, error) ||
        !Read_Member(source, "Speed", state.Speed, error) ||
        !Read_Member(source, "Length", state.Length, error) ||
        !Read_Member(source, "Position", state.Position, error) ||
        !Read_Member(source, "Rotation", state.Rotation, error) ||
        !Read_Member(source, "Scale", state.Scale, error))
        return false;
    out = std::move(state);
    return true;
}

} // namespace Engine
