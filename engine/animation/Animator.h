#pragma once
#include "engine/animation/Animation_State.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animation_System;

// Plays keyframed states on its node's local pose, advanced once per frame in game time just before
// rendering (after updates, routines and tweens, so an animated property wins over a tween of it).
// Play starts a state from its beginning; the pose at time 0 is applied in the same frame. A state
// that does not loop applies its final pose once and then leaves the node alone. While the animator
// is disabled (or its object inactive) time stands still and the pose stays; enabled again it goes on
// from where it was. Only the curves a state has are applied: other axes keep what they had.
class Animator final : public Component {
public:
    ~Animator() override;

    std::vector<Animation_State> States;
    std::string Default_State; // played when the animator is first enabled; "" for none
    float Speed = 1.0f;

    static void Declare_Fields(Field_Table<Animator>& table);

    // Starts the named state from its beginning; false, with an error line, for an unknown name.
    bool Play(std::string_view state_name);
    // Leaves the current state; the pose stays.
    void Stop();
    const Animation_State* Find_State(std::string_view state_name) const;
    const Animation_State* Get_Current_State() const;
    float Get_State_Time() const { return static_cast<float>(Time); }
    // A state runs: false after Stop and once a state that does not loop has reached its end.
    bool Is_Playing() const { return Get_Current_State() && !Finished; }

    // Moves the current state on by game seconds and applies its pose (the frame loop does this).
    void Advance(float delta_seconds);

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Animation_System;
    void Apply_Pose(const Animation_State& state, float time) const;

    Animation_System* System = nullptr;
    std::string Current;       // name of the current state, "" for none
    double Time = 0.0;         // seconds into the current state
    bool Just_Started = false; // the first advance after Play applies time 0
    bool Finished = false;
    bool Default_Played = false;
};

} // namespace Engine
