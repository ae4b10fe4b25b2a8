#pragma once

namespace Engine {

// Easing functions: map a tween's linear progress in [0, 1] to the eased progress (0 at 0, 1 at 1;
// back and elastic overshoot in between).
enum class e_Ease {
    Linear,
    In_Quad,
    Out_Quad,
    In_Out_Quad,
    In_Cubic,
    Out_Cubic,
    In_Out_Cubic,
    In_Sine,
    Out_Sine,
    In_Out_Sine,
    In_Back,
    Out_Back,
    In_Out_Back,
    Out_Elastic,
    Out_Bounce,
};

// The library's default ease, used by every tween whose ease is not set: quadratic ease-out, the
// common default of game tween libraries (fast start, gentle arrival).
constexpr e_Ease Default_Ease = e_Ease::Out_Quad;

// Progress t is clamped to [0, 1]; the result is exactly 0 at 0 and exactly 1 at 1.
float Evaluate_Ease(e_Ease ease, float t);

} // namespace Engine
