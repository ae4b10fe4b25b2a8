/*
 * Exposes a light's settings as named fields and keeps it registered with the Renderer service
 * while it is enabled. The service is looked up on each call, so a runtime without a renderer
 * simply skips the registration.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>

namespace Engine {

void Light::Declare_Fields(Field_Table<Light>& table) {
    table.Add("Light_Color", &Light::Light_Color);
    table.Add("Intensity", &Light::Intensity);
    table.Add("Ambient_Color", &Light::Ambient_Color);
    table.Add("Shadows", &Light::Shadows);
    table.Add("Shadow_Map_Size", &Light::Shadow_Map_Size);
    table.Add_In_Range("Shadow_Filter_Resolution", &Light::Shadow_Filter_Resolution, 0, 8192);
    table.Add("Shadow_Strength", &Light::Shadow_Strength);
    table.Add("Shadow_Bias", &Light::Shadow_Bias);
}

glm::vec3 Light::Get_Direction() const {
    // Normalizing gives a unit vector even if the node's transform changes the length.
    return glm::normalize(Get_Node().Transform_Direction({0.0f, 0.0f, -1.0f}));
}

void Light::On_Enable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Add(*this);
}

void Light::On_Disable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Remove(*this);
}

} // namespace Engine
