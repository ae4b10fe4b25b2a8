#include "game/paint/Paint_Guide.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "game/paint/Paint_Layer.h"

#include <utility>

namespace Frosting {

Paint_Guide::Paint_Guide(Engine::Cpu_Image image) : Image(std::move(image)) {}

void Paint_Guide::Set_Shown(Engine::Material& plate_material, bool shown) {
    plate_material.Set_Int("_Guide_Active", shown ? 1 : 0);
}

void Paint_Guide::Capture(Engine::Camera& camera, std::shared_ptr<Engine::Render_Target> layer,
                          Engine::Renderer* renderer) {
    Layer = std::move(layer);
    // "Again": the target it had, which is the paint layer unless the step has none.
    std::shared_ptr<Engine::Render_Target> own_target = camera.Target;
    camera.Target = Layer;
    camera.Render_Once(); // the step's object and the brush group's authored children: the guide shape
    camera.Target = std::move(own_target);
    // The renderer's read-back keeps no current read target, so there is nothing to remember and
    // restore; it blocks until the target is finished and builds the reduced levels (2x2 box filter).
    Image = renderer ? renderer->Read_Back(*Layer) : Engine::Cpu_Image();
}

bool Paint_Guide::Allows_Paint_At(glm::vec2 plate_pos) const {
    if (Image.Is_Empty()) return false;
    const int width = Image.Get_Width(), height = Image.Get_Height();
    const glm::ivec2 texel = Paint_Layer::Texel_Of(plate_pos, width, height);
    if (texel.x < 0 || texel.y < 0 || texel.x >= width || texel.y >= height) return false;
    return Is_Guide_Red(Image.Get_Color(texel.x, texel.y).r);
}

} // namespace Frosting
