#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <glm/vec3.hpp>

namespace Engine {

// The scene's directional light, shining along its node's -z axis. Only the first enabled light is
// used. Shadows come from a shadow map fitted around the renderers the camera draws.
class Light : public Component {
public:
    Color Light_Color{1.0f, 0.97f, 0.92f, 1.0f};
    float Intensity = 0.7f;
    Color Ambient_Color{0.46f, 0.47f, 0.55f, 1.0f}; // sky fill, so shadowed sides stay soft and pastel
    bool Shadows = true;
    int Shadow_Map_Size = 1024;
    // The soft edge's filter grid across the map, in texels (0: the map's own size). A map smaller than
    // this grid keeps the edge of the finer map at a fraction of the depth pass: the filter's taps fall
    // between the map's texels and are read bilinearly.
    int Shadow_Filter_Resolution = 0;
    float Shadow_Strength = 0.55f; // 0: no darkening, 1: shadowed areas get ambient light only
    float Shadow_Bias = 0.0015f;

    static void Declare_Fields(Field_Table<Light>& table);

    // World direction the light travels.
    glm::vec3 Get_Direction() const;

protected:
    void On_Enable() override;
    void On_Disable() override;
};

} // namespace Engine
