#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>

namespace Engine {

class Render_Target;
class Scene_Object;

enum class e_Projection { Perspective, Orthographic };
enum class e_Camera_Render_Mode { Every_Frame, On_Demand };
enum class e_Camera_Clear { Color_And_Depth, Depth_Only, Nothing };

// Looks along its node's -z axis with +y up (right along +x). Renders into its render target, or into
// the window when it has none (a "main" camera; several draw in Depth order, the first one clears).
// Each frame, off-screen cameras in Every_Frame mode render first (ascending Depth), then the main
// cameras, then the 2D canvas. On_Demand cameras render only through Render_Once().
//
// An off-screen camera whose view shows nothing changed since its last render (its culling layers'
// change versions, the materials drawn there, its own settings and pose, the light, and its target
// not rendered by anyone else since) keeps its target as it is and issues no draw.
class Camera : public Component {
public:
    e_Projection Projection = e_Projection::Perspective;
    float Field_Of_View = 60.0f;           // degrees, vertical (perspective)
    float Orthographic_Half_Height = 5.0f; // scene units from the centre to the top edge (orthographic)
    float Near_Clip = 0.1f;
    float Far_Clip = 1000.0f;
    std::shared_ptr<Render_Target> Target; // null: the window
    Color Clear_Color{0.0f, 0.0f, 0.0f, 0.0f};
    e_Camera_Clear Clear = e_Camera_Clear::Color_And_Depth;
    std::uint32_t Culling_Mask = 0xffffffffu; // bit n: render layer n is drawn
    // A window camera's layers of passing effects (sprites, particles): while nothing else in its view
    // changes, its picture of the other layers is kept and these are drawn over a copy of it, so a burst of
    // confetti over a still cake does not draw the cake again (Renderer_Options::Keep_Window_Picture).
    // Their items are drawn after everything else the camera draws, and unshadowed: give them the
    // highest Sorting_Order, and no meshes.
    std::uint32_t Overlay_Mask = 0;
    e_Camera_Render_Mode Render_Mode = e_Camera_Render_Mode::Every_Frame;
    int Depth = 0;
    bool Shadows = true; // draw the light's shadows (when the scene has a shadowing light)
    // Off-screen cameras that picture sprites lying below one object (a paint layer's drops): the sprites
    // are drawn in that object's own space, so turning the object and the camera together changes
    // nothing, and each render draws only where a sprite was added, changed or removed since the last
    // one (Renderer_Options::Partial_Redraws), the same picture as a whole redraw. Whole redraws when
    // something else is in view (a mesh, particles, a sprite elsewhere or one whose shader reads the
    // light, time or camera place), when the camera does not clear colour and depth, when its view,
    // projection, clear colour or target changed, or when anyone else drew into the target.
    Ref<Scene_Object> Sprite_Frame;
    // Fitting the view to the window's shape. Field_Of_View (and Orthographic_Half_Height) frame the view
    // for a window of Fit_Aspect (width / height; 0: no fitting, the vertical extent is kept whatever the
    // shape). In a narrower window the view widens so that the same width stays in sight; in a wider one
    // it narrows to the larger of Fit_Min_Height of the framed height and what still keeps the framed
    // width in sight. So the subject keeps its place in any shape, and a window of Fit_Aspect sees
    // exactly the framed view.
    float Fit_Aspect = 0.0f;
    float Fit_Min_Height = 1.0f; // 0..1

    static void Declare_Fields(Field_Table<Camera>& table);

    // Renders now, whatever the mode and whether anything changed: the target (or the window's back
    // buffer) holds the new picture when this returns. Nothing without a renderer.
    void Render_Once();

    // Width / height of what it renders into (the target, else the window).
    float Get_Aspect() const;
    glm::mat4 Get_View_Matrix() const;
    glm::mat4 Get_Projection_Matrix(float aspect) const;
    // The share of the framed view's height in sight in a window of this aspect (1 without fitting).
    float Get_Fit_Scale(float aspect) const;
    // The vertical field of view (degrees) drawn in a window of this aspect, after fitting.
    float Get_Fitted_Field_Of_View(float aspect) const;
    glm::mat4 Get_Projection_Matrix() const { return Get_Projection_Matrix(Get_Aspect()); }

    // Renders that actually drew (skipped ones do not count).
    std::uint64_t Get_Render_Count() const { return Render_Count; }

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Renderer;
    friend class Scene_Pass;
    std::uint64_t Render_Count = 0;
    std::uint64_t Last_Key = 0; // what the picture was made from; 0: never rendered
};

} // namespace Engine
