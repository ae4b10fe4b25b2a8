/*
 * Turns a tween's linear progress into eased progress with closed-form curves, one switch case per
 * ease. Progress is clamped first and both ends are answered with constants, so a curve that
 * misses an end by a little does not show there. Nothing is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {

constexpr float Back_Overshoot = 1.70158f; // the classic Penner constant: about 10% overshoot

// Four parabolas of the same steepness n, each lowest at centre / d and lifted by floor. They meet
// at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the second drops to 0.75 at 1.5 /
// 2.75 before it climbs back to 1.
float Out_Bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float centre, float floor) {
        const float u = t - centre / d;
        return n * u * u + floor;
    };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

} // namespace

float Evaluate_Ease(e_Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0.0f) return 0.0f;
    // Needed for Out_Elastic, whose formula gives about 1.0005 at t = 1.
    if (t >= 1.0f) return 1.0f;
    const float pi = glm::pi<float>();
    switch (ease) {
    case e_Ease::Linear:
        return t;
    case e_Ease::In_Quad:
        return t * t;
    case e_Ease::Out_Quad:
        return t * (2.0f - t);
    case e_Ease::In_Out_Quad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case e_Ease::In_Cubic:
        return t * t * t;
    case e_Ease::Out_Cubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case e_Ease::In_Out_Cubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case e_Ease::In_Sine:
        return 1.0f - std::cos(t * pi * 0.5f);
    case e_Ease::Out_Sine:
        return std::sin(t * pi * 0.5f);
    case e_Ease::In_Out_Sine:
        return 0.5f * (1.0f - std::cos(t * pi));
    case e_Ease::In_Back:
        return t * t * ((Back_Overshoot + 1.0f) * t - Back_Overshoot);
    case e_Ease::Out_Back: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((Back_Overshoot + 1.0f) * u + Back_Overshoot);
    }
    case e_Ease::In_Out_Back: {
        // Each half is drawn at half height, so the constant is raised to keep the overshoot near
        // 10%.
        const float s = Back_Overshoot * 1.525f;
        const float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
    }
    case e_Ease::Out_Elastic: {
        constexpr float period = 0.3f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * pi) / period) + 1.0f;
    }
    case e_Ease::Out_Bounce:
        return Out_Bounce(t);
    }
    // Reached only by a value outside the enum, which then plays as linear.
    return t;
}

} // namespace Engine
