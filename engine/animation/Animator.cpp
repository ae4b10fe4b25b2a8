/*
 * Plays one named state at a time and writes its pose to the node. Play and Stop only change which
 * state is current and its time; Advance, called by the animation system while the animator is
 * enabled, moves the time on and applies the pose. The current state is held by name and looked up
 * on each use, so changing States leaves no dangling pointer behind.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animation_System.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene_Object.h"

#include <cmath>

namespace Engine {

namespace {
void Apply_Axes(const Vector_Curve& curve, float time, glm::vec3& value) {
    if (!curve.X.Is_Empty()) value.x = curve.X.Evaluate(time);
    if (!curve.Y.Is_Empty()) value.y = curve.Y.Evaluate(time);
    if (!curve.Z.Is_Empty()) value.z = curve.Z.Evaluate(time);
}
} // namespace

Animator::~Animator() {
    if (System) System->Remove(*this);
}

void Animator::Declare_Fields(Field_Table<Animator>& table) {
    table.Add("States", &Animator::States)
        .Add("Default_State", &Animator::Default_State)
        .Add("Speed", &Animator::Speed);
}

void Animator::On_Enable() {
    System = &Install_Animation(Get_Runtime());
    System->Add(*this);
    // Only the first enable gets here, and the default then replaces a state that was started by
    // Play beforehand.
    if (!Default_Played && !Default_State.empty()) Play(Default_State);
    Default_Played = true;
}

void Animator::On_Disable() {
    if (System) System->Remove(*this);
    System = nullptr;
}

const Animation_State* Animator::Find_State(std::string_view state_name) const {
    // With duplicate names the first one wins. The returned pointer is valid only until States
    // changes.
    for (const Animation_State& state : States)
        if (state.Name == state_name) return &state;
    return nullptr;
}

const Animation_State* Animator::Get_Current_State() const {
    return Current.empty() ? nullptr : Find_State(Current);
}

bool Animator::Play(std::string_view state_name) {
    // An unknown name leaves the running state untouched.
    if (!Find_State(state_name)) {
        Log_Error("Animator on \"" + Get_Object().Get_Path() + "\" has no state \"" +
                  std::string(state_name) + "\"");
        return false;
    }
    Current = state_name;
    Time = 0.0;
    Just_Started = true;
    Finished = false;
    return true;
}

void Animator::Stop() {
    Current.clear();
    Time = 0.0;
    Finished = false;
}

void Animator::Advance(float delta_seconds) {
    const Animation_State* state = Get_Current_State();
    if (!state || Finished) return;
    // The first advance spends this flag instead of the delta, so time 0 is shown however long the
    // frame took. Later the time never runs backwards: a negative speed adds 0.
    if (Just_Started)
        Just_Started = false;
    else
        Time += std::max(0.0, static_cast<double>(delta_seconds) * Speed * state->Speed);
    const double length = state->Get_Length();
    // Within a tenth of a millisecond counts as the end, so that 60 frames of 1/60 s finish a 1 s state.
    constexpr double End_Slack = 1e-4;
    if (state->Loop) {
        // With length 1, a time of 1.25 wraps to 0.25, while 0.99995 lies within the slack and
        // becomes 0. A zero length is skipped, as fmod would give NaN.
        if (length > 0.0) Time = std::max(0.0, std::fmod(Time + End_Slack, length) - End_Slack);
    } else if (Time >= length - End_Slack) {
        // Set to the exact end so that the last pose does not depend on frame times. A state of
        // length 0 finishes on its first advance.
        Time = length;
        Finished = true;
    }
    Apply_Pose(*state, static_cast<float>(Time));
}

void Animator::Apply_Pose(const Animation_State& state, float time) const {
    Node& node = Get_Node();
    if (!state.Position.Is_Empty()) {
        glm::vec3 position = node.Get_Local_Position();
        Apply_Axes(state.Position, time, position);
        node.Set_Local_Position(position);
    }
    if (!state.Rotation.Is_Empty()) {
        glm::vec3 euler = node.Get_Local_Euler();
        Apply_Axes(state.Rotation, time, euler);
        node.Set_Local_Euler(euler);
    }
    if (!state.Scale.Is_Empty()) {
        glm::vec3 scale = node.Get_Local_Scale();
        Apply_Axes(state.Scale, time, scale);
        node.Set_Local_Scale(scale);
    }
}

} // namespace Engine
