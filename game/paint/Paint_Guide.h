#pragma once
#include "engine/render/Cpu_Image.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Engine {
class Camera;
class Material;
class Render_Target;
class Renderer;
} // namespace Engine

namespace Frosting {

// The guide of a guided painting step: a shape the level lays out as the brush group's authored
// children, rendered once into the shared guide layer and kept as a CPU copy for the rest of the step.
// Its red channel above one half marks where paint may flow, tested at the one texel under the plate
// position; its alpha marks what counts toward coverage (Paint_Coverage). The plate shows the guide
// layer while the material's "_Guide_Active" is 1.
class Paint_Guide {
public:
    Paint_Guide() = default;
    // A guide with this picture of the canvas square (rows from the bottom).
    explicit Paint_Guide(Engine::Cpu_Image image);

    // The texel rule: red strictly above one half allows painting.
    static bool Is_Guide_Red(float red) { return red > 0.5f; }
    // Shows or hides the guide on a plate material.
    static void Set_Shown(Engine::Material& plate_material, bool shown);

    // Renders what the camera sees now into layer, gives the camera its own target back, and keeps the
    // read-back (none without a renderer).
    void Capture(Engine::Camera& camera, std::shared_ptr<Engine::Render_Target> layer,
                 Engine::Renderer* renderer);
    // Whether paint may flow at a plate position: the full-resolution texel under it is red. Positions
    // off the picture, and every position of a guide never captured, may not paint.
    bool Allows_Paint_At(glm::vec2 plate_pos) const;

    const Engine::Cpu_Image& Get_Image() const { return Image; }

private:
    std::shared_ptr<Engine::Render_Target> Layer; // the shared guide layer, once captured
    Engine::Cpu_Image Image;                      // its copy as captured
};

} // namespace Frosting
