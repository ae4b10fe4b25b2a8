/*
 * Turns a node by handing rotation tweens to the runtime's tween service or by writing its Euler
 * angles directly. The caller owns the return tween's handle, which is the only state kept between
 * calls.
 */
#include "game/play/Plate_Motion.h"

#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_Service.h"

namespace Frosting::Plate_Motion {
namespace {

Engine::Tween_Service& Tweens_Of(Engine::Node& node) {
    return Engine::Install_Tweens(node.Get_Object().Get_Runtime());
}

} // namespace

void Spin_Centrifugal(Engine::Node& node) {
    Tweens_Of(node).Spin_Local(node, glm::vec3(0.0f, 1.0f, 0.0f), Spin_Degrees, Spin_Duration);
}

void Set_Y_Rotation(Engine::Node& node, float rot_y, bool smooth, Engine::Tween_Handle& return_tween) {
    if (smooth) {
        return_tween = Tweens_Of(node).Rotate_Local(node, glm::vec3(0.0f), Return_To_Rest_Duration);
        return;
    }
    // Must come before the pose is read and written: a return still running would go on pulling
    // the angles to zero.
    return_tween.Kill();
    const glm::vec3 euler = node.Get_Local_Euler();
    node.Set_Local_Euler(glm::vec3(euler.x, rot_y, euler.z));
}

} // namespace Frosting::Plate_Motion
