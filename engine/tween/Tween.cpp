/*
 * Forwards handle calls to the record they name. Each call looks the record up again through the
 * service by slot and generation instead of keeping a pointer, so a handle whose record is gone
 * gets null and does nothing. A record that has ended can still be found for a while, which is why
 * the setters also test Done.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween_Service.h"
#include "engine/tween/Tween_State.h"

namespace Engine {

Tween_Handle::Tween_Handle(Tween_Service& service, std::uint32_t slot, std::uint32_t generation)
    : Service(&service), Slot(slot), Generation(generation) {}

Tween_State* Tween_Handle::Get_State() const {
    Tween_Service* service = Service.Get();
    return service ? service->Find(Slot, Generation) : nullptr;
}

bool Tween_Handle::Is_Active() const {
    const Tween_State* state = Get_State();
    return state && !state->Done;
}

bool Tween_Handle::Is_Playing() const {
    const Tween_State* state = Get_State();
    return state && !state->Done && state->Started;
}

void Tween_Handle::Kill(bool complete) {
    if (Tween_State* state = Get_State()) Service->Kill_State(*state, complete);
}

void Tween_Handle::Do_Set_Delay(float seconds) {
    Tween_State* state = Get_State();
    if (!state || state->Done) return;
    // A sequence works out its duration from the child's delay when the child joins, so a later
    // change would leave that duration wrong.
    if (state->Advanced || state->Parent) {
        Log_Error("Tween: the delay is set before the tween plays or joins a sequence; ignored");
        return;
    }
    // The comparison also turns NaN into 0.
    state->Delay = seconds > 0.0f ? seconds : 0.0f;
}

void Tween_Handle::Do_On_Complete(std::function<void()> callback) {
    if (Tween_State* state = Get_State(); state && !state->Done) state->On_Complete = std::move(callback);
}

void Tween_Handle::Do_Set_Link(const Object& owner) {
    Tween_State* state = Get_State();
    if (!state || state->Done) return;
    state->Link = &owner;
    state->Link_Life = owner.Get_Life();
}

Tween& Tween::Set_Ease(e_Ease ease) {
    if (Tween_State* state = Get_State(); state && !state->Done) state->Ease = ease;
    return *this;
}

} // namespace Engine
