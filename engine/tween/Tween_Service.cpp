/*
 * Owns the tween records, hands out handles to them and moves them on once per frame through a
 * runtime hook. Advance sends each top-level record to Go_To, which applies its track or walks its
 * sequence entries, and those call Go_To again for nested tweens. Ending a record only marks it
 * done; Sweep frees it after the walk, so references held further up the call stack stay good
 * while user callbacks run. Slots are reused, and a generation number per slot tells an old handle
 * from a new one.
 */
#include "engine/tween/Tween_Service.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_State.h"

#include <algorithm>

namespace Engine {

namespace {

// Frame times are sums of float steps: a time this close to an entry's time or a tween's end counts
// as reaching it, so 5 steps of 0.1 s reach 0.5 s.
constexpr double Time_Epsilon = 1e-5;

float Non_Negative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
} // NaN too

// One bit per axis: an axis of value 1 gives mask 2.
unsigned Axis_Mask(e_Axis axis) {
    return 1u << static_cast<unsigned>(axis);
}

} // namespace

Tween_Service::Tween_Service(Runtime& runtime) : Owner(runtime) {
    Hook = Owner.Add_Hook(e_Frame_Stage::Tweens, [this] { Advance(Owner.Get_Time().Delta_Time); });
}

Tween_Service::~Tween_Service() {
    // The hook captures this, so it has to go before the members do.
    Owner.Remove_Hook(Hook);
    // Emptied before the records die, so a handle used from a captured object's destructor finds nothing.
    auto records = std::move(Slots);
    Slots.clear();
    Active.clear();
}

Tween_Service& Install_Tweens(Runtime& runtime) {
    // A second call returns the first service, so the frame hook is not added twice.
    if (Tween_Service* existing = runtime.Find_Service<Tween_Service>()) return *existing;
    return runtime.Add_Service<Tween_Service>(runtime);
}

// Reuses the most recently freed slot before growing the list. Each record has its own heap
// allocation, so a reference to it survives when Slots grows.
Tween_State& Tween_Service::Allocate(bool sequence) {
    std::uint32_t slot;
    if (!Free_Slots.empty()) {
        slot = Free_Slots.back();
        Free_Slots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(Slots.size());
        Slots.emplace_back();
    }
    Slots[slot].State = std::make_unique<Tween_State>();
    Tween_State& state = *Slots[slot].State;
    state.Slot = slot;
    state.Is_Sequence = sequence;
    Active.push_back({slot, Slots[slot].Generation});
    return state;
}

// Returns null for an outdated generation. A record that is done but not yet swept is still
// returned, so callers check Done themselves.
Tween_State* Tween_Service::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= Slots.size() || Slots[slot].Generation != generation) return nullptr;
    return Slots[slot].State.get();
}

Tween Tween_Service::Make_Tween(const Object* target, std::unique_ptr<Tween_Track> track, float duration) {
    Tween_State& state = Allocate(false);
    state.Duration = Non_Negative(duration);
    state.Track = std::move(track);
    // Without a target the tween is not tied to an object's life unless a link is set later.
    if (target) {
        state.Target = target;
        state.Target_Life = target->Get_Life();
    }
    return Tween(*this, state.Slot, Slots[state.Slot].Generation);
}

Tween Tween_Service::Make_Node_Tween(Node& node, std::unique_ptr<Tween_Track> track, float duration) {
    return Make_Tween(&node.Get_Object(), std::move(track), duration);
}

Tween Tween_Service::Move_Local(Node& node, const glm::vec3& to, float duration) {
    return Make_Node_Tween(node, std::make_unique<Vec3_Track>(node, e_Vec3_Channel::Local_Position, to),
                           duration);
}

Tween Tween_Service::Move_World(Node& node, const glm::vec3& to, float duration) {
    return Make_Node_Tween(node, std::make_unique<Vec3_Track>(node, e_Vec3_Channel::World_Position, to),
                           duration);
}

Tween Tween_Service::Move_Local_Axis(Node& node, e_Axis axis, float to, float duration) {
    // The value fills all three components; the mask names the one axis asked for.
    return Make_Node_Tween(
        node,
        std::make_unique<Vec3_Track>(node, e_Vec3_Channel::Local_Position, glm::vec3(to), Axis_Mask(axis)),
        duration);
}

