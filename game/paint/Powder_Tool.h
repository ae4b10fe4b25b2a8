#pragma once
#include "engine/core/Field_Table.h"
#include "game/paint/Paint_Tool.h"

#include <glm/vec3.hpp>

namespace Engine {
class Mesh_Renderer;
class Particle_System;
} // namespace Engine

namespace Frosting {

// A powder shaker that shakes up and down and lets powder fall while it pours; sound and continuous
// haptic run from the moment the pour starts (the delay is not used). When the pour ends the shaker goes
// back exactly to where it stood when the pour began. The shake moves the shaker along its parent's y
// axis, so the template holds it under a node whose y points up from the cake.
class Powder_Tool : public Paint_Tool {
public:
    Paint_Look Get_Paint_Look() const override { return Paint_Look::Powder; }
    static constexpr float Shake_Duration = 30.0f; // longer than any pour; the end of the pour kills it
    static constexpr float Shake_Strength = 0.2f;  // scene units, up and down only
    static constexpr int Shake_Vibrato = 20;

    // Switches a particle system's emission on and off; switches nothing when it has none.
    struct Emission_Switch {
        Engine::Ref<Engine::Particle_System> System;
        void Set_Enabled(bool enabled) const;
    };

    Engine::Ref<Engine::Scene_Object> Tool;                // the shaker; its node is what shakes
    Engine::Ref<Engine::Mesh_Renderer> Tool_Renderer;      // the shaker's renderer
    glm::vec3 Default_Position{0.0f};                      // the shaker's local position at the pour start
    Engine::Ref<Engine::Particle_System> Powder_Particles; // the falling powder
    Emission_Switch Powder_Emission;                       // taken from Powder_Particles when created

    static void Declare_Fields(Engine::Field_Table<Powder_Tool>& table);

    void Set_Color(const Engine::Color& c) override;
    void Start_Pour(float delay) override;
    void End_Pour() override;
    void Destroy_Tool() override;

protected:
    void On_Create() override;
};

} // namespace Frosting
