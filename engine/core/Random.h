#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <random>

namespace Engine {

// The one seedable random source behind every random draw, so a seed replays a run exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : Generator(seed) {}
    void Set_Seed(std::uint64_t seed) { Generator.seed(seed); }

    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform integer in [min, max).
    int Range_Int(int min, int max_exclusive);
    float Value() { return Range(0.0f, 1.0f); }
    glm::vec2 Inside_Unit_Circle();
    glm::quat Rotation_Uniform();

private:
    std::mt19937_64 Generator;
};

} // namespace Engine
