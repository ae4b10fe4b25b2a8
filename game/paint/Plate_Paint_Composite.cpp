/*
 * Flattens the finished paint layers into one colour and one relief picture, so the plate material
 * is given that pair plus the last shown layer, which stays live. Before each frame's render,
 * Refresh gathers the visible layers, compares them with Built, the record of what the composite
 * already holds, and has Lay_Layer add only what is new. Lay_Layer alternates between two pairs of
 * targets, with Front naming the finished pair, and Show_On then hands that pair to the plate
 * material. Any change to a layer already laid, or to the surface values, starts the composite
 * over.
 */
#include "game/paint/Plate_Paint_Composite.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/Render_Target.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/paint/Paint_Layer.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Frosting {
namespace {

constexpr std::string_view Active_Property = "_Composite_Active";
const Engine::Color Hidden{1.0f, 1.0f, 1.0f, 0.0f};

// A set raises the material's version (and redraws what shows it): only a value that differs is set.
void Set_If_Changed(Engine::Material& material, std::string_view name, const Engine::Material_Value& value) {
    if (const Engine::Material_Value* now = material.Find(name); now && *now == value) return;
    material.Set(name, value);
}

} // namespace

void Plate_Paint_Composite::Declare_Fields(Engine::Field_Table<Plate_Paint_Composite>& table) {
    table.Add("Composite_Material", &Plate_Paint_Composite::Composite_Material);
}

void Plate_Paint_Composite::On_Enable() {
    // After the tweens and before the renderer's own pre-render work: nothing later in the frame sets a
    // layer property.
    Hook = Get_Runtime().Add_Hook(
        Engine::e_Frame_Stage::Pre_Render, [this] { Refresh(); }, -100);
}

void Plate_Paint_Composite::On_Disable() {
    // The hook's lambda holds this object's pointer, so it must not outlive the enabled state;
    // zeroing Hook makes a second disable do nothing.
    if (Hook) Get_Runtime().Remove_Hook(Hook);
    Hook = 0;
}

void Plate_Paint_Composite::Refresh() {
    const Settings* settings = Tazu::Settings.Get();
    const std::shared_ptr<Engine::Material> material = settings ? settings->Plate_Paint_Material() : nullptr;
    // The property's presence also marks a plate material that can show a composite; for any
    // other, nothing is touched and Built keeps its contents.
    if (!material || !material->Find(Active_Property)) return;

    // The shown layers in order; the last is live, the others belong in the composite.
    const auto& layers = settings->Paint_Layers;
    std::vector<Layer_Input> shown;
    // Runs parallel to shown: shown[i] describes layers[shown_index[i]]. Hidden and null layers
    // are skipped, so i and the layer number can differ.
    std::vector<std::size_t> shown_index;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        if (!layers[k]) continue;
        const int index = static_cast<int>(k);
        Layer_Input input;
        input.Color = material->Get_Color(Paint_Layer::Layer_Color_Property(index), Hidden);
        if (input.Color.a <= 0.0f) continue;
        input.Target = layers[k].get();
        // Part of what is compared with Built, so that a finished layer rendered again can be told
        // from the one that was laid.
        input.Version = layers[k]->Get_Version();
        input.Look = material->Get_Float(Paint_Layer::Layer_Look_Property(index), 0.0f);
        input.Drop_Colors = material->Get_Float(Paint_Layer::Layer_Drop_Colors_Property(index), 0.0f);
        shown.push_back(input);
        shown_index.push_back(k);
    }
    Layer_Input live;
    live.Color = Hidden;
    std::shared_ptr<Engine::Render_Target> live_layer;
    Live_Index = -1;
    if (!shown.empty()) {
        live = shown.back();
        live_layer = layers[shown_index.back()];
        Live_Index = static_cast<int>(shown_index.back());
        // Only shown shrinks; shown_index keeps one entry more, which does no harm because the
        // loop below is bounded by shown's size.
        shown.pop_back();
    }

    const Surface_Input surface{material->Get_Color("_BaseColor"), material->Get_Float("_Canvas_Size", 4.0f),
                                material->Get_Float("_Icing_Relief", 0.0f)};
    // Built must be a prefix of shown. With layers 0 and 1 built and 0, 1 and 2 wanted, only 2 is
    // laid; if the tint of 0 has changed, all three are laid again. The size test has to come
    // before std::equal, which would otherwise read past the end of shown.
    const bool extends = surface == Built_Surface && Built.size() <= shown.size() &&
                         std::equal(Built.begin(), Built.end(), shown.begin());
    if (!extends) {
        Built.clear();
        Built_Surface = surface;
    }
    // The size comparison also guarantees that shown has a front element, and the rig is made only
    // once a finished layer needs it.
    if (Built.size() < shown.size() && Make_Rig(*shown.front().Target)) {
        Engine::Material& pass = *Composite_Material;
        Set_If_Changed(pass, "_BaseColor", surface.Base);
        Set_If_Changed(pass, "_Canvas_Size", surface.Canvas_Size);
        Set_If_Changed(pass, "_Icing_Relief", surface.Icing_Relief);
        for (std::size_t i = Built.size(); i < shown.size(); ++i) {
            Lay_Layer(layers[shown_index[i]], shown[i], i == 0);
            Built.push_back(shown[i]);
        }
    }
    if (Built.size() < shown.size()) Built.clear(); // no rig: the finished layers cannot be shown
    Show_On(*material, live_layer, live);
}

