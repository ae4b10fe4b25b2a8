#pragma once
#include "engine/tween/Tween_Track.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Random;

struct Shake_Settings {
    float Duration = 1.0f;
    glm::vec3 Strength{1.0f}; // largest offset along each local axis; a zero axis never moves
    int Vibrato = 10;         // direction changes per second
    float Randomness = 90.0f; // degrees of spread around the reversed direction (0..180)
    bool Snapping = false;    // positions rounded to whole units
    bool Fade_Out = true;     // offsets shrink step by step towards the end
};

// The offsets a shake passes through, one per segment: about Vibrato x Duration segments (at least 2).
// Each direction is the previous one reversed, turned by a random angle within Randomness; directions
// stay within the axes whose strength is not zero and are scaled by Strength per axis. The last offset
// is zero: the shake ends where it started.
std::vector<glm::vec3> Make_Shake_Offsets(const Shake_Settings& settings, Random& random);

// Shakes a node's local position through the offsets above, segment after segment of equal length,
// each eased with the tween's ease. The random draws are made when the shake begins.
class Shake_Track final : public Tween_Track {
public:
    Shake_Track(Node& node, const Shake_Settings& settings, Random& random)
        : Target(node), Settings(settings), Rng(random) {}
    void Begin() override;
    void Apply(float fraction, e_Ease ease) override;

private:
    Node& Target;
    Shake_Settings Settings;
    Random& Rng;
    glm::vec3 Start{0.0f};
    std::vector<glm::vec3> Offsets;
};

} // namespace Engine
