#pragma once
#include <cstdint>

namespace Engine {

// The clock of one runtime, advanced once per frame.
struct Frame_Time {
    double Game_Time = 0.0;         // seconds of game time (scaled) since start
    double Real_Time = 0.0;         // unscaled seconds since start
    float Delta_Time = 0.0f;        // game seconds of this frame (scaled)
    float Unscaled_Delta_Time = 0.0f;
    float Time_Scale = 1.0f;
    float Fixed_Delta_Time = 0.02f; // the physics step
    float Max_Delta_Time = 1.0f / 3.0f; // a long stall is not replayed as many physics steps
    std::uint64_t Frame_Count = 0;      // frames begun so far (the first frame is 1)
    std::uint64_t Physics_Step_Count = 0;
    double Physics_Accumulator = 0.0;
};

} // namespace Engine
