#pragma once

namespace Engine {

// One of a node's local axes: a capsule's or cylinder's length, a tween's single-axis move or scale.
enum class e_Axis { X, Y, Z };

} // namespace Engine
