#pragma once
#include "engine/core/Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

// A float curve of keys with tangents, evaluated as a cubic Hermite spline between keys and clamped
// to the first and last values outside them (as animation curves are).
class Float_Curve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float In_Tangent = 0.0f;
        float Out_Tangent = 0.0f;
    };
    Float_Curve() = default;
    explicit Float_Curve(std::vector<Key> keys);
    static Float_Curve Linear(float t0, float v0, float t1, float v1);
    static Float_Curve Constant(float value) { return Float_Curve({{0.0f, value, 0.0f, 0.0f}}); }

    float Evaluate(float time) const;
    const std::vector<Key>& Get_Keys() const { return Keys; }
    bool Is_Empty() const { return Keys.empty(); }

private:
    std::vector<Key> Keys; // sorted by time
};

// A colour gradient of colour keys and alpha keys, each interpolated linearly and clamped.
class Gradient {
public:
    struct Color_Key {
        float Time;
        glm::vec3 Rgb;
    };
    struct Alpha_Key {
        float Time;
        float Alpha;
    };
    Gradient() = default;
    Gradient(std::vector<Color_Key> colors, std::vector<Alpha_Key> alphas);
    Color Evaluate(float time) const;
    const std::vector<Color_Key>& Get_Color_Keys() const { return Colors; }
    const std::vector<Alpha_Key>& Get_Alpha_Keys() const { return Alphas; }

private:
    std::vector<Color_Key> Colors;
    std::vector<Alpha_Key> Alphas;
};

} // namespace Engine
