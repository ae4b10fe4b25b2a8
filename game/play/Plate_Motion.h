#pragma once
#include "engine/tween/Tween.h"

namespace Engine {
class Node;
}

// The turns that the plate and the turntable share, so that the two stay in step.
namespace Frosting::Plate_Motion {

constexpr float Spin_Degrees = 720.0f;          // two full turns
constexpr float Spin_Duration = 1.0f;           // seconds
constexpr float Return_To_Rest_Duration = 0.5f; // seconds

// Adds two full turns about the node's own y axis over 1 s, relative to wherever it stands.
void Spin_Centrifugal(Engine::Node& node);
// smooth false: local Euler y = rot_y at once, x and z kept. smooth true: the local rotation is tweened
// back to (0, 0, 0) the shortest way in 0.5 s; rot_y is not used. The return tween is kept in
// return_tween, and a later direct set stops it first: a step that turns the plate right after the
// previous one ended would otherwise have its angles overwritten by the return for half a second, and
// its drops would land away from the finger.
void Set_Y_Rotation(Engine::Node& node, float rot_y, bool smooth, Engine::Tween_Handle& return_tween);

} // namespace Frosting::Plate_Motion
