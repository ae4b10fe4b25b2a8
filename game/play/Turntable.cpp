/*
 * Forwards the turntable's turns to Plate_Motion with its own node, and holds the return tween's
 * handle between calls.
 */
#include "game/play/Turntable.h"

#include "game/play/Plate_Motion.h"

namespace Frosting {

void Turntable::Rotate_Centrifugal() {
    Plate_Motion::Spin_Centrifugal(Get_Node());
}

void Turntable::Set_Rotation(float rot_y, bool smooth) {
    Plate_Motion::Set_Y_Rotation(Get_Node(), rot_y, smooth, Return_Tween);
}

} // namespace Frosting
