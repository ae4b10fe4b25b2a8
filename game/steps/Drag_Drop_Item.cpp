/*
 * Lets the player carry one physics object from a waiting pad and drop it. Start_Section finds the
 * object, renders its guide at the authored place and only then moves it to the pad. The first
 * touch brings it under the step's node, and from there Pointer_Position drives both the object
 * and its holder. The release hands the object to physics, and two timed routines play the pop and
 * end the section. Object_Layers keeps the object's own layers while the guide needs it on
 * another.
 */
#include "game/steps/Drag_Drop_Item.h"

#include "engine/core/Log.h"
#include "engine/core/Scene_Object.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/services/Audio_Control.h"
#include "game/steps/Drag_Drop_Holder.h"
#include "game/steps/Object_Content_Check.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Frosting {
namespace {

Tutorial_Elements* Current_Tutorial() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Tutorial_Elements.Get() : nullptr;
}

} // namespace

void Drag_Drop_Item::Declare_Fields(Engine::Field_Table<Drag_Drop_Item>& table) {
    table.Add("Start_Pos_Root_Template", &Drag_Drop_Item::Start_Pos_Root_Template)
        .Add("Custom_Holder", &Drag_Drop_Item::Custom_Holder)
        .Add("Drag_Drop_Holder_Template", &Drag_Drop_Item::Drag_Drop_Holder_Template);
}

void Drag_Drop_Item::Check_Content(Level_Check& check) const {
    Level_Section::Check_Content(check);
    Object_Content_Check::Check(*this, check);
}

Engine::Rigid_Body* Drag_Drop_Item::Get_Drag_Object() const {
    return Drag_Object.Get();
}
Engine::Mesh_Renderer* Drag_Drop_Item::Get_Drag_Object_Renderer() const {
    return Drag_Object_Renderer.Get();
}
Frosting::Drag_Drop_Holder* Drag_Drop_Item::Get_Drag_Drop_Holder() const {
    return Drag_Drop_Holder.Get();
}
Engine::Scene_Object* Drag_Drop_Item::Get_Start_Position() const {
    return Start_Position.Get();
}

// Start

