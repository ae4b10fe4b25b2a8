#pragma once
#include "engine/core/Axis.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Engine {

class Node;

// What one tween moves: reads its start values when the tween begins (after its delay, or when its
// sequence reaches it) and sets the target for a progress. The tween service guards the target's life,
// so a track only runs while its target exists.
class Tween_Track {
public:
    virtual ~Tween_Track() = default;
    virtual void Begin() = 0;
    // fraction: linear progress in [0, 1]; 1 lands exactly on the end value.
    virtual void Apply(float fraction, e_Ease ease) = 0;
};

enum class e_Vec3_Channel { Local_Position, World_Position, Local_Scale };

// A position or scale to a target, on every axis or on the axes of a mask (bit 0 = x). Axes outside
// the mask are left as they stand at each step, so other tweens may move them meanwhile.
class Vec3_Track final : public Tween_Track {
public:
    Vec3_Track(Node& node, e_Vec3_Channel channel, const glm::vec3& to, unsigned axis_mask = 7u)
        : Target(node), Channel(channel), To(to), Mask(axis_mask) {}
    void Begin() override;
    void Apply(float fraction, e_Ease ease) override;

private:
    glm::vec3 Read() const;
    void Write(const glm::vec3& value);

    Node& Target;
    e_Vec3_Channel Channel;
    glm::vec3 To;
    glm::vec3 From{0.0f};
    unsigned Mask;
};

// A rotation to Euler angles the shortest way: each angle turns by its difference wrapped into
// [-180, 180] (targets above 360 taken modulo 360), in local or world space.
class Euler_Track final : public Tween_Track {
public:
    Euler_Track(Node& node, const glm::vec3& to_degrees, bool world)
        : Target(node), To(to_degrees), World(world) {}
    void Begin() override;
    void Apply(float fraction, e_Ease ease) override;

private:
    Node& Target;
    glm::vec3 To;
    glm::vec3 From{0.0f};
    glm::vec3 Change{0.0f};
    bool World;
};

// A relative turn about a local axis by the raw angle (720 turns twice). Applied as the change since
// the previous step, so it adds to whatever else rotates the node.
class Spin_Track final : public Tween_Track {
public:
    Spin_Track(Node& node, const glm::vec3& local_axis, float degrees);
    void Begin() override { Applied = 0.0f; }
    void Apply(float fraction, e_Ease ease) override;

private:
    Node& Target;
    glm::vec3 Axis;
    float Degrees;
    float Applied = 0.0f;
};

// Any float through a getter and a setter (field of view, fill amount, material value).
class Float_Track final : public Tween_Track {
public:
    Float_Track(std::function<float()> get, std::function<void(float)> set, float to)
        : Get(std::move(get)), Set(std::move(set)), To(to) {}
    void Begin() override { From = Get ? Get() : 0.0f; }
    void Apply(float fraction, e_Ease ease) override;

private:
    std::function<float()> Get;
    std::function<void(float)> Set;
    float To;
    float From = 0.0f;
};

} // namespace Engine
