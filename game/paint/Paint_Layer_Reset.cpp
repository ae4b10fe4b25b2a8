/*
 * Wipes what an earlier level left in the shared layers and plate materials, and tells whether a
 * given step comes first among the level's painting steps. Reset borrows the caller's camera for
 * the clearing, then hides the layers on both materials.
 */
#include "game/paint/Paint_Layer_Reset.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/paint/Paint_Effect.h"
#include "game/play/Player_Control.h"

#include <memory>
#include <utility>

namespace Frosting::Paint_Layer_Reset {

bool Is_First_Painting_Step(const Paint_Effect& step) {
    const Player_Control* player = Tazu::Player_Control.Get();
    if (!player) return false;
    // Entries that are not painting steps are skipped, so the first Paint_Effect found decides the
    // answer, compared by address.
    for (const auto& entry : player->Get_Level_Sections())
        if (const auto* painting = dynamic_cast<const Paint_Effect*>(entry.Get())) return painting == &step;
    return false;
}

void Reset(const Settings& settings, Engine::Camera& camera) {
    // Target, mask and clear colour are all put back after the last clear, so the camera can go on
    // serving its step.
    std::shared_ptr<Engine::Render_Target> own_target = camera.Target;
    const std::uint32_t own_mask = camera.Culling_Mask;
    const Engine::Color own_clear = camera.Clear_Color;
    camera.Culling_Mask = 0; // draws nothing: a render is a clear
    camera.Clear_Color = Engine::Color(0.0f);
    auto clear = [&camera](const std::shared_ptr<Engine::Render_Target>& target) {
        if (!target) return;
        camera.Target = target;
        camera.Render_Once();
    };
    for (const auto& layer : settings.Paint_Layers)
        clear(layer);
    clear(settings.Guide_Layer);
    clear(settings.Object_Shadow_Layer);
    camera.Target = std::move(own_target);
    camera.Culling_Mask = own_mask;
    camera.Clear_Color = own_clear;

    for (const auto& material : {settings.Plate_Paint_Regular, settings.Plate_Paint_Colorful}) {
        if (!material) continue;
        // Zero alpha is enough to hide a layer: Plate_Paint_Composite skips such layers, so their
        // looks and drop colour flags can stay as they are.
        for (std::size_t k = 0; k < settings.Paint_Layers.size(); ++k)
            material->Set_Color(Paint_Effect::Layer_Color_Property(static_cast<int>(k)),
                                Engine::Color(1.0f, 1.0f, 1.0f, Hidden_Alpha));
        material->Set_Int("_Guide_Active", 0);
        material->Set_Int("_Object_Shadow_Active", 0);
    }
}

} // namespace Frosting::Paint_Layer_Reset
