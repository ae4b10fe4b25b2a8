/*
 * Turns a camera's fields and its node's pose into view and projection matrices, and keeps the
 * camera registered with the renderer while it is enabled. The aspect ratio gives a fit scale,
 * which resizes the framed height for both kinds of projection. The renderer is looked up at each
 * use and may be absent, but it must exist when a camera is enabled, as that is the only point
 * here where the camera is added to it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace Engine {

void Camera::Declare_Fields(Field_Table<Camera>& table) {
    table.Add_Enum(
        "Projection", &Camera::Projection,
        {{"Perspective", e_Projection::Perspective}, {"Orthographic", e_Projection::Orthographic}});
    table.Add("Field_Of_View", &Camera::Field_Of_View);
    table.Add("Orthographic_Half_Height", &Camera::Orthographic_Half_Height);
    table.Add("Near_Clip", &Camera::Near_Clip);
    table.Add("Far_Clip", &Camera::Far_Clip);
    table.Add("Target", &Camera::Target);
    table.Add("Clear_Color", &Camera::Clear_Color);
    table.Add_Enum("Clear", &Camera::Clear,
                   {{"Color_And_Depth", e_Camera_Clear::Color_And_Depth},
                    {"Depth_Only", e_Camera_Clear::Depth_Only},
                    {"Nothing", e_Camera_Clear::Nothing}});
    table.Add("Culling_Mask", &Camera::Culling_Mask);
    table.Add("Overlay_Mask", &Camera::Overlay_Mask);
    table.Add_Enum(
        "Render_Mode", &Camera::Render_Mode,
        {{"Every_Frame", e_Camera_Render_Mode::Every_Frame}, {"On_Demand", e_Camera_Render_Mode::On_Demand}});
    table.Add("Depth", &Camera::Depth);
    table.Add("Shadows", &Camera::Shadows);
    table.Add_In_Range("Fit_Aspect", &Camera::Fit_Aspect, 0.0f, 10.0f);
    table.Add_In_Range("Fit_Min_Height", &Camera::Fit_Min_Height, 0.05f, 1.0f);
}

void Camera::Render_Once() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Render_Camera(*this);
}

float Camera::Get_Aspect() const {
    if (Target) return static_cast<float>(Target->Get_Width()) / static_cast<float>(Target->Get_Height());
    if (const Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) {
        const glm::ivec2 size = renderer->Get_Window_Size();
        // A window with a zero side falls through to the portrait ratio below, 0.5625, instead of
        // dividing by zero.
        if (size.x > 0 && size.y > 0) return static_cast<float>(size.x) / static_cast<float>(size.y);
    }
    return 540.0f / 960.0f;
}

glm::mat4 Camera::Get_View_Matrix() const {
    // The inverse of the node's world pose without its scale: a scaled camera sees the same.
    const Node& node = Get_Node();
    // Rotation applies first, then translation; inverted, a camera at (0, 0, 5) without rotation
    // sees the world origin at (0, 0, -5), straight ahead.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), node.Get_World_Position()) *
                           glm::mat4_cast(node.Get_World_Rotation());
    return glm::inverse(pose);
}

float Camera::Get_Fit_Scale(float aspect) const {
    // Written as negated comparisons so that NaN also means no fitting.
    if (!(Fit_Aspect > 0.0f) || !(aspect > 0.0f)) return 1.0f;
    const float keep_width = Fit_Aspect / aspect; // > 1 in a narrower window
    // With Fit_Aspect 0.5, an aspect of 0.25 gives 2: twice the height, the same width. An aspect
    // of 1 with Fit_Min_Height 0.8 gives max(0.8, 0.5) = 0.8.
    return aspect < Fit_Aspect ? keep_width : std::max(std::clamp(Fit_Min_Height, 0.0f, 1.0f), keep_width);
}

float Camera::Get_Fitted_Field_Of_View(float aspect) const {
    // The height in sight grows with the tangent, not the angle, so the scale goes there: 90
    // degrees at scale 0.5 becomes about 53, not 45.
    const float half = std::tan(glm::radians(Field_Of_View) * 0.5f) * Get_Fit_Scale(aspect);
    return glm::degrees(2.0f * std::atan(half));
}

glm::mat4 Camera::Get_Projection_Matrix(float aspect) const {
    if (Projection == e_Projection::Orthographic) {
        const float h = Orthographic_Half_Height * Get_Fit_Scale(aspect);
        return glm::ortho(-h * aspect, h * aspect, -h, h, Near_Clip, Far_Clip);
    }
    return glm::perspective(glm::radians(Get_Fitted_Field_Of_View(aspect)), aspect, Near_Clip, Far_Clip);
}

void Camera::On_Enable() {
    // Back to the never-rendered value, so a key from before the camera was disabled cannot pass
    // for its current state.
    Last_Key = 0;
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Add(*this);
}

void Camera::On_Disable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Remove(*this);
}

} // namespace Engine