Tween Tween_Service::Move_World_Axis(Node& node, e_Axis axis, float to, float duration) {
    return Make_Node_Tween(
        node,
        std::make_unique<Vec3_Track>(node, e_Vec3_Channel::World_Position, glm::vec3(to), Axis_Mask(axis)),
        duration);
}

Tween Tween_Service::Rotate_Local(Node& node, const glm::vec3& to_degrees, float duration) {
    return Make_Node_Tween(node, std::make_unique<Euler_Track>(node, to_degrees, false), duration);
}

Tween Tween_Service::Rotate_World(Node& node, const glm::vec3& to_degrees, float duration) {
    return Make_Node_Tween(node, std::make_unique<Euler_Track>(node, to_degrees, true), duration);
}

Tween Tween_Service::Spin_Local(Node& node, const glm::vec3& local_axis, float degrees, float duration) {
    return Make_Node_Tween(node, std::make_unique<Spin_Track>(node, local_axis, degrees), duration);
}

Tween Tween_Service::Scale_Local(Node& node, const glm::vec3& to, float duration) {
    return Make_Node_Tween(node, std::make_unique<Vec3_Track>(node, e_Vec3_Channel::Local_Scale, to),
                           duration);
}

Tween Tween_Service::Scale_Local_Axis(Node& node, e_Axis axis, float to, float duration) {
    return Make_Node_Tween(
        node, std::make_unique<Vec3_Track>(node, e_Vec3_Channel::Local_Scale, glm::vec3(to), Axis_Mask(axis)),
        duration);
}

Tween Tween_Service::Tween_Float(const Object* target, std::function<float()> get,
                                 std::function<void(float)> set, float to, float duration) {
    if (!get || !set) {
        Log_Error("Tween_Float needs both a getter and a setter; no tween made");
        // An empty handle, on which further chained calls do nothing.
        return Tween();
    }
    return Make_Tween(target, std::make_unique<Float_Track>(std::move(get), std::move(set), to), duration);
}

Tween Tween_Service::Shake_Local_Position(Node& node, float duration, const glm::vec3& strength, int vibrato,
                                          float randomness, bool snapping, bool fade_out) {
    // The clamped duration goes to both the shake and the tween, so the number of segments fits
    // the time they are played in.
    const Shake_Settings settings{Non_Negative(duration), strength, vibrato, randomness, snapping, fade_out};
    return Make_Node_Tween(node, std::make_unique<Shake_Track>(node, settings, Owner.Get_Random()),
                           settings.Duration);
}

Tween Tween_Service::Shake_Local_Position(Node& node, float duration, float strength, int vibrato,
                                          float randomness, bool snapping, bool fade_out) {
    return Shake_Local_Position(node, duration, glm::vec3(strength), vibrato, randomness, snapping, fade_out);
}

Tween_Sequence Tween_Service::Create_Sequence() {
    Tween_State& state = Allocate(true);
    return Tween_Sequence(*this, state.Slot, Slots[state.Slot].Generation);
}

void Tween_Service::Advance(float delta_seconds) {
    if (Advancing) {
        Log_Error("Tween_Service::Advance called from inside an advance; ignored");
        return;
    }
    Advancing = true;
    const double delta = Non_Negative(delta_seconds);
    // Index loop up to the count at the start: callbacks may add records, which wait for the next advance.
    const std::size_t count = Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a callback may add to Active and move its storage.
        const Active_Entry entry = Active[i];
        Tween_State* state = Find(entry.Slot, entry.Generation);
        // Nested records are skipped here; their sequence moves them, and doing both would advance
        // them twice.
        if (state && !state->Done && !state->Parent) Go_To(*state, state->Elapsed + delta);
    }
    Advancing = false;
    // Runs after the walk, since Go_To may still hold a reference to a record that a callback has
    // just ended.
    Sweep();
}

