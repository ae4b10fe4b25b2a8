#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shake.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tween_Sequence.h"
#include "engine/tween/Tween_Track.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Node;
struct Tween_State;

// Tweens and sequences, advanced once per frame in game time (the Tweens frame stage, by the frame's
// Delta_Time). A tween starts playing when it is made; its start values are read when its delay is
// over. The ease of every tween is Default_Ease (quadratic ease-out) unless set.
//
// Targets: a node's tweens end silently, without callbacks, once its object is destroyed; a float
// tween's target (may be null) and a tween's link guard it the same way, so nothing touches a freed
// target. Callbacks may make and kill tweens, their own included. Tweens made during an advance first
// move in the next one.
class Tween_Service final : public Service, public Object {
public:
    explicit Tween_Service(Runtime& runtime);
    ~Tween_Service() override;

    Tween Move_Local(Node& node, const glm::vec3& to, float duration);
    Tween Move_World(Node& node, const glm::vec3& to, float duration);
    Tween Move_Local_Axis(Node& node, e_Axis axis, float to, float duration);
    Tween Move_World_Axis(Node& node, e_Axis axis, float to, float duration);
    // To Euler angles in degrees, the shortest way (see Euler_Track).
    Tween Rotate_Local(Node& node, const glm::vec3& to_degrees, float duration);
    Tween Rotate_World(Node& node, const glm::vec3& to_degrees, float duration);
    // Turns by degrees (any amount, 720 = two full turns) about an axis of the node's own frame,
    // relative to wherever it stands.
    Tween Spin_Local(Node& node, const glm::vec3& local_axis, float degrees, float duration);
    Tween Scale_Local(Node& node, const glm::vec3& to, float duration);
    Tween Scale_Local_Axis(Node& node, e_Axis axis, float to, float duration);
    // A float through get and set; target (null allowed) is what the functions reach into.
    Tween Tween_Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);
    // Shakes the local position and ends on it (see Make_Shake_Offsets).
    Tween Shake_Local_Position(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fade_out = true);
    Tween Shake_Local_Position(Node& node, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fade_out = true);

    Tween_Sequence Create_Sequence();

    // Kills every tween whose target or link is target, nested ones included (their sequences go on).
    // Returns how many were killed.
    int Kill_Target(const Object& target, bool complete = false);
    int Kill_Target(const Node& node, bool complete = false);
    void Kill_All(bool complete = false);

    // Tweens and sequences playing at the top level (not nested), killed ones not counted.
    std::size_t Get_Active_Count() const;

    // Moves every tween on by delta seconds; the frame stage calls it with the frame's Delta_Time.
    void Advance(float delta_seconds);

private:
    friend class Tween_Handle;
    friend class Tween_Sequence;

    struct Slot_Entry {
        std::unique_ptr<Tween_State> State;
        std::uint32_t Generation = 0;
    };
    struct Active_Entry {
        std::uint32_t Slot;
        std::uint32_t Generation;
    };

    Tween_State& Allocate(bool sequence);
    Tween_State* Find(std::uint32_t slot, std::uint32_t generation) const;
    Tween Make_Tween(const Object* target, std::unique_ptr<Tween_Track> track, float duration);
    Tween Make_Node_Tween(Node& node, std::unique_ptr<Tween_Track> track, float duration);

    // Moves a record's own clock (delay included) to time and applies it.
    void Go_To(Tween_State& state, double time);
    void Play_Sequence(Tween_State& sequence, double playhead);
    void Complete(Tween_State& state);
    void Kill_State(Tween_State& state, bool complete);
    void Mark_Done(Tween_State& state);
    bool Nest(Tween_State& sequence, double at, Tween_State& child);
    void Add_Callback(Tween_State& sequence, double at, std::function<void()> callback);
    // Frees the records of finished top-level tweens; only between advances.
    void Sweep();

    Runtime& Owner;
    Runtime::Hook_Id Hook = 0;
    std::vector<Slot_Entry> Slots;
    std::vector<std::uint32_t> Free_Slots;
    std::vector<Active_Entry> Active; // top-level records in the order they were made
    bool Advancing = false;
    bool Sweep_Due = false; // something finished or was nested since the last sweep
};

// Adds the tween service to the runtime, or returns the one it has.
Tween_Service& Install_Tweens(Runtime& runtime);

} // namespace Engine
