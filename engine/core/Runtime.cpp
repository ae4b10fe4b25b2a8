/*
 * Runs the engine one frame at a time on the calling thread. A frame advances the shared clock,
 * catches physics up in fixed steps, then passes through scene requests, hooks, component calls
 * and routines. Services join in through hooks sorted by stage and order. Destruction requests are
 * queued as references and carried out near the end of the frame, after rendering.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"

#include <algorithm>
#include <limits>

namespace Engine {

Runtime::Runtime(Runtime_Options options)
    : Options(options), Rng(options.Seed), Routines(Time), Scenes(*this) {
    Time.Fixed_Delta_Time = options.Physics_Step;
}

Runtime::~Runtime() {
    // Scenes go first so that components can still reach the services while they are disabled.
    Scenes.Unload_All();
    Pending_Objects.clear();
    Pending_Components.clear();
    Hooks.clear();
    Wake_Sources.clear();
    // Popping from the back fixes the reverse order; clear() promises no order of destruction.
    while (!Services.empty())
        Services.pop_back();
}

Runtime::Hook_Id Runtime::Add_Hook(e_Frame_Stage stage, std::function<void()> hook, int order) {
    Hooks.push_back({++Last_Hook, stage, order, std::move(hook)});
    // The stable sort keeps hooks of equal stage and order in the sequence they were added.
    std::stable_sort(Hooks.begin(), Hooks.end(), [](const Hook& a, const Hook& b) {
        return a.Stage != b.Stage ? a.Stage < b.Stage : a.Order < b.Order;
    });
    return Last_Hook;
}

void Runtime::Remove_Hook(Hook_Id id) {
    std::erase_if(Hooks, [id](const Hook& hook) { return hook.Id == id; });
}

double Runtime::Get_Next_Wake() const {
    if (Scenes.Has_Requests()) return 0.0;
    double wake = Routines.Get_Next_Wake();
    // Zero is left alone: a routine waiting for a frame or a condition still needs one with the
    // clock stopped. At a time scale of 2, 0.5 game seconds become 0.25 unscaled.
    if (wake > 0.0) {
        // Game seconds to unscaled ones; a stopped clock wakes no timed routine.
        wake = Time.Time_Scale > 0.0f ? wake / Time.Time_Scale : std::numeric_limits<double>::infinity();
    }
    for (const auto& [id, source] : Wake_Sources)
        wake = std::min(wake, std::max(0.0, source()));
    return wake;
}

std::uint64_t Runtime::Add_Wake_Source(Wake_Source source) {
    Wake_Sources.emplace_back(++Last_Wake_Source, std::move(source));
    return Last_Wake_Source;
}

void Runtime::Remove_Wake_Source(std::uint64_t id) {
    std::erase_if(Wake_Sources, [id](const auto& entry) { return entry.first == id; });
}

void Runtime::Run_Hooks(e_Frame_Stage stage) {
    // The stage's hooks as they are now: a hook may add or remove hooks, which re-sorts the list.
    Stage_Calls.clear();
    for (const Hook& hook : Hooks)
        if (hook.Stage == stage) Stage_Calls.push_back({hook.Id, hook.Call});
    // A local list lets a hook run frames itself without overwriting the calls being walked; the
    // copied functions also let a hook remove itself while it runs.
    auto calls = std::move(Stage_Calls);
    // The id is looked up again so that a hook removed by an earlier one in this stage is not
    // called.
    for (const auto& [id, call] : calls)
        if (std::any_of(Hooks.begin(), Hooks.end(), [id = id](const Hook& h) { return h.Id == id; })) call();
    Stage_Calls = std::move(calls);
}

void Runtime::Run_Frame() {
    if (Options.Fixed_Frame_Time > 0.0f) return Run_Frame(Options.Fixed_Frame_Time);
    const auto now = std::chrono::steady_clock::now();
    float delta = 0.0f;
    // The first measured frame has no earlier start to compare with and gets a delta of 0.
    if (Last_Frame_Start.time_since_epoch().count() != 0)
        delta = std::chrono::duration<float>(now - Last_Frame_Start).count();
    Last_Frame_Start = now;
    Run_Frame(delta);
}

void Runtime::Run_Frame(float delta_seconds) {
    // 1. Clock.
    const float unscaled = std::clamp(delta_seconds, 0.0f, Time.Max_Delta_Time);
    ++Time.Frame_Count;
    Time.Unscaled_Delta_Time = unscaled;
    Time.Delta_Time = unscaled * Time.Time_Scale;
    Time.Real_Time += unscaled;
    Time.Game_Time += Time.Delta_Time;

    // 2. Physics at the fixed step, each step followed by the routines waiting for it.
    Time.Physics_Accumulator += Time.Delta_Time;
    const double step = Time.Fixed_Delta_Time;
    // At a step of 0.02, a delta of 0.05 on an empty accumulator gives two steps and carries 0.01
    // over. The tolerance keeps rounding from delaying a due step, and a step of 0 or less runs
    // none.
    while (step > 0.0 && Time.Physics_Accumulator + 1e-9 >= step) {
        Time.Physics_Accumulator -= step;
        ++Time.Physics_Step_Count;
        Run_Hooks(e_Frame_Stage::Physics_Step);
        Routines.Resume_After_Physics_Step();
    }

    // 3. Scene loads and unloads.
    Scenes.Process_Requests();
    // 4. Input.
    Run_Hooks(e_Frame_Stage::Input);
    // 5. First-frame and every-frame calls.
    Life_Cycle.Run_Start_And_Update();
    Run_Hooks(e_Frame_Stage::After_Update);
    // 6. Timed routines.
    Routines.Resume_Frame();
    // 7. Tweens.
    Run_Hooks(e_Frame_Stage::Tweens);
    // 8. Rendering.
    Run_Hooks(e_Frame_Stage::Pre_Render);
    Run_Hooks(e_Frame_Stage::Render);
    // 9. End of frame.
    Flush_Destroyed();
    Run_Hooks(e_Frame_Stage::End_Of_Frame);
}

void Runtime::Run_Frames(int count) {
    for (int i = 0; i < count; ++i)
        Run_Frame();
}

void Runtime::Run_For(double seconds) {
    // Frames are whole: 0.05 s at 0.02 game seconds per frame takes three and ends at 0.06. The
    // tolerance avoids an extra frame when the sum lands just short.
    const double end = Time.Game_Time + seconds - 1e-9;
    while (Time.Game_Time < end && !Quit_Requested)
        Run_Frame();
}

void Runtime::Destroy_At_End_Of_Frame(Scene_Object& object) {
    Pending_Objects.emplace_back(&object);
}
void Runtime::Destroy_At_End_Of_Frame(Component& component) {
    Pending_Components.emplace_back(&component);
}

void Runtime::Flush_Destroyed() {
    // Callbacks may destroy more; loop until nothing is pending.
    while (!Pending_Objects.empty() || !Pending_Components.empty()) {
        // Taking the queue into a local keeps this loop valid when a callback queues more; the
        // outer loop picks those up.
        auto components = std::move(Pending_Components);
        Pending_Components.clear();
        for (auto& ref : components) {
            Component* component = ref.Get();
            if (!component) continue;
            Scene_Object& owner = component->Get_Object();
            Life_Cycle.Destroy_Component_Now(*component);
            owner.Remove_Component(*component);
            owner.Mark_Changed();
        }
        auto objects = std::move(Pending_Objects);
        Pending_Objects.clear();
        for (auto& ref : objects) {
            Scene_Object* object = ref.Get();
            // Null when the object was queued twice or went with a parent freed earlier.
            if (!object) continue;
            object->Mark_Changed();
            Life_Cycle.Destroy_Now(*object);
            // Freed here: the whole subtree goes with it.
            std::unique_ptr<Scene_Object> doomed = object->Detach_From_Parent();
        }
    }
}

} // namespace Engine
