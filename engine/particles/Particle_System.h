#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Field_Table.h"
#include "engine/render/Sprite_Source.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class Runtime;
class Sprite;

enum class e_Particle_Space { World, Local };

// Camera-facing sprite particles drawn through the renderer's instanced path. Particles start on a
// disc of Shape_Radius around the node (in its local x-z plane), fly along the node's local +y
// turned by up to Spread degrees at a random speed, fall with Gravity (world units per second squared)
// and die at the end of a random lifetime. Size and colour over a particle's life multiply its start
// size and Start_Color (an empty curve or gradient changes nothing). Time is the runtime's game time;
// randomness comes from the runtime's Random, so a seeded run repeats itself.
//
// Continuous emission (Emission_Rate per second) runs while emission is enabled; Emit(n) is a burst at
// any time. Disabling emission stops new particles only: the living ones finish their lives.
class Particle_System : public Component, public Sprite_Source {
public:
    std::shared_ptr<Sprite> Particle_Sprite;
    std::shared_ptr<Material> Particle_Material; // null: the default sprite material
    bool Emission_Enabled = true;
    float Emission_Rate = 10.0f;    // particles per second while enabled
    int Burst_Count = 0;            // emitted at once when the component starts
    int Max_Particles = 1000;       // emission stops while this many live
    glm::vec2 Lifetime{1.0f, 1.0f}; // seconds, min and max
    glm::vec2 Speed{1.0f, 1.0f};    // scene units per second, min and max
    float Spread = 25.0f;           // degrees from the emission axis
    float Shape_Radius = 0.0f;
    glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
    Color Start_Color{1.0f};
    glm::vec2 Start_Size{0.1f, 0.1f}; // scene units, min and max
    Float_Curve Size_Over_Life;       // over the life from 0 to 1
    Gradient Color_Over_Life;
    glm::vec2 Start_Rotation{0.0f, 0.0f}; // degrees, min and max
    e_Particle_Space Simulation_Space = e_Particle_Space::World;
    int Sorting_Order = 0;

    static void Declare_Fields(Field_Table<Particle_System>& table);

    void Emit(int count);
    void Set_Emission_Enabled(bool enabled) { Emission_Enabled = enabled; }
    bool Is_Emission_Enabled() const { return Emission_Enabled; }
    void Clear();
    std::size_t Get_Particle_Count() const { return Particles.size(); }
    // Advances the simulation (the component calls it from On_Update with the frame's game time).
    void Simulate(float delta_seconds);

    struct Particle {
        glm::vec3 Position;
        glm::vec3 Velocity;
        float Age;
        float Lifetime;
        float Size;
        float Rotation;
    };
    const std::vector<Particle>& Get_Particles() const { return Particles; }

    // Sprite_Source
    const Scene_Object& Get_Source_Object() const override;
    Sprite* Get_Source_Sprite() const override { return Particle_Sprite.get(); }
    Material* Get_Source_Material() const override { return Particle_Material.get(); }
    int Get_Source_Sorting_Order() const override { return Sorting_Order; }
    std::uint64_t Get_Source_Serial() const override { return Serial; }
    const std::vector<Instance>& Get_Instances() const override { return Instances; }

protected:
    void On_Enable() override;
    void On_Disable() override;
    void On_Start() override;
    void On_Update() override;

private:
    void Spawn();
    void Build_Instances();
    std::vector<Particle> Particles;
    std::vector<Instance> Instances;
    float Emission_Debt = 0.0f; // fractional particles owed by continuous emission
    bool Had_Particles = false;
    std::uint64_t Serial = 0;
};

} // namespace Engine
