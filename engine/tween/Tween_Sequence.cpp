/*
 * Builds a sequence by passing each entry to the service, which checks it and stores it in the
 * sequence's record. The record's duration doubles as the append position, so the order of append
 * calls sets the timeline.
 */
#include "engine/tween/Tween_Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween_Service.h"
#include "engine/tween/Tween_State.h"

namespace Engine {

// Appending a tween with delay 0.5 and duration 1 to a sequence 2 s long places it at 2 and moves
// the end to 3.5.
Tween_Sequence& Tween_Sequence::Append(const Tween_Handle& tween) {
    if (Tween_State* state = Get_State()) Insert(static_cast<float>(state->Duration), tween);
    return *this;
}

Tween_Sequence& Tween_Sequence::Insert(float at_seconds, const Tween_Handle& tween) {
    Tween_State* state = Get_State();
    Tween_State* child = tween.Get_State();
    // The sequence keeps a plain pointer to the child's record, so both must belong to the same
    // service.
    if (state && child && Service.Get() == tween.Service.Get()) Service->Nest(*state, at_seconds, *child);
    return *this;
}

Tween_Sequence& Tween_Sequence::Append_Interval(float seconds) {
    Tween_State* state = Get_State();
    // Written as a negated test so that NaN is dropped along with zero and negative lengths.
    if (!state || !(seconds > 0.0f)) return *this;
    if (state->Advanced || state->Parent || state->Done)
        Log_Error("Tween_Sequence: entries are added before the sequence plays or is nested; not added");
    else
        state->Duration += seconds;
    return *this;
}

Tween_Sequence& Tween_Sequence::Append_Callback(std::function<void()> callback) {
    if (Tween_State* state = Get_State()) Service->Add_Callback(*state, state->Duration, std::move(callback));
    return *this;
}

Tween_Sequence& Tween_Sequence::Insert_Callback(float at_seconds, std::function<void()> callback) {
    if (Tween_State* state = Get_State()) Service->Add_Callback(*state, at_seconds, std::move(callback));
    return *this;
}

float Tween_Sequence::Get_Duration() const {
    const Tween_State* state = Get_State();
    return state ? static_cast<float>(state->Duration) : 0.0f;
}

} // namespace Engine
