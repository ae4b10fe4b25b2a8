/*
 * Binds the shared render assets to their content names and looks up the plate material of the
 * linked level. The fields are added without being required, so readers must allow for unset ones.
 */
#include "game/base/Settings.h"

#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "game/base/Level_State.h"
#include "game/base/Tazu.h"

namespace Frosting {

void Settings::Declare_Fields(Engine::Field_Table<Settings>& table) {
    table.Add("Paint_Layers", &Settings::Paint_Layers)
        .Add("Guide_Layer", &Settings::Guide_Layer)
        .Add("Object_Shadow_Layer", &Settings::Object_Shadow_Layer)
        .Add("Plate_Paint_Regular", &Settings::Plate_Paint_Regular)
        .Add("Plate_Paint_Colorful", &Settings::Plate_Paint_Colorful)
        .Add("Paint_Camera_Template", &Settings::Paint_Camera_Template)
        .Add("Shadow_Camera_Template", &Settings::Shadow_Camera_Template)
        .Add("Drag_Drop_Holder_Template", &Settings::Drag_Drop_Holder_Template);
}

std::shared_ptr<Engine::Material> Settings::Plate_Paint_Material() const {
    // Asked afresh on each call and not kept, so a material changed on the plate shows up the next
    // time.
    const Level_State* level = Tazu::Level_State.Get();
    return level ? level->Get_Plate_Material() : nullptr;
}

} // namespace Frosting
