#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {
class Particle_System;
}

namespace Frosting {

class Turntable;

// Objects of the main scene that the level steps use: the turntable under the plate, the confetti
// played when a level completes and the sparkle over the cake when a step completes.
class Game_Elements : public Engine::Component {
public:
    static constexpr int Confetti_Burst = 160; // particles of one confetti play

    Engine::Ref<Frosting::Turntable> Turntable;
    Engine::Ref<Engine::Particle_System> Confetti;
    Engine::Ref<Engine::Particle_System> Sparkle; // optional
    int Sparkle_Burst = 36;                       // particles of one sparkle

    static void Declare_Fields(Engine::Field_Table<Game_Elements>& table);
};

} // namespace Frosting
