/*
 * Draws a list of random offsets when a shake begins, then plays it back by easing from one offset
 * to the next around the position the node had at that moment. A direction walk supplies the
 * swings, and the strength and fade scale them. Begin has to run before Apply, which reads the
 * stored start and list; the random generator is used only in Begin.
 */
#include "engine/tween/Shake.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace {

// A uniform z with a uniform angle spreads points evenly over the sphere. The max keeps rounding
// from handing sqrt a negative number.
glm::vec3 Random_Unit_Vector(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Unit directions within the active axes, each the previous one reversed and spread.
class Direction_Walk {
public:
    Direction_Walk(const glm::vec3& strength, float spread_degrees, Random& random)
        : Spread(spread_degrees), Rng(random) {
        // Strength (0, 2, 1) gives Axes {1, 2} and Count 2. With no active axis Count stays 0 and
        // Next returns zero vectors.
        for (int axis = 0; axis < 3; ++axis)
            if (strength[axis] != 0.0f) Axes[Count++] = axis;
    }

    glm::vec3 Next() {
        glm::vec3 direction(0.0f);
        if (Count == 1) {
            // One axis leaves no room to spread: plain back and forth.
            Sign = First ? (Rng.Value() < 0.5f ? -1.0f : 1.0f) : -Sign;
            direction[Axes[0]] = Sign;
        } else if (Count == 2) {
            // With the last angle at 30 and a spread of 90, the next one falls between 120 and 300
            // degrees.
            Angle = First ? Rng.Range(0.0f, 360.0f) : Angle + 180.0f + Rng.Range(-Spread, Spread);
            const float radians = glm::radians(Angle);
            direction[Axes[0]] = std::cos(radians);
            direction[Axes[1]] = std::sin(radians);
        } else if (Count == 3) {
            if (First) {
                Last = Random_Unit_Vector(Rng);
            } else {
                // Reverse, then turn about a random axis square to the direction.
                glm::vec3 pivot = glm::cross(Last, Random_Unit_Vector(Rng));
                // A random vector almost parallel to Last gives a cross product near zero, which
                // cannot be normalized.
                if (glm::length(pivot) < 1e-4f) pivot = glm::cross(Last, glm::vec3(0.6f, 0.0f, 0.8f));
                const float turn = glm::radians(Rng.Range(-Spread, Spread));
                Last = glm::normalize(glm::angleAxis(turn, glm::normalize(pivot)) * -Last);
            }
            direction = Last;
        }
        First = false;
        return direction;
    }

private:
    float Spread;
    Random& Rng;
    int Axes[3] = {0, 0, 0};
    int Count = 0;
    bool First = true;
    float Sign = 1.0f;
    float Angle = 0.0f;
    glm::vec3 Last{0.0f};
};

} // namespace

std::vector<glm::vec3> Make_Shake_Offsets(const Shake_Settings& settings, Random& random) {
    const float duration = std::max(0.0f, settings.Duration);
    // Vibrato 10 over 1 s gives 10 segments: 9 random swings and the return to zero. The minimum
    // of 2 leaves at least one swing and keeps the fade's divisor, segments - 1, above zero.
    const int segments =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(settings.Vibrato) * duration)));
    Direction_Walk walk(settings.Strength, std::clamp(settings.Randomness, 0.0f, 180.0f), random);
    std::vector<glm::vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i + 1 < segments; ++i) {
        // Fading: full strength first, down to 1 / (segments - 1) of it on the last swing.
        const float magnitude =
            settings.Fade_Out ? 1.0f - static_cast<float>(i) / static_cast<float>(segments - 1) : 1.0f;
        offsets.push_back(walk.Next() * settings.Strength * magnitude);
    }
    offsets.emplace_back(0.0f);
    return offsets;
}

void Shake_Track::Begin() {
    Start = Target.Get_Local_Position();
    Offsets = Make_Shake_Offsets(Settings, Rng);
}

void Shake_Track::Apply(float fraction, e_Ease ease) {
    // The end restores Start itself, without snapping, so no rounding is left in the node's
    // position.
    if (fraction >= 1.0f || Offsets.empty()) {
        Target.Set_Local_Position(Start);
        return;
    }
    const float count = static_cast<float>(Offsets.size());
    const float position = fraction * count;
    // With 10 offsets, fraction 0.25 gives position 2.5: index 2, halfway in time from Offsets[1]
    // to Offsets[2]. The min keeps the index inside the list.
    const std::size_t index = std::min(Offsets.size() - 1, static_cast<std::size_t>(position));
    const glm::vec3 from = index == 0 ? glm::vec3(0.0f) : Offsets[index - 1];
    const float t = Evaluate_Ease(ease, position - static_cast<float>(index));
    glm::vec3 value = Start + from + (Offsets[index] - from) * t;
    // Rounds the final position, not the offset, so a fractional Start is snapped too while the
    // shake runs.
    if (Settings.Snapping) value = glm::round(value);
    Target.Set_Local_Position(value);
}

} // namespace Engine
