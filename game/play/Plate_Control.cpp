/*
 * Animates the plate's node and gives access to the material it shows. The spin and the turn about
 * y are handed to Plate_Motion, while the directional tilt is built here as a tween sequence. Both
 * material methods work on slot 0 of the same renderer and do without it when there is none.
 */
#include "game/play/Plate_Control.h"

#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "game/play/Plate_Motion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Frosting {
namespace {

// The shortest rotation that turns (0, 1, 0) into the unit vector to.
glm::quat Rotation_From_Up(const glm::vec3& to) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // For unit vectors the cross product's length is the sine of the angle and the dot product its
    // cosine, which atan2 turns into the angle. Near zero length there is no usable axis to divide
    // by, hence the test below.
    const glm::vec3 axis = glm::cross(up, to);
    const float axis_length = glm::length(axis);
    if (axis_length < 1e-6f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); // straight up (down never occurs: y is 2)
    const float angle = std::atan2(axis_length, glm::dot(up, to));
    return glm::angleAxis(angle, axis / axis_length);
}

} // namespace

void Plate_Control::Rotate_Plate_Centrifugal() {
    Plate_Motion::Spin_Centrifugal(Get_Node());
}

void Plate_Control::Rotate_Plate_Directional(glm::vec2 effect_direction) {
    // Lifted 2 units for every unit of direction: a unit direction tilts by atan(1/2).
    const glm::vec3 v = glm::normalize(glm::vec3(effect_direction.x, 2.0f, effect_direction.y));
    const glm::vec3 tilt = Engine::Node::Quat_To_Euler(Rotation_From_Up(v));

    Engine::Node& node = Get_Node();
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    Engine::Tween_Sequence sequence = tweens.Create_Sequence();
    // Tweens inserted at the same time run together: lift with tilt, then descent with levelling.
    // The plate holds its pose from Lift_Duration until Lift_Hold_End. The way back goes to height
    // 0 and zero rotation, not to values saved beforehand, so that is taken as the rest pose.
    sequence.Insert(0.0f, tweens.Move_Local_Axis(node, Engine::e_Axis::Y, Lift_Height, Lift_Duration))
        .Insert(0.0f, tweens.Rotate_Local(node, tilt, Lift_Duration))
        .Insert(Lift_Hold_End, tweens.Move_Local_Axis(node, Engine::e_Axis::Y, 0.0f, Lift_Duration))
        .Insert(Lift_Hold_End, tweens.Rotate_Local(node, glm::vec3(0.0f), Lift_Duration));
}

float Plate_Control::Get_Plate_Angle() const {
    return Get_Node().Get_Local_Euler().y;
}

void Plate_Control::Set_Plate_Rotation(float rot_y, bool smooth) {
    Plate_Motion::Set_Y_Rotation(Get_Node(), rot_y, smooth, Return_Tween);
}

Engine::Mesh_Renderer* Plate_Control::Get_Plate_Renderer() const {
    return Get_Object().Get_Component_In_Children<Engine::Mesh_Renderer>(true);
}

void Plate_Control::Set_Plate_Material(std::shared_ptr<Engine::Material> mat) {
    if (Engine::Mesh_Renderer* renderer = Get_Plate_Renderer()) renderer->Set_Material(0, std::move(mat));
}

std::shared_ptr<Engine::Material> Plate_Control::Get_Plate_Material() const {
    Engine::Mesh_Renderer* renderer = Get_Plate_Renderer();
    return renderer ? renderer->Get_Material(0) : nullptr;
}

} // namespace Frosting
