/*
 * Ties a painting step to one slot of the shared paint layers: it builds the per-layer shader
 * property names, maps canvas positions to texels, and sets up the camera and render layer that
 * picture the step's drops. Make_Camera has to run before Bind, because Bind sets the target and
 * mask on whatever camera it finds in Camera. Bind in turn stores the Index from which the three
 * Set_Layer_ methods build their property names, so calling them earlier would write to layer 0.
 */
#include "game/paint/Paint_Layer.h"

#include "engine/core/Asset.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "game/base/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Frosting {

std::string Paint_Layer::Layer_Color_Property(int index) {
    char digits[16];
    // Padded to two digits, so index 3 gives "_Layer_03_Color"; Plate_Paint_Composite reads the
    // tint back through this same builder.
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("_Layer_") + digits + "_Color";
}

std::string Paint_Layer::Layer_Look_Property(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("_Layer_") + digits + "_Look";
}

std::string Paint_Layer::Layer_Drop_Colors_Property(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("_Layer_") + digits + "_Drop_Colors";
}

glm::ivec2 Paint_Layer::Texel_Of(glm::vec2 pos, int width, int height) {
    const float c = Canvas_Scene_Size;
    // Using floor rather than a plain cast keeps positions just off the low edge outside: at width
    // 512, x = -2.001 gives -0.128 and so column -1, where truncation would give 0. The centre, x
    // = 0, gives column 256.
    const float column = std::floor((c * 0.5f + pos.x) * (static_cast<float>(width) / c));
    const float row = std::floor((pos.y + c * 0.5f) * (static_cast<float>(height) / c));
    // A position off the layer, or not a number at all, maps to a texel just outside it: no cast of a
    // value an int cannot hold.
    const auto clamp_to = [](float value, int size) {
        // Both bounds, -1 and size, lie one step outside the picture, so a caller can reject them
        // with a plain range test; infinities of either sign become -1.
        return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(size)))
                                    : -1;
    };
    return {clamp_to(column, width), clamp_to(row, height)};
}

bool Paint_Layer::Is_Usable_Index(int index, std::size_t layer_count) {
    return index >= 0 && static_cast<std::size_t>(index) < layer_count &&
           index + First_Paint_Render_Layer < Engine::Layer_Count;
}

void Paint_Layer::Make_Camera(const Settings& settings, Engine::Scene_Object& step_object) {
    if (!settings.Paint_Camera_Template) return;
    Engine::Scene_Object* made = settings.Paint_Camera_Template->Instantiate(step_object);
    Engine::Camera* camera = made ? made->Get_Component_In_Children<Engine::Camera>(true) : nullptr;
    if (!camera) return;
    // Assigned only once a camera was found, so a template without one leaves Camera as it was.
    Camera = camera;
    camera->Orthographic_Half_Height = Canvas_Scene_Size * 0.5f;
}

void Paint_Layer::Bind(int index, std::shared_ptr<Engine::Render_Target> target,
                       Engine::Scene_Object& step_object, Engine::Scene_Object* brush_group) {
    // Stored even when there is no camera, since the tint, look and drop colour setters need it
    // either way.
    Index = index;
    const int layer = index + First_Paint_Render_Layer;
    if (Engine::Camera* camera = Camera.Get()) camera->Target = std::move(target);
    step_object.Set_Layer(layer);
    // Index 2 gives layer 10 and mask 1024. The shift is defined only for layers up to 31, so
    // index must already have passed Is_Usable_Index.
    if (Engine::Camera* camera = Camera.Get()) camera->Culling_Mask = 1u << layer;
    if (brush_group) {
        // The drops are pictured in the group's own space: the group and the camera turn together, so
        // only drops that were laid, grew or moved are drawn again.
        if (Engine::Camera* camera = Camera.Get()) camera->Sprite_Frame = brush_group;
        brush_group->Set_Layer(layer);
        for (const auto& child : brush_group->Get_Children())
            child->Set_Layer(layer);
    }
}

void Paint_Layer::Set_Layer_Color(const Settings& settings, const std::shared_ptr<Engine::Material>& current,
                                  const Engine::Color& color) const {
    const std::string property = Layer_Color_Property(Index);
    // A current material that is one of the two shared ones is left to the loop below, so it is
    // not set twice.
    if (current && current != settings.Plate_Paint_Regular && current != settings.Plate_Paint_Colorful)
        current->Set_Color(property, color);
    for (const auto& material : {settings.Plate_Paint_Regular, settings.Plate_Paint_Colorful})
        if (material) material->Set_Color(property, color);
}

void Paint_Layer::Set_Layer_Look(const Settings& settings, const std::shared_ptr<Engine::Material>& current,
                                 float look) const {
    const std::string property = Layer_Look_Property(Index);
    if (current && current != settings.Plate_Paint_Regular && current != settings.Plate_Paint_Colorful)
        current->Set_Float(property, look);
    for (const auto& material : {settings.Plate_Paint_Regular, settings.Plate_Paint_Colorful})
        if (material) material->Set_Float(property, look);
}

void Paint_Layer::Set_Layer_Drop_Colors(const Settings& settings,
                                        const std::shared_ptr<Engine::Material>& current,
                                        bool drop_colors) const {
    const std::string property = Layer_Drop_Colors_Property(Index);
    // Stored as a float because Plate_Paint_Composite reads the flag back with Get_Float.
    const float value = drop_colors ? 1.0f : 0.0f;
    if (current && current != settings.Plate_Paint_Regular && current != settings.Plate_Paint_Colorful)
        current->Set_Float(property, value);
    for (const auto& material : {settings.Plate_Paint_Regular, settings.Plate_Paint_Colorful})
        if (material) material->Set_Float(property, value);
}

void Paint_Layer::Turn_Camera(float rot) {
    Engine::Camera* camera = Camera.Get();
    if (!camera) return;
    const glm::vec3 euler = camera->Get_Node().Get_Local_Euler();
    camera->Get_Node().Set_Local_Euler({euler.x, euler.y, rot});
}

Engine::Camera* Paint_Layer::Get_Camera() const {
    return Camera.Get();
}

} // namespace Frosting
