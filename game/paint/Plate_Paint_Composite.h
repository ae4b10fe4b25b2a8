#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Render_Target;
} // namespace Engine

namespace Frosting {

class Settings;

// Keeps the plate's paint cheap to draw however many layers a level uses. The layers of finished steps
// are laid once, one pass per layer, into a composite (colour and gloss in one target, the relief's
// slope in another, twice over so that a pass reads one and writes the other); the plate shader samples
// that composite and lays only the live layer, the last one shown, itself. The composite is made again
// only when what it holds changes: a shown layer before the live one, its picture (a finished step's
// camera draws nothing while its drops stand still) or its colour, look or drop colours. A layer that
// joins at the end is one more pass, anything else a rebuild.
//
// It reads the layer properties the painting steps set on the plate's current material
// (Layer_Color_Property(k) and its look and drop-colour companions) and writes there the ones the shader
// reads: "_Composite_Active", "_Paint_Composite_Color", "_Paint_Composite_Relief", "_Live_Layer",
// "_Live_Color", "_Live_Look", "_Live_Drop_Colors", each only when its value changes (a set raises the
// material's version, and the window would be drawn again). A material without "_Composite_Active" is
// not a paint material and is left alone. The work runs every frame just before rendering, after every
// update, routine and tween, so a step started in a routine is shown in the same frame.
class Plate_Paint_Composite : public Engine::Component {
public:
    static constexpr int Composite_Render_Layer = 31; // seen only by the composite camera

    // The composite pass (the "Plate_Paint_Composite" material).
    std::shared_ptr<Engine::Material> Composite_Material;

    static void Declare_Fields(Engine::Field_Table<Plate_Paint_Composite>& table);

    // The frame's work, now: the current plate material's composite brought up to date.
    void Refresh();

    // Layers in the composite now, and the live layer's index (-1: none shown).
    int Get_Composited_Count() const { return static_cast<int>(Built.size()); }
    int Get_Live_Index() const { return Live_Index; }
    // Passes drawn so far (two per layer laid).
    std::uint64_t Get_Pass_Count() const { return Pass_Count; }

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    // What one composited layer was made from.
    struct Layer_Input {
        const Engine::Render_Target* Target = nullptr;
        std::uint64_t Version = 0;
        Engine::Color Color{0.0f};
        float Look = 0.0f;
        float Drop_Colors = 0.0f;
        bool operator==(const Layer_Input&) const = default;
    };
    // What every pass shares.
    struct Surface_Input {
        Engine::Color Base{1.0f};
        float Canvas_Size = 4.0f;
        float Icing_Relief = 0.0f;
        bool operator==(const Surface_Input&) const = default;
    };

    bool Make_Rig(const Engine::Render_Target& like);
    void Lay_Layer(const std::shared_ptr<Engine::Render_Target>& layer, const Layer_Input& input, bool first);
    void Show_On(Engine::Material& material, const std::shared_ptr<Engine::Render_Target>& live_layer,
                 const Layer_Input& live);

    Engine::Ref<Engine::Camera> Camera;
    // [0] and [1] take turns; Front holds the composite.
    std::array<std::shared_ptr<Engine::Render_Target>, 2> Color_Targets, Relief_Targets;
    int Front = 0;
    std::vector<Layer_Input> Built;
    Surface_Input Built_Surface;
    int Live_Index = -1;
    std::uint64_t Pass_Count = 0;
    Engine::Runtime::Hook_Id Hook = 0;
};

} // namespace Frosting
