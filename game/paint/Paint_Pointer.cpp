/*
 * Tracks the pointer on the canvas and over the turning plate; each move saves the old pair before
 * writing the new one.
 */
#include "game/paint/Paint_Pointer.h"

#include "game/services/Tazu_Utils.h"

#include <glm/geometric.hpp>

namespace Frosting {

void Paint_Pointer::Move_Pointer(glm::vec2 pos, float plate_angle) {
    Prev_Pointer_Position = Pointer_Position;
    Pointer_Position = Limit_To_Disc(pos);
    Prev_Corrected_Pointer_Position = Corrected_Pointer_Position;
    Corrected_Pointer_Position = To_Plate(Pointer_Position, plate_angle);
}

glm::vec2 Paint_Pointer::Limit_To_Disc(glm::vec2 pos) {
    const float length = glm::length(pos);
    // (3, 0) has length 3, is scaled by 0.6 and lands on (1.8, 0); a zero length never reaches the
    // division.
    return length > Limit_Pointer_Radius ? pos * (Limit_Pointer_Radius / length) : pos;
}

glm::vec2 Paint_Pointer::To_Plate(glm::vec2 pos, float plate_angle) {
    return Tazu_Utils::Rotate(pos, plate_angle);
}

} // namespace Frosting