void Drag_Drop_Item::Start_Section() {
    Init_Object();
    Set_Shadow_Camera();
    Setup_Guide_Textures();
    Show_Guide();
    Show_Object_Shadow();
    Move_Object_To_Start_Pos();
    Show_Tutorial();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

void Drag_Drop_Item::Init_Object() {
    Drag_Object = Get_Object().Get_Component_In_Children<Engine::Rigid_Body>(true);
    if (Engine::Rigid_Body* body = Drag_Object.Get()) {
        // Kinematic keeps physics from moving the object until Drop_Object clears it.
        body->Is_Kinematic = true;
        Drag_Object_Renderer = body->Get_Object().Get_Component_In_Children<Engine::Mesh_Renderer>(true);
        // Enough when the body is a direct child of the step; deeper down, its world position is
        // taken back through the inverse of the step's matrix. For an unrotated, unscaled step at
        // x 10, a body at world x 12 gives x 2.
        Target_Position = body->Get_Node().Get_Local_Position();
        // The authored place as seen from the step's node, whatever lies between.
        if (body->Get_Object().Get_Parent() != &Get_Object())
            Target_Position = glm::vec3(glm::inverse(Get_Node().Get_World_Matrix()) *
                                        glm::vec4(body->Get_Node().Get_World_Position(), 1.0f));
    } else {
        Engine::Log_Error(Get_Object().Get_Path() +
                          ": Drag_Drop_Item: no Rigid_Body on the step or below it");
    }

    // Without the template or a child named Start_Pos the reference stays empty, and the object
    // keeps its parent in Move_Object_To_Start_Pos.
    if (Start_Pos_Root_Template)
        if (Engine::Scene_Object* root = Start_Pos_Root_Template->Instantiate(Get_Object()))
            Start_Position = root->Find_Child("Start_Pos");

    // The holder from the settings is the default. The step's own template replaces it only when
    // Custom_Holder is set and the template is there, so the flag alone changes nothing. With
    // neither, no holder is made and later calls skip it.
    const Settings* settings = Tazu::Settings.Get();
    std::shared_ptr<Engine::Template> holder_template =
        settings ? settings->Drag_Drop_Holder_Template : nullptr;
    if (Custom_Holder && Drag_Drop_Holder_Template) holder_template = Drag_Drop_Holder_Template;
    if (holder_template)
        if (Engine::Scene_Object* made = holder_template->Instantiate(Get_Object())) {
            Drag_Drop_Holder = made->Get_Component_In_Children<Frosting::Drag_Drop_Holder>(true);
            // Hidden until the first touch shows it.
            if (Frosting::Drag_Drop_Holder* holder = Drag_Drop_Holder.Get()) holder->Hide(false);
        }
}

void Drag_Drop_Item::Set_Shadow_Camera() {
    Guide.Set_Shadow_Camera(Get_Object());
}

void Drag_Drop_Item::Setup_Guide_Textures() {
    Engine::Rigid_Body* body = Drag_Object.Get();
    if (!body) return;
    const int layer = Object_Guide::Find_Drag_Drop_Layer(Get_Object());
    // Notes the layers before the recursive set overwrites them; Restore_Object_Layers reads them
    // back at the end.
    body->Get_Object().Walk([this](Engine::Scene_Object& object) {
        Object_Layers.emplace_back(Engine::Ref<Engine::Scene_Object>(&object), object.Get_Layer());
    });
    Object_Guide::Set_Object_Layer_Recursive(body->Get_Object(), layer);
    // The object is still at its authored place: the guide is its silhouette where it belongs.
    Guide.Render_Guide_Then_Follow();
}

void Drag_Drop_Item::Move_Object_To_Start_Pos() {
    Engine::Rigid_Body* body = Drag_Object.Get();
    if (!body) return;
    // The pad shows the object with no rotation of its own, so the authored one is kept for
    // Prepare_Object_For_Drag to restore.
    Original_Rotation = body->Get_Node().Get_Local_Rotation();
    // The new parent comes before position and rotation, so that both are relative to the start
    // place.
    if (Engine::Scene_Object* start = Start_Position.Get()) body->Get_Object().Set_Parent(start);
    body->Get_Node().Set_Local_Position(glm::vec3(0.0f));
    body->Get_Node().Set_Local_Rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Drag_Drop_Item::Show_Guide() {
    Object_Guide::Prepare_Plate();
    Object_Guide::Show_Guide(true);
}
void Drag_Drop_Item::Hide_Guide() {
    Object_Guide::Show_Guide(false);
}
void Drag_Drop_Item::Show_Object_Shadow() {
    Object_Guide::Show_Object_Shadow(true);
}
void Drag_Drop_Item::Hide_Object_Shadow() {
    Object_Guide::Show_Object_Shadow(false);
}

void Drag_Drop_Item::Show_Tutorial() {
    if (Tutorial_Elements* hints = Current_Tutorial()) hints->Show_Drag_Drop();
}
void Drag_Drop_Item::Hide_Tutorial() {
    if (Tutorial_Elements* hints = Current_Tutorial()) hints->Hide_Drag_Drop();
}

// Takes away only the hint, guide and shadow, which Take_Back shows again; the object is left as
// it is. Both do nothing unless the step is waiting.
void Drag_Drop_Item::Set_Aside() {
    if (!Is_Waiting()) return;
    Hide_Tutorial();
    Hide_Guide();
    Hide_Object_Shadow();
}

void Drag_Drop_Item::Take_Back() {
    if (!Is_Waiting()) return;
    Show_Guide();
    Show_Object_Shadow();
    Show_Tutorial();
}

// Pointer

void Drag_Drop_Item::On_Pointer_Down(glm::vec2) {
    Prepare_Object_For_Drag();
    Show_Guide();
    Show_Object_Shadow();
    Hide_Tutorial();
}

void Drag_Drop_Item::Prepare_Object_For_Drag() {
    Engine::Rigid_Body* body = Drag_Object.Get();
    if (!body) return;
    body->Is_Kinematic = true;
    Disable_Drag_Object_Light_Shadow();
    // Here x and z are kept and only the height is set: an object at x 0.4, z -0.3 gives a pointer
    // of 0.4, Drag_Height, -0.3.
    if (Object_Held) {
        // A further touch carries on from where the object is, without a jump.
        const glm::vec3 at = body->Get_Node().Get_Local_Position();
        Pointer_Position = {at.x, Drag_Height, at.z};
        Update_Drag_Object_Position();
        body->Get_Node().Set_Local_Rotation(Original_Rotation);
        Update_Drag_Holder_Position();
        return;
    }
    // Pointer_Position is in the step's own frame, so the object leaves the pad before it is
    // placed. This also keeps it active when Drop_Object switches the pad off.
    body->Get_Object().Set_Parent(&Get_Object());
    Pointer_Position = Pick_Up_Position;
    Update_Drag_Object_Position();
    body->Get_Node().Set_Local_Rotation(Original_Rotation);
    if (Frosting::Drag_Drop_Holder* holder = Drag_Drop_Holder.Get()) holder->Show();
    Update_Drag_Holder_Position();
    Object_Held = true;
}

// Movements are added up and the sum is limited before object and holder both take it, so the two
// stay together within the disc.
void Drag_Drop_Item::On_Drag(glm::vec2 pos) {
    if (!Object_Held) return;
    const glm::vec2 n = Get_Normalized_Position(pos);
    Pointer_Position.x += n.x;
    Pointer_Position.z -= n.y; // the screen's up is away from the player
    Limit_Pointer();
    Update_Drag_Object_Position();
    Update_Drag_Holder_Position();
}

void Drag_Drop_Item::On_Pointer_Up(glm::vec2) {
    if (!Object_Held) return;
    Drop_Object();
    Hide_Guide();
    Hide_Object_Shadow();
}

glm::vec2 Drag_Drop_Item::Get_Normalized_Position(glm::vec2 pos) const {
    return Input_Control::To_Scene_Units(pos);
}

// Works on x and z alone and passes y through. With radius 2, a pointer at x 3, z 4 is 5 out, so 2
// / 5 = 0.4 brings it to x 1.2, z 1.6. On or inside the circle it is unchanged.
glm::vec3 Drag_Drop_Item::Limit_To_Disc(glm::vec3 pointer, float radius) {
    const glm::vec2 v(pointer.x, pointer.z);
    const float length = glm::length(v);
    if (length > radius) {
        const glm::vec2 limited = v * (radius / length);
        pointer.x = limited.x;
        pointer.z = limited.y;
    }
    return pointer;
}

void Drag_Drop_Item::Limit_Pointer() {
    Pointer_Position = Limit_To_Disc(Pointer_Position, Limit_Pointer_Radius);
}

void Drag_Drop_Item::Update_Drag_Object_Position() {
    if (Engine::Rigid_Body* body = Drag_Object.Get()) body->Get_Node().Set_Local_Position(Pointer_Position);
}

void Drag_Drop_Item::Update_Drag_Holder_Position() {
    if (Frosting::Drag_Drop_Holder* holder = Drag_Drop_Holder.Get()) holder->Set_Position(Pointer_Position);
}

// Release and end

void Drag_Drop_Item::Drop_Object() {
    if (Engine::Rigid_Body* body = Drag_Object.Get())
        body->Is_Kinematic = false; // physics drops it from here
    Enable_Drag_Object_Light_Shadow();
    if (Frosting::Drag_Drop_Holder* holder = Drag_Drop_Holder.Get()) holder->Hide(false);
    // The object has left its waiting pad for good; an empty pad on the rim would only be clutter.
    if (Engine::Scene_Object* start = Start_Position.Get())
        if (Engine::Scene_Object* pad = start->Get_Parent()) pad->Set_Active(false);
    Dropped = true;
    // Complete_Section switches the input off and starts the wait for the end; the pop has its own
    // routine, so the two delays run side by side from the release.
    Complete_Section();
    Start_Routine(Play_Pop_Delay());
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) audio->Play_Haptic_Medium();
}

void Drag_Drop_Item::Complete_Section() {
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Disable_Input();
    Start_Routine(Delay_Show_Final_View());
}

Engine::Routine Drag_Drop_Item::Play_Pop_Delay() {
    co_await Engine::Wait_Seconds{Pop_Delay};
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) audio->Play_Pop();
}

