/*
 * Holds the list of enabled animators and advances each from one Pre_Render hook. Animators add
 * and remove themselves as they are enabled, disabled or destroyed, which can also happen in the
 * middle of a pass, so the list is never shortened while it is being walked.
 */
#include "engine/animation/Animation_System.h"

#include "engine/animation/Animator.h"
#include "engine/core/Type_Registry.h"

#include <algorithm>

namespace Engine {

namespace {
// Early in Pre_Render: the pose is final before anything prepares the frame for drawing.
constexpr int Hook_Order = -100;
} // namespace

Animation_System::Animation_System(Runtime& runtime) : Owner(runtime) {
    Hook = runtime.Add_Hook(
        e_Frame_Stage::Pre_Render, [this] { Advance_All(); }, Hook_Order);
}

Animation_System::~Animation_System() {
    // The hook captures this object and must not outlive it. The loop below then clears the back
    // pointers, so an animator that lives longer does not call into a destroyed system.
    Owner.Remove_Hook(Hook);
    for (Animator* animator : Animators)
        if (animator) animator->System = nullptr;
}

std::size_t Animation_System::Get_Animator_Count() const {
    return static_cast<std::size_t>(
        std::count_if(Animators.begin(), Animators.end(), [](Animator* a) { return a; }));
}

void Animation_System::Add(Animator& animator) {
    if (std::find(Animators.begin(), Animators.end(), &animator) == Animators.end())
        Animators.push_back(&animator);
}

void Animation_System::Remove(Animator& animator) {
    // Erasing during a pass would shift the later entries and make the loop skip one, so the slot
    // is only set to null.
    if (Advancing)
        std::replace(Animators.begin(), Animators.end(), &animator, static_cast<Animator*>(nullptr));
    else
        std::erase(Animators, &animator);
}

void Animation_System::Advance_All() {
    const float delta = Owner.Get_Time().Delta_Time;
    Advancing = true;
    // Goes by index and reads the size anew each time, because an Add during the pass may
    // reallocate the vector.
    for (std::size_t i = 0; i < Animators.size(); ++i)
        if (Animator* animator = Animators[i]) animator->Advance(delta);
    Advancing = false;
    std::erase(Animators, nullptr);
}

Animation_System& Install_Animation(Runtime& runtime) {
    if (Animation_System* system = runtime.Find_Service<Animation_System>()) return *system;
    // The type may already have been registered through Register_Animation_Types.
    if (!runtime.Get_Types().Find("Animator")) Register_Animation_Types(runtime.Get_Types());
    return runtime.Add_Service<Animation_System>(runtime);
}

void Register_Animation_Types(Type_Registry& types) {
    types.Register<Animator>("Animator");
}

} // namespace Engine
