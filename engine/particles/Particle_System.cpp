/*
 * Steps sprite particles in game time and turns them into the instance list that the renderer
 * reads through Sprite_Source. On_Update calls Simulate, which moves the living particles, spawns
 * what continuous emission owes and ends in Build_Instances; Emit and Clear change the same
 * particle list and rebuild too. New code that changes Particles must also rebuild, or the drawn
 * instances fall behind. World-space particles get their place from the node once, at birth, while
 * local-space ones are placed anew at each build.
 */
#include "engine/particles/Particle_System.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

void Particle_System::Declare_Fields(Field_Table<Particle_System>& table) {
    table.Add("Sprite", &Particle_System::Particle_Sprite);
    table.Add("Material", &Particle_System::Particle_Material);
    table.Add("Emission_Enabled", &Particle_System::Emission_Enabled);
    table.Add("Emission_Rate", &Particle_System::Emission_Rate);
    table.Add("Burst_Count", &Particle_System::Burst_Count);
    table.Add("Max_Particles", &Particle_System::Max_Particles);
    table.Add("Lifetime", &Particle_System::Lifetime);
    table.Add("Speed", &Particle_System::Speed);
    table.Add("Spread", &Particle_System::Spread);
    table.Add("Shape_Radius", &Particle_System::Shape_Radius);
    table.Add("Gravity", &Particle_System::Gravity);
    table.Add("Start_Color", &Particle_System::Start_Color);
    table.Add("Start_Size", &Particle_System::Start_Size);
    table.Add("Size_Over_Life", &Particle_System::Size_Over_Life);
    table.Add("Color_Over_Life", &Particle_System::Color_Over_Life);
    table.Add("Start_Rotation", &Particle_System::Start_Rotation);
    table.Add_Enum("Simulation_Space", &Particle_System::Simulation_Space,
                   {{"World", e_Particle_Space::World}, {"Local", e_Particle_Space::Local}});
    table.Add("Sorting_Order", &Particle_System::Sorting_Order);
}

const Scene_Object& Particle_System::Get_Source_Object() const {
    return Get_Object();
}

void Particle_System::On_Enable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) {
        // Each enabling takes a new serial, set before the renderer receives this source.
        Serial = renderer->Next_Enable_Serial();
        renderer->Add(static_cast<Sprite_Source&>(*this));
    }
}

void Particle_System::On_Disable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>())
        renderer->Remove(static_cast<Sprite_Source&>(*this));
    // The particles are kept, not cleared; the picture changes only if some were showing.
    if (!Particles.empty()) Get_Object().Mark_Changed();
}

void Particle_System::On_Start() {
    if (Burst_Count > 0) Emit(Burst_Count);
}

void Particle_System::On_Update() {
    Simulate(Get_Runtime().Get_Time().Delta_Time);
}

// Works even while Emission_Enabled is false. With 990 alive and Max_Particles at 1000, Emit(50)
// adds 10 and drops the other 40; a count of zero or less adds none.
void Particle_System::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(Particles.size()) < Max_Particles; ++i)
        Spawn();
    Build_Instances();
}

void Particle_System::Clear() {
    if (Particles.empty()) return;
    Particles.clear();
    Build_Instances();
}

