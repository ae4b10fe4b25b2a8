/*
 * Keeps a local position, rotation and scale, and derives the world transform through the chain of
 * parents. The world matrix is cached: a setter that changes the pose calls Pose_Changed, which
 * marks the subtree dirty, and Get_World_Matrix rebuilds on the next read. World setters convert
 * into the parent's space and then use the local ones. Angles set as Euler degrees are remembered,
 * so they read back as given apart from wrapping.
 */
#include "engine/core/Node.h"

#include "engine/core/Scene_Object.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace Engine {

Node* Node::Get_Parent() const {
    Scene_Object* parent = Owner.Get_Parent();
    return parent ? &parent->Get_Node() : nullptr;
}

// The result lies in [0, 360). fmod keeps the sign of the angle, hence the correction: -90 gives
// 270, and 725 gives 5.
float Node::Wrap_Degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0.0f; // fmod of a tiny negative value rounds up to 360
    return wrapped;
}

glm::quat Node::Euler_To_Quat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // A vector is turned about z first, then x, then y. Quat_To_Euler assumes this same order, so
    // the two must change together.
    return qy * qx * qz;
}

glm::vec3 Node::Quat_To_Euler(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] / R[2][2] give y, R[1][0] / R[1][1] give z
    // (row, column). glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sin_x = -m[2][1];
    float x, y, z;
    // Close to 90 degrees cos x nears zero, and with it both arguments of each atan2 below. The
    // limit corresponds to an x of about 89.7 degrees.
    if (std::abs(sin_x) < 0.99999f) {
        x = std::asin(sin_x);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: z folds into y
        x = sin_x > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only y - z can be recovered at x = 90, and y + z at x = -90: angles (90, 50, 20) come
        // back as about (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap_Degrees(d.x), Wrap_Degrees(d.y), Wrap_Degrees(d.z)};
}

glm::vec3 Node::Get_Local_Euler() const {
    // Several angle triples describe one rotation: without the hint, (100, 0, 0) would read back
    // as about (80, 180, 180).
    return Euler_Hint_Valid ? Euler_Hint : Quat_To_Euler(Local_Rotation);
}

// A setter given the pose the node has already changes nothing: components that set their pose every
// frame (a plate at rest, a paused step) leave the renderer nothing to draw again.
void Node::Set_Local_Position(const glm::vec3& position) {
    if (position == Local_Position) return;
    Local_Position = position;
    Pose_Changed();
}

void Node::Set_Local_Rotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    if (normalized == Local_Rotation) return;
    Local_Rotation = normalized;
    // The remembered angles no longer describe the new rotation.
    Euler_Hint_Valid = false;
    Pose_Changed();
}

void Node::Set_Local_Euler(const glm::vec3& degrees) {
    const glm::quat rotation = Euler_To_Quat(degrees);
    const bool same = rotation == Local_Rotation;
    Local_Rotation = rotation;
    // Stored even when the rotation is unchanged, because different angles can give the same one.
    Euler_Hint = {Wrap_Degrees(degrees.x), Wrap_Degrees(degrees.y), Wrap_Degrees(degrees.z)};
    Euler_Hint_Valid = true;
    if (!same) Pose_Changed();
}

void Node::Set_Local_Scale(const glm::vec3& scale) {
    if (scale == Local_Scale) return;
    Local_Scale = scale;
    Pose_Changed();
}

void Node::Set_Local_Pose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::quat normalized = glm::normalize(rotation);
    if (position == Local_Position && normalized == Local_Rotation && scale == Local_Scale) return;
    Local_Position = position;
    Local_Rotation = normalized;
    Local_Scale = scale;
    Euler_Hint_Valid = false;
    // One notification covers all three parts of the pose.
    Pose_Changed();
}

void Node::Pose_Changed() {
    Invalidate_World();
    if (Scene_Object* parent = Owner.Get_Parent()) ++parent->Children_Version;
    Owner.Mark_Changed();
}

void Node::Invalidate_World() const {
    // A dirty node's whole subtree is dirty already, so the walk stops there.
    if (World_Dirty) return;
    World_Dirty = true;
    for (const auto& child : Owner.Get_Children())
        child->Get_Node().Invalidate_World();
}

const glm::mat4& Node::Get_World_Matrix() const {
    if (World_Dirty) {
        // With translation, rotation and scale multiplied in this order, a point is scaled first,
        // then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), Local_Position) * glm::mat4_cast(Local_Rotation);
        local = glm::scale(local, Local_Scale);
        const Node* parent = Get_Parent();
        // Reading the parent's matrix cleans the parent as well, so a clean node has clean
        // ancestors. Invalidate_World relies on that when it stops at a dirty node.
        World_Matrix = parent ? parent->Get_World_Matrix() * local : local;
        World_Dirty = false;
    }
    return World_Matrix;
}

glm::vec3 Node::Get_World_Position() const {
    return glm::vec3(Get_World_Matrix()[3]);
}

glm::quat Node::Get_World_Rotation() const {
    const Node* parent = Get_Parent();
    // Multiplying the rotations keeps scale out of the result, which the world matrix would mix
    // in. Nothing is cached here, so the cost grows with depth.
    return parent ? glm::normalize(parent->Get_World_Rotation() * Local_Rotation) : Local_Rotation;
}

glm::vec3 Node::Get_World_Euler() const {
    return Quat_To_Euler(Get_World_Rotation());
}

glm::vec3 Node::Get_Lossy_Scale() const {
    const Node* parent = Get_Parent();
    // A plain product per axis: it cannot express the shear that a rotated child gets under a
    // non-uniformly scaled parent.
    return parent ? parent->Get_Lossy_Scale() * Local_Scale : Local_Scale;
}

void Node::Set_World_Position(const glm::vec3& position) {
    const Node* parent = Get_Parent();
    Set_Local_Position(parent ? parent->Inverse_Transform_Point(position) : position);
}

void Node::Set_World_Rotation(const glm::quat& rotation) {
    const Node* parent = Get_Parent();
    // World rotation is parent * local, so local is the inverse of the parent's times the world
    // rotation.
    Set_Local_Rotation(parent ? glm::inverse(parent->Get_World_Rotation()) * rotation : rotation);
}

void Node::Set_World_Euler(const glm::vec3& degrees) {
    Set_World_Rotation(Euler_To_Quat(degrees));
}

glm::vec3 Node::Transform_Point(const glm::vec3& local_point) const {
    return glm::vec3(Get_World_Matrix() * glm::vec4(local_point, 1.0f));
}

glm::vec3 Node::Inverse_Transform_Point(const glm::vec3& world_point) const {
    // The world matrix must be invertible, so no scale axis of this node or its ancestors may be
    // zero.
    return glm::vec3(glm::inverse(Get_World_Matrix()) * glm::vec4(world_point, 1.0f));
}

glm::vec3 Node::Transform_Direction(const glm::vec3& local_direction) const {
    // Only rotation applies, so position and scale have no effect and the vector keeps its length.
    return Get_World_Rotation() * local_direction;
}

} // namespace Engine
