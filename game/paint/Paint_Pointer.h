#pragma once
#include <glm/vec2.hpp>

namespace Frosting {

// The relative pointer of a painting step. It lives on the canvas (the x-y plane of the step's node,
// origin at its centre), moves only by drag movements (a press never moves it), and is kept within a
// disc of Limit_Pointer_Radius about the centre. Its plate position is the canvas position turned
// counter-clockwise by the plate's angle: where the pointer is over the turning plate. Each move keeps
// both positions from before it, so a step can fill the gap between two plate positions.
//
// Paint_Effect holds the pointer as a base, so the painting steps read and move the positions under
// these names.
class Paint_Pointer {
public:
    static constexpr float Limit_Pointer_Radius = 1.8f;

    glm::vec2 Prev_Pointer_Position{0.0f};
    glm::vec2 Pointer_Position{0.0f}; // canvas coordinates
    glm::vec2 Prev_Corrected_Pointer_Position{0.0f};
    glm::vec2 Corrected_Pointer_Position{0.0f}; // plate coordinates

    // Moves the pointer to a canvas position, limited to the disc, seen over the plate at plate_angle
    // degrees; the positions it leaves become the previous ones.
    void Move_Pointer(glm::vec2 pos, float plate_angle);

    // pos, or pos scaled back onto the disc's rim when it lies outside (a point on the rim is kept).
    static glm::vec2 Limit_To_Disc(glm::vec2 pos);
    // A canvas position in plate coordinates at plate_angle degrees.
    static glm::vec2 To_Plate(glm::vec2 pos, float plate_angle);
};

} // namespace Frosting