// Takes the record to an absolute time that includes its delay. With delay 0.5 and duration 2,
// time 1.5 gives local 1.0 and fraction 0.5.
void Tween_Service::Go_To(Tween_State& state, double time) {
    if (state.Done) return;
    state.Advanced = true;
    // Time does not run backwards: an earlier time leaves Elapsed where it is.
    state.Elapsed = std::max(state.Elapsed, time);
    // Checked before the track is touched, because the track writes to the target.
    if (!state.Targets_Alive()) {
        Mark_Done(state); // silently: the callbacks may reach into what is gone
        return;
    }
    const double local = state.Elapsed - state.Delay;
    if (local < -Time_Epsilon) return;
    const bool at_end = local >= state.Duration - Time_Epsilon;
    // Begin waits until the delay is over, so start values are read then and not when the tween
    // was made.
    if (!state.Started) {
        state.Started = true;
        // Entries may have been inserted out of time order. Advanced is already set, so none can
        // be added after this sort, and the stable sort keeps entries of equal time in the order
        // they were added.
        if (state.Is_Sequence)
            std::stable_sort(state.Entries.begin(), state.Entries.end(),
                             [](const Sequence_Entry& a, const Sequence_Entry& b) { return a.At < b.At; });
        else if (state.Track)
            state.Track->Begin();
    }
    if (state.Is_Sequence) {
        Play_Sequence(state, at_end ? state.Duration : std::max(0.0, local));
    } else if (state.Track) {
        // At the end the fraction is exactly 1 and not the quotient, so a tween that stops within
        // Time_Epsilon of its duration still lands on its end value.
        const double fraction = at_end || state.Duration <= 0.0 ? 1.0 : std::max(0.0, local) / state.Duration;
        // Lets Kill_State notice a kill that comes from inside the track's own setter.
        state.Updating = true;
        state.Track->Apply(static_cast<float>(fraction), state.Ease);
        state.Updating = false;
    }
    // Does nothing if the track's setter has already killed this tween.
    if (at_end) Complete(state);
}

// Brings the entries due by playhead up to date, in time order, starting at the first one that may
// still be open.
void Tween_Service::Play_Sequence(Tween_State& sequence, double playhead) {
    // Entries are sorted and never change once started, so references into them stay good; a callback
    // may kill the sequence, which ends the walk.
    for (std::size_t i = sequence.First_Open; i < sequence.Entries.size(); ++i) {
        Sequence_Entry& entry = sequence.Entries[i];
        if (entry.At > playhead + Time_Epsilon) break;
        if (entry.Child) {
            // The child gets time counted from its own entry: an entry at 2 with the playhead at
            // 2.5 sends it to 0.5, and its delay runs from there. A child that is done returns at
            // once.
            Go_To(*entry.Child, std::max(0.0, playhead - entry.At));
        } else if (!entry.Fired) {
            // Set before the call: if the callback kills the sequence with complete, the walk
            // started by that kill skips this entry instead of firing it again.
            entry.Fired = true;
            if (entry.Callback) entry.Callback();
        }
        if (sequence.Done) return;
    }
    // Moves past finished entries at the front only. If the first has ended, the second is running
    // and the third has fired, First_Open stops at the second, and the third is skipped by its
    // Fired flag.
    while (sequence.First_Open < sequence.Entries.size()) {
        const Sequence_Entry& entry = sequence.Entries[sequence.First_Open];
        if (entry.Child ? !entry.Child->Done : !entry.Fired) break;
        ++sequence.First_Open;
    }
}

void Tween_Service::Complete(Tween_State& state) {
    if (state.Done) return;
    // Marked before the callback runs, so handles already report the tween as inactive and a kill
    // from the callback has no effect.
    Mark_Done(state);
    // Moved out first: the callback may make tweens, kill this one or set another on-complete.
    auto callback = std::move(state.On_Complete);
    if (callback) callback();
}

// Ends the record and everything nested in it without running callbacks. Memory is left to Sweep,
// so callers may go on using the reference.
void Tween_Service::Mark_Done(Tween_State& state) {
    state.Done = true;
    Sweep_Due = true;
    for (Sequence_Entry& entry : state.Entries)
        if (entry.Child && !entry.Child->Done) Mark_Done(*entry.Child);
}

void Tween_Service::Kill_State(Tween_State& state, bool complete) {
    if (state.Done) return;
    // A float setter that completes its own tween would recurse: it ends where it stands instead.
    if (complete && !state.Updating) Go_To(state, std::max(state.Elapsed, state.Delay + state.Duration));
    // Reached for a plain kill and for a complete refused because of Updating.
    if (!state.Done) Mark_Done(state);
}

