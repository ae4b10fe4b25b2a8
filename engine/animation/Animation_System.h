#pragma once
#include "engine/core/Runtime.h"

#include <vector>

namespace Engine {

class Animator;
class Type_Registry;

// Advances the enabled animators once per frame, in game time, at the start of the Pre_Render stage.
class Animation_System final : public Service {
public:
    explicit Animation_System(Runtime& runtime);
    ~Animation_System() override;
    Animation_System(const Animation_System&) = delete;
    Animation_System& operator=(const Animation_System&) = delete;

    std::size_t Get_Animator_Count() const;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Advance_All();

    Runtime& Owner;
    Runtime::Hook_Id Hook = 0;
    std::vector<Animator*> Animators; // in enable order; null where one left during a pass
    bool Advancing = false;
};

// Installs the animation system (once; later calls return the same one) and registers "Animator".
Animation_System& Install_Animation(Runtime& runtime);
void Register_Animation_Types(Type_Registry& types);

} // namespace Engine
