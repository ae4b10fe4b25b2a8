/*
 * Adds a cylinder of the cake's height as a child of the given object, raised by half that height
 * so that, centred on its node, it spans 0 to top.
 */
#include "engine/core/Scene_Object.h"
#include "engine/physics/Cylinder_Collider.h"

namespace Frosting_Test {

void Add_Cake_Collider(Engine::Scene_Object& parent, float top) {
    Engine::Scene_Object* cake = parent.Create_Child("Cake_Collider");
    cake->Get_Node().Set_Local_Position({0.0f, top * 0.5f, 0.0f});
    auto* collider = cake->Add_Component<Engine::Cylinder_Collider>();
    collider->Radius = 2.0f;
    collider->Height = top;
    collider->Friction = 0.9f;
}

} // namespace Frosting_Test