bool Plate_Paint_Composite::Make_Rig(const Engine::Render_Target& like) {
    if (!Composite_Material) return false;
    // All four targets are replaced together, so checking the first one is enough. The loop goes
    // over pointers to the arrays because a list of the arrays themselves would hold copies.
    if (!Color_Targets[0] || Color_Targets[0]->Get_Size() != like.Get_Size())
        for (auto* targets : {&Color_Targets, &Relief_Targets})
            for (auto& target : *targets) {
                target = std::make_shared<Engine::Render_Target>(like.Get_Width(), like.Get_Height());
                target->Linear_Filter = true;
            }
    // Camera and quad are made once; later calls only renew the targets when the layer size
    // changes.
    if (Camera.Get()) return true;
    // Far from anything else, on a render layer of its own, with a quad that fills its view: every
    // fragment of a pass is one texel of the composite.
    Engine::Scene_Object* eye = Get_Object().Create_Child("Composite_Camera");
    eye->Get_Node().Set_Local_Position({0.0f, -5000.0f, 0.0f});
    auto* camera = eye->Add_Component<Engine::Camera>();
    camera->Projection = Engine::e_Projection::Orthographic;
    camera->Orthographic_Half_Height = 0.5f;
    camera->Near_Clip = 0.5f;
    camera->Far_Clip = 2.0f;
    camera->Render_Mode = Engine::e_Camera_Render_Mode::On_Demand;
    camera->Shadows = false;
    camera->Culling_Mask = 1u << Composite_Render_Layer;
    Engine::Scene_Object* quad = eye->Create_Child("Composite_Quad");
    quad->Set_Layer(Composite_Render_Layer);
    quad->Get_Node().Set_Local_Position({0.0f, 0.0f, -1.0f});
    auto* renderer = quad->Add_Component<Engine::Mesh_Renderer>();
    renderer->Set_Mesh(Engine::Procedural_Mesh::Quad());
    // The quad draws with the same material that Lay_Layer fills in, so each input set there
    // applies to the next Render_Once.
    renderer->Set_Material(0, Composite_Material);
    renderer->Set_Cast_Shadows(false);
    renderer->Set_Receive_Shadows(false);
    Camera = camera;
    return true;
}

void Plate_Paint_Composite::Lay_Layer(const std::shared_ptr<Engine::Render_Target>& layer,
                                      const Layer_Input& input, bool first) {
    Engine::Camera* camera = Camera.Get();
    if (!camera) return;
    Engine::Material& pass = *Composite_Material;
    // With Front at 0 the pass reads pair 0 and writes pair 1, so a target is never sampled while
    // it is being drawn to.
    const int back = 1 - Front;
    pass.Set_Render_Target("_Layer", layer);
    pass.Set_Color("_Layer_Color", input.Color);
    pass.Set_Float("_Layer_Look", input.Look);
    pass.Set_Float("_Layer_Drop_Colors", input.Drop_Colors);
    pass.Set_Render_Target("_Source_Color", Color_Targets[static_cast<std::size_t>(Front)]);
    pass.Set_Render_Target("_Source_Relief", Relief_Targets[static_cast<std::size_t>(Front)]);
    // For the bottom layer the front pair holds either nothing or an outdated composite, and this
    // flag tells the shader which case it is in.
    pass.Set_Float("_First", first ? 1.0f : 0.0f);
    // One render per output, colour then relief. Both need the old front pair as source, so Front
    // changes only after the second.
    for (const float output : {0.0f, 1.0f}) {
        pass.Set_Float("_Output", output);
        camera->Target = output == 0.0f ? Color_Targets[static_cast<std::size_t>(back)]
                                        : Relief_Targets[static_cast<std::size_t>(back)];
        camera->Render_Once();
        ++Pass_Count;
    }
    Front = back;
}

void Plate_Paint_Composite::Show_On(Engine::Material& material,
                                    const std::shared_ptr<Engine::Render_Target>& live_layer,
                                    const Layer_Input& live) {
    const bool composite = !Built.empty();
    Set_If_Changed(material, Active_Property, composite ? 1.0f : 0.0f);
    if (composite) {
        Set_If_Changed(material, "_Paint_Composite_Color", Color_Targets[static_cast<std::size_t>(Front)]);
        Set_If_Changed(material, "_Paint_Composite_Relief", Relief_Targets[static_cast<std::size_t>(Front)]);
    }
    // With no layer shown, the material keeps its previous live target, but the live colour is
    // then Hidden, whose alpha is 0.
    if (live_layer) Set_If_Changed(material, "_Live_Layer", live_layer);
    Set_If_Changed(material, "_Live_Color", live.Color);
    Set_If_Changed(material, "_Live_Look", live.Look);
    Set_If_Changed(material, "_Live_Drop_Colors", live.Drop_Colors);
}

} // namespace Frosting