// Walks Slots and not Active, so nested tweens are matched as well. A record counts when the
// object is its target or its link, and those already ended by an earlier callback are neither
// killed nor counted again.
int Tween_Service::Kill_Target(const Object& target, bool complete) {
    int killed = 0;
    // By index up to the count at the start: completion callbacks may make records.
    const std::size_t count = Slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween_State* state = Slots[i].State.get();
        if (!state || state->Done || (state->Target != &target && state->Link != &target)) continue;
        Kill_State(*state, complete);
        ++killed;
    }
    return killed;
}

int Tween_Service::Kill_Target(const Node& node, bool complete) {
    return Kill_Target(node.Get_Object(), complete);
}

void Tween_Service::Kill_All(bool complete) {
    const std::size_t count = Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Active_Entry entry = Active[i];
        Tween_State* state = Find(entry.Slot, entry.Generation);
        // Nested records end with their sequence; completing them here would take them out of its
        // time order.
        if (state && !state->Parent) Kill_State(*state, complete);
    }
}

// Counts what plays at the top level: a sequence of three tweens counts as one. Active may hold
// ended and newly nested entries until the next sweep, hence the tests.
std::size_t Tween_Service::Get_Active_Count() const {
    std::size_t count = 0;
    for (const Active_Entry& entry : Active)
        if (const Tween_State* state = Find(entry.Slot, entry.Generation);
            state && !state->Done && !state->Parent)
            ++count;
    return count;
}

// Ties a tween that has not played to a sequence that has not played. Refusing a sequence that
// already has a parent keeps that parent's duration right and also rules out cycles, since a
// record's ancestor could only be added to a record that has a parent.
bool Tween_Service::Nest(Tween_State& sequence, double at, Tween_State& child) {
    if (&child == &sequence || child.Parent || child.Advanced || child.Done) {
        Log_Error("Tween_Sequence: a tween can join one sequence, before it has played; not added");
        return false;
    }
    if (sequence.Advanced || sequence.Parent || sequence.Done) {
        Log_Error("Tween_Sequence: entries are added before the sequence plays or is nested; not added");
        return false;
    }
    child.Parent = &sequence;
    Sweep_Due = true; // it leaves the top level
    // Negative times and NaN both become 0.
    at = std::max(0.0, at);
    sequence.Entries.push_back({at, &child, {}, false});
    // A child with delay 0.5 and duration 1 placed at 2 needs 3.5 s; a sequence that is already
    // longer keeps its length.
    sequence.Duration = std::max(sequence.Duration, at + child.Delay + child.Duration);
    return true;
}

void Tween_Service::Add_Callback(Tween_State& sequence, double at, std::function<void()> callback) {
    if (sequence.Advanced || sequence.Parent || sequence.Done) {
        Log_Error("Tween_Sequence: entries are added before the sequence plays or is nested; not added");
        return;
    }
    at = std::max(0.0, at);
    sequence.Entries.push_back({at, nullptr, std::move(callback), false});
    // Covers the callback's time, so the sequence does not complete before it is due.
    sequence.Duration = std::max(sequence.Duration, at);
}

void Tween_Service::Sweep() {
    if (!Sweep_Due) return;
    // Cleared first, so a tween killed by a destructor at the end of this sweep raises it again
    // for the next one.
    Sweep_Due = false;
    std::vector<std::unique_ptr<Tween_State>> freed;
    // Gathers a finished record and everything nested in it.
    auto release = [&](auto& self, Tween_State& state) -> void {
        for (Sequence_Entry& entry : state.Entries)
            if (entry.Child) self(self, *entry.Child);
        Slot_Entry& slot = Slots[state.Slot];
        // From here on, handles to the old record no longer match, even once the slot is in use
        // again.
        ++slot.Generation;
        Free_Slots.push_back(state.Slot);
        freed.push_back(std::move(slot.State));
    };
    // Packs the surviving entries towards the front in place, which keeps their order and so the
    // order in which tweens advance.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Active.size(); ++i) {
        const Active_Entry entry = Active[i];
        Tween_State* state = Find(entry.Slot, entry.Generation);
        if (!state || state->Parent) continue; // nested records are freed with their sequence
        if (state->Done)
            release(release, *state);
        else
            Active[kept++] = entry;
    }
    // Cut to size before the records are destroyed, because their destructors may add new entries.
    Active.resize(kept);
    // Destroyed last: captured objects may make or kill tweens from their destructors.
    freed.clear();
}

} // namespace Engine
