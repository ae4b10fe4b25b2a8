#pragma once
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// A timeline of nested tweens, intervals and callbacks. Its own time runs linearly; each nested tween
// keeps its own ease and reads its start values when the playhead reaches it. A callback runs when the
// playhead reaches or passes its time; entries due in the same advance run in time order, those at the
// same time in the order they were added. Build it in the frame it is made: once it has been advanced,
// or once it is nested in another sequence, adding entries is logged and ignored.
class Tween_Sequence : public Tween_Handle {
public:
    Tween_Sequence() = default;

    // At the sequence's current end (its duration so far).
    Tween_Sequence& Append(const Tween_Handle& tween);
    // At an absolute time; the duration grows to cover it. The tween must not have been advanced yet
    // (make it in the same frame) nor be nested elsewhere; it then plays only as part of this sequence.
    Tween_Sequence& Insert(float at_seconds, const Tween_Handle& tween);
    // Moves the end on by seconds of nothing.
    Tween_Sequence& Append_Interval(float seconds);
    Tween_Sequence& Append_Callback(std::function<void()> callback);
    Tween_Sequence& Insert_Callback(float at_seconds, std::function<void()> callback);

    Tween_Sequence& Set_Delay(float seconds) {
        Do_Set_Delay(seconds);
        return *this;
    }
    Tween_Sequence& On_Complete(std::function<void()> callback) {
        Do_On_Complete(std::move(callback));
        return *this;
    }
    // The sequence, its callbacks and its nested tweens end silently when owner is destroyed.
    Tween_Sequence& Set_Link(const Object& owner) {
        Do_Set_Link(owner);
        return *this;
    }

    // Seconds from its start to its end, delay excluded; 0 for an inactive handle.
    float Get_Duration() const;

private:
    friend class Tween_Service;
    Tween_Sequence(Tween_Service& service, std::uint32_t slot, std::uint32_t generation)
        : Tween_Handle(service, slot, generation) {}
};

} // namespace Engine
