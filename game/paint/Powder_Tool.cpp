/*
 * Runs a pour as a pair of calls: Start_Pour sets off the shake, the emission and the feedback,
 * and End_Pour stops all three. The two share Default_Position, read before the shake begins and
 * written back once it is killed. The emission goes through a switch that is filled in On_Create
 * and does nothing until then.
 */
#include "game/paint/Powder_Tool.h"

#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_System.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "game/paint/Tool_Feedback.h"

namespace Frosting {

void Powder_Tool::Emission_Switch::Set_Enabled(bool enabled) const {
    if (System) System->Set_Emission_Enabled(enabled);
}

void Powder_Tool::Declare_Fields(Engine::Field_Table<Powder_Tool>& table) {
    table.Add("Tool", &Powder_Tool::Tool)
        .Add("Tool_Renderer", &Powder_Tool::Tool_Renderer)
        .Add("Powder_Particles", &Powder_Tool::Powder_Particles);
}

void Powder_Tool::On_Create() {
    Powder_Emission.System = Powder_Particles;
}

void Powder_Tool::Set_Color(const Engine::Color& c) {
    if (Tool_Renderer)
        if (auto material = Tool_Renderer->Get_Own_Material(0)) material->Set_Color("_BaseColor", c);
    if (Powder_Particles) Powder_Particles->Start_Color = c;
}

void Powder_Tool::Start_Pour(float) {
    if (Tool) {
        Engine::Node& node = Tool->Get_Node();
        Default_Position = node.Get_Local_Position();
        Engine::Install_Tweens(Get_Runtime())
            .Shake_Local_Position(node, Shake_Duration, glm::vec3(0.0f, Shake_Strength, 0.0f), Shake_Vibrato,
                                  0.0f, false, false);
    }
    Powder_Emission.Set_Enabled(true);
    Tool_Feedback::Start_Powder();
}

void Powder_Tool::End_Pour() {
    if (Tool) {
        // Killed before the position is restored: a shake still running would write its own offset
        // over it.
        Engine::Install_Tweens(Get_Runtime()).Kill_Target(Tool->Get_Node());
        Tool->Get_Node().Set_Local_Position(Default_Position);
    }
    Powder_Emission.Set_Enabled(false);
    Tool_Feedback::Stop_Powder();
}

// A shake lasts up to 30 seconds, so one that End_Pour has not ended is stopped here.
void Powder_Tool::Destroy_Tool() {
    if (Tool) Engine::Install_Tweens(Get_Runtime()).Kill_Target(Tool->Get_Node());
}

} // namespace Frosting
