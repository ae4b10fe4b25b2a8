#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <memory>
#include <vector>

namespace Engine {
class Render_Target;
class Material;
} // namespace Engine

namespace Frosting {

// Shared render targets, plate materials and object templates, set in the main scene; code only reads
// them.
class Settings : public Engine::Component {
public:
    // One per painting step of a level, taken in the order of the level's step list.
    std::vector<std::shared_ptr<Engine::Render_Target>> Paint_Layers;
    std::shared_ptr<Engine::Render_Target> Guide_Layer;
    std::shared_ptr<Engine::Render_Target> Object_Shadow_Layer;
    std::shared_ptr<Engine::Material> Plate_Paint_Regular;
    std::shared_ptr<Engine::Material> Plate_Paint_Colorful;
    std::shared_ptr<Engine::Template> Paint_Camera_Template;
    std::shared_ptr<Engine::Template> Shadow_Camera_Template;
    std::shared_ptr<Engine::Template> Drag_Drop_Holder_Template;

    static void Declare_Fields(Engine::Field_Table<Settings>& table);

    // The material now on the current level's plate; meaningful only while a level is linked (empty
    // otherwise).
    std::shared_ptr<Engine::Material> Plate_Paint_Material() const;
};

} // namespace Frosting
