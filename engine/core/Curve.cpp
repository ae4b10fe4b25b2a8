/*
 * Evaluates keyed curves and colour gradients over time. The constructors sort the keys, and the
 * evaluators rely on that order to find the two neighbours of a time by binary search. Times
 * outside the keys take the nearest end value.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine {

Float_Curve::Float_Curve(std::vector<Key> keys) : Keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and can form a step.
    std::stable_sort(Keys.begin(), Keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

Float_Curve Float_Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal tangents at both ends make the cubic a straight line: from (0, 0) to (2, 4) the slope
    // is 2, and time 0.5 gives 1.
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Float_Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Float_Curve::Evaluate(float time) const {
    if (Keys.empty()) return 0.0f;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The returns above leave a time strictly inside the range, so both next and the key before it
    // exist.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.Time - a.Time;
    if (span <= 0.0f) return b.Value;
    const float s = (time - a.Time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by span to suit s, which runs 0 to
    // 1.
    return h00 * a.Value + h10 * span * a.Out_Tangent + h01 * b.Value + h11 * span * b.In_Tangent;
}

Gradient::Gradient(std::vector<Color_Key> colors, std::vector<Alpha_Key> alphas)
    : Colors(std::move(colors)), Alphas(std::move(alphas)) {
    std::stable_sort(Colors.begin(), Colors.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
    std::stable_sort(Alphas.begin(), Alphas.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
}

namespace {
// Needs at least one key, as front and back are read at once; Gradient::Evaluate tests for that.
template <class Key, class Get> auto Sample(const std::vector<Key>& keys, float time, Get get) {
    if (time <= keys.front().Time) return get(keys.front());
    if (time >= keys.back().Time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    const Key& a = *(next - 1);
    const float span = next->Time - a.Time;
    const float s = span > 0.0f ? (time - a.Time) / span : 1.0f;
    return glm::mix(get(a), get(*next), s);
}
} // namespace

Color Gradient::Evaluate(float time) const {
    // Colour and alpha are sampled apart, so their keys needn't share times. An empty gradient
    // gives opaque white.
    const glm::vec3 rgb = Colors.empty() ? glm::vec3(1.0f) : Sample(Colors, time, [](const Color_Key& k) { return k.Rgb; });
    const float alpha = Alphas.empty() ? 1.0f : Sample(Alphas, time, [](const Alpha_Key& k) { return k.Alpha; });
    return {rgb, alpha};
}

} // namespace Engine
