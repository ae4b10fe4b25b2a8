/*
 * Drives the shadow camera and the plate material that show an object's place and its moving
 * shadow. Set_Shadow_Camera has to succeed before Render_Guide_Then_Follow does anything, and the
 * object must already be on the drag-drop layer, at its authored place, when that render happens.
 * The plate functions are static and write to materials held by Settings, so their effect outlives
 * the guide that made it. Missing settings, camera or material turn the calls into no-ops.
 */
#include "game/steps/Object_Guide.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Frosting {
namespace {

std::shared_ptr<Engine::Material> Plate_Paint_Material() {
    const Settings* settings = Tazu::Settings.Get();
    return settings ? settings->Plate_Paint_Material() : nullptr;
}

void Set_Switch(const char* property, bool on) {
    if (auto material = Plate_Paint_Material()) material->Set_Int(property, on ? 1 : 0);
}

} // namespace

Engine::Camera* Object_Guide::Set_Shadow_Camera(Engine::Scene_Object& step_object) {
    const Settings* settings = Tazu::Settings.Get();
    if (!settings || !settings->Shadow_Camera_Template) return nullptr;
    Engine::Scene_Object* made = settings->Shadow_Camera_Template->Instantiate(step_object);
    Engine::Camera* camera = made ? made->Get_Component_In_Children<Engine::Camera>(true) : nullptr;
    if (!camera) return nullptr;
    // The value is half the view's height: a 4 unit canvas gives 2, which leaves room around the
    // 1.8 radius that a dragged object is limited to.
    camera->Orthographic_Half_Height = Canvas_Scene_Size * 0.5f;
    Shadow_Camera = camera;
    return camera;
}

int Object_Guide::Find_Drag_Drop_Layer(const Engine::Scene_Object& any_object) {
    const auto* library = any_object.Get_Runtime().Find_Service<Engine::Content_Library>();
    return library ? library->Get_Layers().Find(Drag_Drop_Layer_Name) : -1;
}

void Object_Guide::Set_Object_Layer_Recursive(Engine::Scene_Object& object, int layer) {
    // Lets the -1 of Find_Drag_Drop_Layer be passed straight in: the whole subtree then keeps its
    // layers. Otherwise the old layers are overwritten, so a caller that wants them back saves
    // them first.
    if (layer < 0 || layer >= Engine::Layer_Count) return;
    object.Set_Layer(layer);
    for (const auto& child : object.Get_Children())
        Set_Object_Layer_Recursive(*child, layer);
}

void Object_Guide::Render_Guide_Then_Follow() {
    const Settings* settings = Tazu::Settings.Get();
    Engine::Camera* camera = Shadow_Camera.Get();
    if (!settings || !camera) return;
    if (settings->Guide_Layer) {
        camera->Target = settings->Guide_Layer;
        camera->Render_Once();
    }
    // Must follow the single render: with the target left on the guide layer, the regular
    // rendering would replace the authored silhouette with the moving one.
    camera->Target = settings->Object_Shadow_Layer;
}

void Object_Guide::Prepare_Plate() {
    const Settings* settings = Tazu::Settings.Get();
    const Player_Control* player = Tazu::Player_Control.Get();
    Plate_Control* plate = player ? player->Plate_Control.Get() : nullptr;
    if (!settings || !plate || !settings->Plate_Paint_Regular) return;
    const std::shared_ptr<Engine::Material> current = plate->Get_Plate_Material();
    // Compares material identity, not content. A plate with no material fails the test and gets
    // the regular paint.
    if (current && (current == settings->Plate_Paint_Regular || current == settings->Plate_Paint_Colorful))
        return; // an earlier step of this level put it on; its paint stays in view
    const std::shared_ptr<Engine::Material>& material = settings->Plate_Paint_Regular;
    // Alpha 0 hides a layer without erasing its paint. Index 3 becomes "_Layer_03_Color". This
    // runs before the material goes on the plate, so old paint is not shown.
    for (std::size_t k = 0; k < settings->Paint_Layers.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "_Layer_%02d_Color", static_cast<int>(k));
        material->Set_Color(name, Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    plate->Set_Plate_Material(material);
}

// Only changes how the plate is drawn. The guide layer keeps its silhouette, so a hidden guide can
// be shown again without another render.
void Object_Guide::Show_Guide(bool shown) {
    Set_Switch("_Guide_Active", shown);
    // A place on the icing, not paint still to lay: the stripes must not fade where the cake is iced.
    if (auto material = Plate_Paint_Material()) material->Set_Float("_Guide_Over_Paint", shown ? 1.0f : 0.0f);
}

void Object_Guide::Show_Object_Shadow(bool shown) {
    Set_Switch("_Object_Shadow_Active", shown);
}

} // namespace Frosting
