/*
 * Drives a node's position, scale or rotation, or a float, towards an end value as linear progress
 * runs from 0 to 1. Begin prepares the start state, so it has to run before the first Apply, which
 * eases the fraction and writes to the target. Most tracks compute an absolute value at each step;
 * the spin track instead remembers the angle it has applied and adds the difference.
 */
#include "engine/tween/Tween_Track.h"

#include "engine/core/Node.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace {

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Into [-180, 180]: the short way round for a difference of two angles in [0, 360).
float Shortest_Difference(float from, float to) {
    // From 350 to 10 the raw change is -340, which becomes 20. One correction is enough, as two
    // angles in [0, 360) differ by less than 360.
    float change = to - from;
    if (change > 180.0f) change -= 360.0f;
    if (change < -180.0f) change += 360.0f;
    return change;
}

} // namespace

glm::vec3 Vec3_Track::Read() const {
    switch (Channel) {
    case e_Vec3_Channel::Local_Position:
        return Target.Get_Local_Position();
    case e_Vec3_Channel::World_Position:
        return Target.Get_World_Position();
    case e_Vec3_Channel::Local_Scale:
        return Target.Get_Local_Scale();
    }
    return glm::vec3(0.0f);
}

void Vec3_Track::Write(const glm::vec3& value) {
    switch (Channel) {
    case e_Vec3_Channel::Local_Position:
        Target.Set_Local_Position(value);
        break;
    case e_Vec3_Channel::World_Position:
        Target.Set_World_Position(value);
        break;
    case e_Vec3_Channel::Local_Scale:
        Target.Set_Local_Scale(value);
        break;
    }
}

void Vec3_Track::Begin() {
    From = Read();
}

void Vec3_Track::Apply(float fraction, e_Ease ease) {
    const float t = Evaluate_Ease(ease, fraction);
    // A full mask overwrites all three components, so the read is skipped; a partial mask needs
    // the current value, or Write would zero the other axes.
    glm::vec3 value = Mask == 7u ? glm::vec3(0.0f) : Read();
    for (int axis = 0; axis < 3; ++axis)
        if (Mask & (1u << axis)) value[axis] = fraction >= 1.0f ? To[axis] : Lerp(From[axis], To[axis], t);
    Write(value);
}

void Euler_Track::Begin() {
    From = World ? Target.Get_World_Euler() : Target.Get_Local_Euler();
    for (int axis = 0; axis < 3; ++axis) {
        To[axis] = Node::Wrap_Degrees(To[axis]);
        Change[axis] = Shortest_Difference(From[axis], To[axis]);
    }
}

void Euler_Track::Apply(float fraction, e_Ease ease) {
    // From 350 by a change of 20 the sum would end at 370, so the last step writes the wrapped To,
    // 10.
    const glm::vec3 value = fraction >= 1.0f ? To : From + Change * Evaluate_Ease(ease, fraction);
    if (World)
        Target.Set_World_Euler(value);
    else
        Target.Set_Local_Euler(value);
}

Spin_Track::Spin_Track(Node& node, const glm::vec3& local_axis, float degrees)
    : Target(node), Axis(glm::length(local_axis) > 0.0f ? glm::normalize(local_axis) : glm::vec3(0, 1, 0)),
      Degrees(degrees) {}

void Spin_Track::Apply(float fraction, e_Ease ease) {
    const float angle = fraction >= 1.0f ? Degrees : Degrees * Evaluate_Ease(ease, fraction);
    // With linear easing, 720 degrees in four equal steps turns 180 each time. An ease that runs
    // backwards gives a negative step, which turns the node back.
    const float step = angle - Applied;
    Applied = angle;
    if (step == 0.0f) return;
    // Post-multiplied: a turn about the node's own axis, whatever its current orientation.
    Target.Set_Local_Rotation(Target.Get_Local_Rotation() * glm::angleAxis(glm::radians(step), Axis));
}

void Float_Track::Apply(float fraction, e_Ease ease) {
    if (!Set) return;
    Set(fraction >= 1.0f ? To : Lerp(From, To, Evaluate_Ease(ease, fraction)));
}

} // namespace Engine
