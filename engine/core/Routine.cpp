/*
 * Keeps suspended coroutines and resumes them from two points of the frame: after a physics step
 * and once per frame. A co_await stores the kind of wait and the current clock readings in the
 * routine's shared state, and the resume methods later compare them with the same clock. Stopping
 * or ending a routine marks its state finished; Sweep then destroys the coroutine and drops the
 * state, which makes outstanding handles expire.
 */
#include "engine/core/Routine.h"

#include "engine/core/Frame_Time.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Engine {

// State is valid here because Start fills it in before the first resume. At game time 2.0 a wait
// of 0.25 s stores a Resume_Time of 2.25.
void Routine::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    const Frame_Time& time = State->Scheduler->Time;
    State->Wait = Wait;
    State->Wait_Frame = time.Frame_Count;
    State->Wait_Physics = time.Physics_Step_Count;
    State->Resume_Time = time.Game_Time + Seconds;
    State->Until = std::move(Until);
}

// Returning from here takes the coroutine to its final suspend point, so Resume sees done() and
// marks it finished; the exception does not reach the frame loop.
void Routine::promise_type::unhandled_exception() noexcept {
    Log_Error("A timed routine threw an exception and was ended");
}

bool Routine_Handle::Is_Running() const {
    auto state = State.lock();
    return state && state->Handle && !state->Finished;
}

void Routine_Handle::Stop() {
    // The locked pointer keeps the state alive while the sweep inside Stop erases it from the
    // scheduler's list.
    if (auto state = State.lock(); state && state->Scheduler) state->Scheduler->Stop(*state);
}

Routine_Scheduler::~Routine_Scheduler() {
    for (auto& state : States)
        if (state->Handle) state->Handle.destroy();
}

Routine_Handle Routine_Scheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_shared<Routine_State>();
    state->Id = Next_Id++;
    state->Handle = handle;
    state->Owner = &owner;
    state->Scheduler = this;
    handle.promise().State = state.get();
    States.push_back(state);
    Resume(*state); // the code before the first wait runs inside this call
    Routine_Handle result(state);
    // A start from inside another routine leaves the sweep for later, because an outer loop may
    // still be indexing States.
    if (Resume_Depth == 0) Sweep();
    return result;
}

void Routine_Scheduler::Resume(Routine_State& state) {
    state.Wait = e_Routine_Wait::None;
    // Running keeps Sweep from destroying a coroutine that is still on the call stack.
    state.Running = true;
    ++Resume_Depth;
    state.Handle.resume();
    --Resume_Depth;
    state.Running = false;
    if (state.Handle.done()) state.Finished = true;
}

void Routine_Scheduler::Stop(Routine_State& state) {
    state.Finished = true;
    // A routine that stops itself is destroyed once it has suspended, by the sweep.
    if (Resume_Depth == 0 && !state.Running) Sweep();
}

void Routine_Scheduler::Stop_All(const Component& owner) {
    for (auto& state : States)
        if (state->Owner == &owner) state->Finished = true;
    if (Resume_Depth == 0) Sweep();
}

void Routine_Scheduler::Sweep() {
    std::erase_if(States, [](const std::shared_ptr<Routine_State>& state) {
        if (!state->Finished || state->Running) return false;
        if (state->Handle) state->Handle.destroy();
        state->Handle = {};
        state->Scheduler = nullptr;
        return true;
    });
}

void Routine_Scheduler::Resume_After_Physics_Step() {
    const std::size_t count = States.size(); // routines started meanwhile wait for the next step
    for (std::size_t i = 0; i < count; ++i) {
        // States holds pointers, so this reference survives the list growing when a routine starts
        // another.
        Routine_State& state = *States[i];
        // The step count rises before the step's hooks run, so a wait begun in step 5 stores 5 and
        // resumes after step 6.
        if (!state.Finished && state.Wait == e_Routine_Wait::Physics_Step &&
            Time.Physics_Step_Count > state.Wait_Physics)
            Resume(state);
    }
    Sweep();
}

double Routine_Scheduler::Get_Next_Wake() const {
    double wake = std::numeric_limits<double>::infinity();
    for (const auto& state : States) {
        if (state->Finished || !state->Handle) continue;
        switch (state->Wait) {
        case e_Routine_Wait::Seconds:
            wake = std::min(wake, std::max(0.0, state->Resume_Time - Time.Game_Time));
            break;
        case e_Routine_Wait::Physics_Step:
            wake = std::min(wake, std::max(0.0, Time.Fixed_Delta_Time - Time.Physics_Accumulator));
            break;
        default:
            return 0.0;
        }
    }
    return wake;
}

void Routine_Scheduler::Resume_Frame() {
    const std::size_t count = States.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine_State& state = *States[i];
        // A wait begun earlier in this same frame is skipped, so even a wait of 0 s lasts until
        // the next frame.
        if (state.Finished || Time.Frame_Count <= state.Wait_Frame) continue;
        bool ready = false;
        switch (state.Wait) {
        case e_Routine_Wait::Seconds:
            // The small tolerance keeps sums of fixed frame times from missing an exact target.
            ready = Time.Game_Time + 1e-9 >= state.Resume_Time;
            break;
        case e_Routine_Wait::Frame:
            ready = true;
            break;
        case e_Routine_Wait::Until:
            ready = !state.Until || state.Until();
            break;
        default:
            break;
        }
        if (ready) Resume(state);
    }
    Sweep();
}

} // namespace Engine
