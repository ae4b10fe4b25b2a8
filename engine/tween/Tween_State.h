#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween_Track.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

struct Tween_State;

// One entry of a sequence's timeline: a nested tween (or sequence) or a callback, at a time.
struct Sequence_Entry {
    double At = 0.0;
    Tween_State* Child = nullptr; // owned by the service's slot table, freed with the sequence
    std::function<void()> Callback;
    bool Fired = false;
};

// The service's record of one tween or sequence; handles name it by slot and generation. Records are
// freed only between advances, so a pointer to one stays good through every callback of an advance.
struct Tween_State {
    std::uint32_t Slot = 0;
    Tween_State* Parent = nullptr; // the sequence this is nested in
    bool Is_Sequence = false;
    bool Advanced = false; // seen by an advance: too late to nest it or change its delay
    bool Started = false;  // delay over, start values read
    bool Done = false;     // completed or killed
    bool Updating = false; // inside its track's Apply (a float setter may call back into the service)
    double Delay = 0.0;
    double Duration = 0.0; // without the delay
    double Elapsed = 0.0;  // since it was first advanced, delay included
    e_Ease Ease = Default_Ease;
    std::function<void()> On_Complete;

    // The tween ends silently once its target or its link is destroyed.
    const Object* Target = nullptr;
    std::shared_ptr<Life_Block> Target_Life;
    const Object* Link = nullptr;
    std::shared_ptr<Life_Block> Link_Life;

    std::unique_ptr<Tween_Track> Track;  // tweens
    std::vector<Sequence_Entry> Entries; // sequences, sorted by time (stable) when they start
    std::size_t First_Open = 0;          // entries before this one are all finished

    bool Targets_Alive() const {
        return (!Target_Life || Target_Life->Alive) && (!Link_Life || Link_Life->Alive);
    }
};

} // namespace Engine
