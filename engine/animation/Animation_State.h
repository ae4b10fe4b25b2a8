#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Field_Table.h"

#include <string>

namespace Engine {

// One curve per axis; an empty curve leaves that axis alone.
struct Vector_Curve {
    Float_Curve X, Y, Z;
    bool Is_Empty() const { return X.Is_Empty() && Y.Is_Empty() && Z.Is_Empty(); }
    float Get_End_Time() const;
};

// A keyframed clip played by name: local position, local rotation as Euler angles in degrees (the
// node's rotation order) and local scale, each axis its own curve over the state's time in seconds.
// Plain data: built in code or read from content, e.g.
//   {"Name": "Balloon_Dip_Shake", "Loop": false,
//    "Position": {"Y": [[0, 1.5], [0.4, -0.1], [1.8, 1.5]]}, "Rotation": {"Z": [[0, 0], [0.6, 8], [0.8,
//    -8]]}}
// Keys are [time, value, in tangent, out tangent] (tangents optional) or {"time", "value", "in", "out"}.
struct Animation_State {
    std::string Name;
    bool Loop = false;
    float Speed = 1.0f;  // multiplies the animator's own speed
    float Length = 0.0f; // 0: the time of the last key of any curve
    Vector_Curve Position, Rotation, Scale;

    float Get_Length() const;
};

// Linear keys through the given (time, value) pairs, for code that builds states.
Float_Curve Linear_Curve(const std::vector<std::pair<float, float>>& points);

template <> struct Field_Codec<Vector_Curve> {
    static bool Read(const Field_Source& source, Vector_Curve& out, std::string& error);
};
template <> struct Field_Codec<Animation_State> {
    static bool Read(const Field_Source& source, Animation_State& out, std::string& error);
};

} // namespace Engine
