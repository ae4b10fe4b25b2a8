#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Scene_Object;

// The pose of a scene object: local position, rotation and scale relative to its parent, and the world
// pose derived from them (cached, recomputed on demand).
//
// Euler angles are in degrees. Rotation order: about z first, then x, then y (q = qy * qx * qz), the
// order most game engines use, so that a yaw on y never tilts the object's own x/z plane. Angles read
// back lie in [0, 360); the angles last set are read back as set (modulo 360) until the rotation is
// changed some other way.
class Node {
public:
    explicit Node(Scene_Object& owner) : Owner(owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene_Object& Get_Object() const { return Owner; }
    Node* Get_Parent() const;

    const glm::vec3& Get_Local_Position() const { return Local_Position; }
    const glm::quat& Get_Local_Rotation() const { return Local_Rotation; }
    const glm::vec3& Get_Local_Scale() const { return Local_Scale; }
    glm::vec3 Get_Local_Euler() const;
    void Set_Local_Position(const glm::vec3& position);
    void Set_Local_Rotation(const glm::quat& rotation);
    void Set_Local_Euler(const glm::vec3& degrees);
    void Set_Local_Scale(const glm::vec3& scale);
    void Set_Local_Pose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    const glm::mat4& Get_World_Matrix() const;
    glm::vec3 Get_World_Position() const;
    glm::quat Get_World_Rotation() const;
    glm::vec3 Get_World_Euler() const;
    // Lossy under non-uniform scale of a rotated parent, as everywhere.
    glm::vec3 Get_Lossy_Scale() const;
    void Set_World_Position(const glm::vec3& position);
    void Set_World_Rotation(const glm::quat& rotation);
    void Set_World_Euler(const glm::vec3& degrees);

    glm::vec3 Transform_Point(const glm::vec3& local_point) const;
    glm::vec3 Inverse_Transform_Point(const glm::vec3& world_point) const;
    glm::vec3 Transform_Direction(const glm::vec3& local_direction) const;

    // Rotation helpers shared by everyone who works in Euler angles.
    static glm::quat Euler_To_Quat(const glm::vec3& degrees);
    static glm::vec3 Quat_To_Euler(const glm::quat& rotation);
    static float Wrap_Degrees(float degrees); // into [0, 360)

    // Called by the owner when the parent changes: the world pose must be recomputed.
    void Invalidate_World() const;

private:
    void Pose_Changed();

    Scene_Object& Owner;
    glm::vec3 Local_Position{0.0f};
    glm::quat Local_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Local_Scale{1.0f};
    glm::vec3 Euler_Hint{0.0f};
    bool Euler_Hint_Valid = true;
    mutable glm::mat4 World_Matrix{1.0f};
    mutable bool World_Dirty = true;
};

} // namespace Engine