Engine::Routine Drag_Drop_Item::Delay_Show_Final_View() {
    co_await Engine::Wait_Seconds{Final_View_Delay};
    End_Section();
}

void Drag_Drop_Item::End_Section() {
    // The shadow is hidden from the drop on; the camera need not keep drawing it.
    if (Engine::Camera* camera = Guide.Get_Shadow_Camera()) camera->Set_Enabled(false);
    Restore_Object_Layers();
    Level_Section::End_Section();
}

void Drag_Drop_Item::Restore_Object_Layers() {
    // Objects gone in the meantime are skipped, and the list is emptied so that a second call does
    // nothing.
    for (const auto& [object, layer] : Object_Layers)
        if (Engine::Scene_Object* live = object.Get()) live->Set_Layer(layer);
    Object_Layers.clear();
}

void Drag_Drop_Item::Disable_Drag_Object_Light_Shadow() {
    // Acts on the one renderer found by Init_Object, and does nothing if there was none.
    if (Engine::Mesh_Renderer* renderer = Drag_Object_Renderer.Get()) renderer->Set_Cast_Shadows(false);
}

void Drag_Drop_Item::Enable_Drag_Object_Light_Shadow() {
    if (Engine::Mesh_Renderer* renderer = Drag_Object_Renderer.Get()) renderer->Set_Cast_Shadows(true);
}

} // namespace Frosting
