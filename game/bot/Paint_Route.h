#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace Frosting {

// The path a player's finger takes to cover an area of the plate: back-and-forth rows across the parts
// of the area, in plate coordinates. What the autoplay bot follows in a painting step.
class Paint_Route {
public:
    // Whether a plate position is to be painted.
    using Area = std::function<bool(glm::vec2)>;

    // Rows spacing apart from the bottom of the disc of the given radius (shifted by offset), each cut
    // into the runs where area holds, walked in alternate directions, with a waypoint at least every
    // max_step along a run. Empty when spacing or max_step is not a finite number above 0.
    static Paint_Route Plan(const Area& area, float radius, float spacing, float offset,
                            float max_step = 0.25f);

    bool Is_Empty() const { return Points.empty(); }
    bool Is_Finished() const { return Next >= Points.size(); }
    glm::vec2 Target() const { return Points.at(Next); }
    void Advance() { ++Next; }
    const std::vector<glm::vec2>& Get_Points() const { return Points; }

private:
    std::vector<glm::vec2> Points;
    std::size_t Next = 0;
};

} // namespace Frosting