void Particle_System::Spawn() {
    Random& random = Get_Runtime().Get_Random();
    // Accepts a pair in either order, so a Speed of (2, 1) still draws between 1 and 2.
    const auto range = [&](glm::vec2 r) { return random.Range(std::min(r.x, r.y), std::max(r.x, r.y)); };
    // A direction within the spread cone around local +y, uniform over the cap's area.
    const float cos_spread = std::cos(glm::radians(std::clamp(Spread, 0.0f, 180.0f)));
    // Equal steps of height on a unit sphere cover equal areas, so a uniform z avoids crowding at
    // the axis. A Spread of 25 draws z from about 0.906 to 1; 180 draws from -1 to 1, the whole
    // sphere.
    const float z = random.Range(cos_spread, 1.0f);
    const float around = random.Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 local_direction{ring * std::cos(around), z, ring * std::sin(around)};
    const glm::vec2 disc = random.Inside_Unit_Circle() * Shape_Radius;
    const glm::vec3 local_start{disc.x, 0.0f, disc.y};
    Particle particle;
    if (Simulation_Space == e_Particle_Space::World) {
        particle.Position = Get_Node().Transform_Point(local_start);
        // Normalizing after the transform takes the node's scale out of the speed. Later moves of
        // the node no longer affect this particle.
        particle.Velocity = glm::normalize(Get_Node().Transform_Direction(local_direction)) * range(Speed);
    } else {
        particle.Position = local_start;
        particle.Velocity = local_direction * range(Speed);
    }
    particle.Age = 0.0f;
    // Build_Instances divides by Lifetime, so it must stay above zero.
    particle.Lifetime = std::max(range(Lifetime), 1e-4f);
    particle.Size = range(Start_Size);
    particle.Rotation = range(Start_Rotation);
    Particles.push_back(particle);
}

void Particle_System::Simulate(float delta_seconds) {
    const float dt = std::max(delta_seconds, 0.0f);
    // Age, move and drop the dead (order kept: older particles draw first).
    const glm::vec3 gravity =
        Simulation_Space == e_Particle_Space::World
            ? Gravity
            : glm::vec3(glm::inverse(Get_Node().Get_World_Matrix()) * glm::vec4(Gravity, 0.0f));
    // Velocity changes before position, so a step already moves with the new speed. For local
    // particles gravity was turned into the node's frame, with w = 0 leaving out the node's
    // translation.
    for (Particle& particle : Particles) {
        particle.Age += dt;
        particle.Velocity += gravity * dt;
        particle.Position += particle.Velocity * dt;
    }
    std::erase_if(Particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (Emission_Enabled && Emission_Rate > 0.0f) {
        // The fraction carries over between frames: at 10 per second a step of 0.25 s owes 2.5,
        // spawns 2 and keeps 0.5. The whole count is paid off even when Max_Particles stops the
        // loop, so withheld particles do not burst out later.
        Emission_Debt += Emission_Rate * dt;
        const int count = static_cast<int>(Emission_Debt);
        Emission_Debt -= static_cast<float>(count);
        for (int i = 0; i < count && static_cast<int>(Particles.size()) < Max_Particles; ++i)
            Spawn();
    } else {
        // Without this, a fraction left from before the pause would count when emission resumes.
        Emission_Debt = 0.0f;
    }
    Build_Instances();
}

void Particle_System::Build_Instances() {
    Instances.clear();
    const bool sized = !Size_Over_Life.Is_Empty();
    const bool coloured =
        !Color_Over_Life.Get_Color_Keys().empty() || !Color_Over_Life.Get_Alpha_Keys().empty();
    const glm::mat4& world = Get_Node().Get_World_Matrix();
    for (const Particle& particle : Particles) {
        const float life = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
        Instance instance;
        instance.Position = Simulation_Space == e_Particle_Space::World
                                ? particle.Position
                                : glm::vec3(world * glm::vec4(particle.Position, 1.0f));
        instance.Size = glm::vec2(particle.Size * (sized ? Size_Over_Life.Evaluate(life) : 1.0f));
        instance.Rotation = particle.Rotation;
        instance.Tint = coloured ? Start_Color * Color_Over_Life.Evaluate(life) : Start_Color;
        Instances.push_back(instance);
    }
    // Moving particles change the picture; so does the frame in which the last one died.
    if (!Particles.empty() || Had_Particles) Get_Object().Mark_Changed();
    // Kept for the next build: when the last particle dies the list is empty but this is still
    // true, so the object is marked once more, and after that an idle system marks nothing.
    Had_Particles = !Particles.empty();
}

} // namespace Engine
