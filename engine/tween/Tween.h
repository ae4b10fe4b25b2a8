#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Tween_Service;
struct Tween_State;

// A cheap value naming one tween or sequence of a Tween_Service. It stays safe to use after the tween
// has ended, been killed or had its service destroyed: then it is inactive and every call does nothing.
class Tween_Handle {
public:
    Tween_Handle() = default;

    // Exists: neither completed nor killed yet.
    bool Is_Active() const;
    // Active and moving its target: its delay is over (for a nested one, its sequence has reached it).
    bool Is_Playing() const;
    // Stops it. Without complete, values stay where they stand and no completion callback runs; with
    // complete, it jumps to its end: end values set, pending sequence callbacks and on-completes run.
    void Kill(bool complete = false);

protected:
    friend class Tween_Service;
    friend class Tween_Sequence;
    Tween_Handle(Tween_Service& service, std::uint32_t slot, std::uint32_t generation);
    Tween_State* Get_State() const;
    // Logged and ignored once the tween has been advanced or nested.
    void Do_Set_Delay(float seconds);
    void Do_On_Complete(std::function<void()> callback);
    void Do_Set_Link(const Object& owner);

    Ref<Tween_Service> Service;
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;
};

// A tween of one value: position, rotation, scale, shake or a float.
class Tween : public Tween_Handle {
public:
    Tween() = default;

    // Default_Ease (quadratic ease-out) unless set.
    Tween& Set_Ease(e_Ease ease);
    // Seconds before it begins; its start values are read when the delay is over.
    Tween& Set_Delay(float seconds) {
        Do_Set_Delay(seconds);
        return *this;
    }
    // Runs once when it completes; not when it is killed or its target is destroyed.
    Tween& On_Complete(std::function<void()> callback) {
        Do_On_Complete(std::move(callback));
        return *this;
    }
    // It also ends silently when owner is destroyed (for callbacks that reach into owner).
    Tween& Set_Link(const Object& owner) {
        Do_Set_Link(owner);
        return *this;
    }

private:
    friend class Tween_Service;
    Tween(Tween_Service& service, std::uint32_t slot, std::uint32_t generation)
        : Tween_Handle(service, slot, generation) {}
};

} // namespace Engine
