#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween.h"

namespace Frosting {

// The turntable of the main scene under every level's plate; it turns in step with the plate. All its
// state is its node's local rotation.
class Turntable : public Engine::Component {
public:
    static void Declare_Fields(Engine::Field_Table<Turntable>&) {}

    // The plate's centrifugal spin: two full turns about the local y axis in 1 s.
    void Rotate_Centrifugal();
    // As Plate_Control::Set_Plate_Rotation, on the turntable's node.
    void Set_Rotation(float rot_y, bool smooth);

private:
    Engine::Tween_Handle Return_Tween;
};

} // namespace Frosting
