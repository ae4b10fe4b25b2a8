#include "engine/app/Frame_Pacer.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

Frame_Pacer::Frame_Pacer(Clock clock, double frame_period)
    : Time(std::move(clock)), Frame_Period(frame_period > 0.0 ? frame_period : 1.0 / 60.0) {}

void Frame_Pacer::Run_Frame(Runtime& runtime) {
    const double now = Time.Now();
    const double delta = Frame_Start < 0.0 ? 0.0 : now - Frame_Start;
    Frame_Start = now;
    runtime.Run_Frame(static_cast<float>(delta));
}

void Frame_Pacer::Wait(bool presented, double next_wake) {
    // Never sooner than a display period after this frame began: a busy loop shows no more than the
    // display can. Events that arrive meanwhile wait in the queue for the next frame.
    const double paced = Frame_Start + Frame_Period;
    Time.Sleep_Until(paced);
    if (presented || next_wake <= 0.0) return;
    ++Idle_Waits;
    const double wake = Frame_Start + std::clamp(next_wake, Frame_Period, Max_Idle_Wait);
    if (Time.Now() < wake) Time.Wait_Until(wake);
}

} // namespace Engine
