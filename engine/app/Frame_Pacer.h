#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class Runtime;

// How the runner spends the time between frames when frames follow the wall clock (no fixed frame
// time). A frame that showed something new, or after which the runtime has work for the next frame,
// is followed by the next one a display period after its start: the swap waits for the display where
// vsync is granted, and the pacer caps the rate where it is not (headless, or a driver that refuses).
// After a frame that showed nothing new, the pacer waits for an event or the runtime's next wake
// (Runtime::Get_Next_Wake), whichever comes first, but never longer than Max_Idle_Wait: a frame's time
// is clamped to Frame_Time::Max_Delta_Time, and a longer wait would let game time fall behind the
// wall clock, so the idle loop still looks a few times a second.
class Frame_Pacer {
public:
    static constexpr double Max_Idle_Wait = 0.25;

    // Where the pacer reads time and waits; the runner's is the steady clock and the platform's event
    // queue, a test's a clock it steps itself.
    struct Clock {
        std::function<double()> Now;                   // seconds, never decreasing
        std::function<void(double until)> Sleep_Until; // returns at or after until
        std::function<bool(double until)> Wait_Until;  // returns at an event (true) or at until (false)
    };

    Frame_Pacer(Clock clock, double frame_period);

    // One frame of the runtime, as long as the wall time since the previous frame began.
    void Run_Frame(Runtime& runtime);
    // The wait after a frame. presented: the frame swapped a new picture; next_wake: unscaled seconds
    // until something (the runtime, a script) next needs a frame.
    void Wait(bool presented, double next_wake);

    double Get_Frame_Period() const { return Frame_Period; }
    // Frames that were followed by an idle wait (for the runner's statistics and the tests).
    std::uint64_t Get_Idle_Waits() const { return Idle_Waits; }

private:
    Clock Time;
    double Frame_Period;
    double Frame_Start = -1.0;
    std::uint64_t Idle_Waits = 0;
};

} // namespace Engine
