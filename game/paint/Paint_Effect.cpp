/*
 * Runs what painting steps share: start-up, pointer, guide test and coverage. Start-up finds the
 * step's render target by its rank among the level's painting steps, captures the guide, and only
 * then empties the brush group the guide is drawn from. When the pointer moves, its canvas
 * position places tool and cursor, while its plate position is tested against the guide.
 * Is_Paint_Completed reads the layer back, turns it into a ratio and feeds the progress bar.
 * Player, settings and UI are looked up through Tazu at each use, and a missing one skips the work
 * or yields a default.
 */
#include "game/paint/Paint_Effect.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/paint/Paint_Content_Check.h"
#include "game/paint/Paint_Coverage.h"
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Paint_Layer_Reset.h"
#include "game/paint/Paint_Tool.h"
#include "game/play/Input_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

namespace Frosting {
namespace {

// Null when there is no player or the player has no plate, so callers must test the result.
Plate_Control* Current_Plate() {
    Player_Control* player = Tazu::Player_Control.Get();
    return player ? player->Plate_Control.Get() : nullptr;
}

// Without a plate the angle is 0, which leaves plate and canvas coordinates the same.
float Plate_Angle() {
    const Plate_Control* plate = Current_Plate();
    return plate ? plate->Get_Plate_Angle() : 0.0f;
}

Game_Screen* Current_Game_Screen() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Game_Screen.Get() : nullptr;
}

} // namespace

Engine::Camera* Paint_Effect::Get_Paint_Camera() const {
    return Layer.Get_Camera();
}

Frosting::Paint_Tool* Paint_Effect::Get_Paint_Tool() const {
    return Paint_Tool.Get();
}

Frosting::Paint_Cursor* Paint_Effect::Get_Paint_Cursor() const {
    return Paint_Cursor.Get();
}

std::shared_ptr<Engine::Material> Paint_Effect::Plate_Paint_Material() const {
    const Settings* settings = Tazu::Settings.Get();
    return settings ? settings->Plate_Paint_Material() : nullptr;
}

// Content

void Paint_Effect::Check_Content(Level_Check& check) const {
    Level_Section::Check_Content(check);
    if (!Brush_Template) check.Add("Brush_Template", "a painting step needs a drop template: none is set");
    if (!Brush_Group.Get())
        check.Add("Brush_Group", "a painting step needs a group for its drops: none is set");
    // The rank counts from 0 and serves as the layer index, while the message counts from 1: rank
    // 2 is reported as painting step 3 and draws on render layer First_Paint_Render_Layer + 2.
    const std::size_t rank = Paint_Content_Check::Painting_Rank(*this, check.Steps);
    const int render_layer = First_Paint_Render_Layer + static_cast<int>(rank);
    if (const Settings* settings = check.Settings;
        settings && !Paint_Layer::Is_Usable_Index(static_cast<int>(rank), settings->Paint_Layers.size()))
        check.Add({}, "painting step " + std::to_string(rank + 1) + " of the level has no paint layer: " +
                          (render_layer > 31 ? "render layers end at 31"
                                             : "Settings \"Paint_Layers\" in the main scene lists " +
                                                   std::to_string(settings->Paint_Layers.size())));
    // An unset group is already reported above, so the guide is tested only when there is a group
    // to look under.
    if (const Engine::Scene_Object* group = Brush_Group.Get();
        Guided_Painting && group && !Paint_Content_Check::Guide_Draws(*group, render_layer))
        check.Add("Brush_Group", "Guided_Painting is on but the guide under this group draws nothing (no "
                                 "active child with a visible sprite or mesh): its coverage has no measure "
                                 "and the step never completes");
}

// Start-up and end

void Paint_Effect::Start_Section() {
    // The order matters: the camera must exist before the layer reset and the guide capture, which
    // both use it.
    Set_Plate_Material();
    Set_Paint_Camera();
    // Mend: the layers are shared assets and keep their pictures between levels. The level's first
    // painting step is the first moment its plate shows them, so it hides what earlier levels left.
    Settings* settings = Tazu::Settings.Get();
    if (Engine::Camera* camera = Layer.Get_Camera())
        if (settings && Paint_Layer_Reset::Is_First_Painting_Step(*this))
            Paint_Layer_Reset::Reset(*settings, *camera);
    // Binds Paint_Texture, which Create_Paint_Tool tests before it sets the layer's look; the
    // other way round, the tool's look would be skipped.
    Setup_Paint_Layers();
    Create_Paint_Tool();
    if (Guided_Painting) {
        // Must come before Clear_Brush_Group: the guide shapes are the group's children, and
        // clearing hides and destroys them.
        Setup_Guide_Textures();
        Show_Guide();
    }
    Clear_Brush_Group();
    Show_Paint_Tool();
    // Asks the guide about the pointer and sets the cursor's look, so it needs both the captured
    // guide and the cursor made above.
    Update_Cursor_State();
    Show_Progress_Bar();
    Show_Tutorial();
}

void Paint_Effect::End_Section() {
    Hide_Progress_Bar();
    Destroy_Paint_Tool();
    Level_Section::End_Section();
}

void Paint_Effect::Set_Plate_Material() {
    Plate_Control* plate = Current_Plate();
    const Settings* settings = Tazu::Settings.Get();
    if (!plate || !settings) return;
    // Only Colorful picks between the two materials. When plate or settings are missing, the plate
    // keeps the material it has.
    plate->Set_Plate_Material(Colorful ? settings->Plate_Paint_Colorful : settings->Plate_Paint_Regular);
}

void Paint_Effect::Set_Paint_Camera() {
    if (const Settings* settings = Tazu::Settings.Get()) Layer.Make_Camera(*settings, Get_Object());
}

// Paint layers

void Paint_Effect::Setup_Paint_Layers() {
    const Player_Control* player = Tazu::Player_Control.Get();
    const Settings* settings = Tazu::Settings.Get();
    if (!player || !settings) return;
    // Counts the painting steps that come before this one. For sections {other, painting A,
    // painting B}, B skips the first, passes A with n = 1, and binds layer 1.
    std::size_t n = 0;
    for (const auto& entry : player->Get_Level_Sections()) {
        // Reaching this step returns from the loop, so here it is still to come and n layers are
        // taken. With 2 layers, a third painting step stops at n = 2 with the error and keeps no
        // Paint_Texture.
        if (n >= settings->Paint_Layers.size()) {
            Engine::Log_Error(Get_Object().Name + Layer_Index_Error);
            return;
        }
        auto* painting = dynamic_cast<Paint_Effect*>(entry.Get());
        if (!painting) continue;
        if (painting == this) {
            // A step left without a layer sets no colour: the one it would set belongs to another step.
            // Its look starts as piped icing (a step without a tool keeps that) until the tool says.
            if (Bind_Paint_Layer(static_cast<int>(n))) {
                const std::shared_ptr<Engine::Material> material = Plate_Paint_Material();
                Layer.Set_Layer_Color(*settings, material, Layer_Color);
                Layer.Set_Layer_Drop_Colors(*settings, material, Colorful);
                Layer.Set_Layer_Look(*settings, material, 0.0f);
            }
            return;
        }
        ++n;
    }
}

// Changes the binding alone, without the colours and look that Setup_Paint_Layers also sets. A
// refused index shows only in the log.
void Paint_Effect::Set_Paint_Layer_Index(int index) {
    Bind_Paint_Layer(index);
}

// A refused index returns before anything is assigned, so an earlier binding stays as it was.
bool Paint_Effect::Bind_Paint_Layer(int index) {
    const Settings* settings = Tazu::Settings.Get();
    // Beyond the last render layer there is no layer to draw on, however many targets Settings lists.
    if (!settings || !Paint_Layer::Is_Usable_Index(index, settings->Paint_Layers.size())) {
        Engine::Log_Error(Get_Object().Name + Layer_Index_Error);
        return false;
    }
    // Paint_Texture doubles as the sign that the step has a layer: while it is null,
    // Create_Paint_Tool sets no look and Is_Paint_Completed measures 0.
    Paint_Texture = settings->Paint_Layers[static_cast<std::size_t>(index)];
    Layer.Bind(index, Paint_Texture, Get_Object(), Brush_Group.Get());
    return true;
}

// Tool and cursor

void Paint_Effect::Create_Paint_Tool() {
    if (Paint_Tool_Template)
        if (Engine::Scene_Object* made = Paint_Tool_Template->Instantiate(Get_Object())) {
            // Switched off at once, so the tool does not appear before Show_Paint_Tool has placed
            // it at the pointer.
            made->Set_Active(false);
            Paint_Tool = made->Get_Component_In_Children<Frosting::Paint_Tool>(true);
            // The layer is drawn the way the tool's paint looks; its texels do not depend on it. A step
            // without a layer has no look to set: the index it holds names another step's layer.
            const Settings* settings = Tazu::Settings.Get();
            if (Paint_Tool && settings && Paint_Texture)
                Layer.Set_Layer_Look(*settings, Plate_Paint_Material(),
                                     static_cast<float>(Paint_Tool->Get_Paint_Look()));
        }
    if (Paint_Cursor_Template)
        if (Engine::Scene_Object* made = Paint_Cursor_Template->Instantiate(Get_Object())) {
            made->Set_Active(false);
            Paint_Cursor = made->Get_Component_In_Children<Frosting::Paint_Cursor>(true);
        }
}

// The tool ends through its own Destroy_Tool, whereas the cursor's object is destroyed directly.
// Either may be absent, since both templates are optional.
void Paint_Effect::Destroy_Paint_Tool() {
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Destroy_Tool();
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) cursor->Get_Object().Destroy();
}

void Paint_Effect::Show_Paint_Tool() {
    const glm::vec3 at(Pointer_Position, 0.0f);
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) {
        tool->Get_Object().Set_Active(true);
        tool->Get_Node().Set_Local_Position(at);
    }
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) {
        cursor->Get_Object().Set_Active(true);
        cursor->Get_Node().Set_Local_Position(at);
    }
    // Resets the tool to the step's own colour at each showing; Set_Tool_Shown relies on running
    // after this to put another colour in its place.
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Set_Color(Layer_Color);
}

void Paint_Effect::Set_Tool_Shown(bool shown, Engine::Color color) {
    if (!shown) {
        Hide_Paint_Tool();
        return;
    }
    Show_Paint_Tool();
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Set_Color(color);
}

// Only deactivates the objects; the references stay, so Show_Paint_Tool can bring the same tool
// and cursor back.
void Paint_Effect::Hide_Paint_Tool() {
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Get_Object().Set_Active(false);
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) cursor->Get_Object().Set_Active(false);
}

// Guide

void Paint_Effect::Setup_Guide_Textures() {
    const Settings* settings = Tazu::Settings.Get();
    Engine::Camera* camera = Layer.Get_Camera();
    if (!settings || !settings->Guide_Layer || !camera) return;
    Guide.Capture(*camera, settings->Guide_Layer, Get_Runtime().Find_Service<Engine::Renderer>());
}

// Showing the guide is a switch on the plate's paint material. Turning it off leaves the captured
// picture alone, so the guide can be hidden without losing what is measured against.
void Paint_Effect::Show_Guide() {
    if (auto material = Plate_Paint_Material()) Paint_Guide::Set_Shown(*material, true);
}

void Paint_Effect::Hide_Guide() {
    if (auto material = Plate_Paint_Material()) Paint_Guide::Set_Shown(*material, false);
}

// Clearing Guided_Painting changes the rules as well as the picture: Is_Pointer_On_Guide then
// accepts every position, and Is_Paint_Completed moves to the unguided measure. Later presses
// repeat this with no further change.
void Paint_Effect::Disable_Guide_If_Needed() {
    if (!Hide_Guide_On_Paint) return;
    Guided_Painting = false;
    Hide_Guide();
}

void Paint_Effect::Clear_Brush_Group() {
    Engine::Scene_Object* group = Brush_Group.Get();
    if (!group) return;
    for (const auto& child : group->Get_Children()) {
        child->Destroy();
        // Destruction lands after this frame's render; hidden now, the guide shape never reaches the
        // paint layer. It still counts as a child until the frame ends.
        child->Set_Active(false);
    }
}

// Pointer

glm::vec2 Paint_Effect::Get_Normalized_Position(glm::vec2 pos) const {
    return Input_Control::To_Scene_Units(pos);
}

void Paint_Effect::Update_Pointer_Position(glm::vec2 pos) {
    Move_Pointer(pos, Plate_Angle());
    // Tool and cursor take the canvas position, not the plate-corrected one, so they stay under
    // the finger's movement however far the plate has turned.
    const glm::vec3 at(Pointer_Position, 0.0f);
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) cursor->Get_Node().Set_Local_Position(at);
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Get_Node().Set_Local_Position(at);
}

glm::vec2 Paint_Effect::Get_Corrected_Position(glm::vec2 pos) const {
    return To_Plate(pos, Plate_Angle());
}

// Cursor state

bool Paint_Effect::Is_Pointer_On_Guide() const {
    // The test uses the plate position, so the same canvas point can be on the guide at one plate
    // angle and off it at another. Without guidance the guide picture is not consulted.
    return !Guided_Painting || Guide.Allows_Paint_At(Corrected_Pointer_Position);
}

// Cursor_State is set even when the step has no cursor object, so whether paint is allowed does
// not depend on the mark being there.
void Paint_Effect::Update_Cursor_State() {
    Frosting::Paint_Cursor* cursor = Paint_Cursor.Get();
    if (Is_Pointer_On_Guide()) {
        if (cursor) cursor->Set_Default_Cursor();
        Cursor_State = true;
    } else {
        if (cursor) cursor->Set_Error_Cursor();
        Cursor_State = false;
    }
}

// Coverage

Engine::Channel_Image Paint_Effect::Read_Pixels_From_Render_Texture(const Engine::Render_Target& ren_tex,
                                                                    int channel) const {
    // The renderer's read-back keeps no current read target, so there is nothing to remember and
    // restore. The measure sums one channel of the first reduced level only, so that alone is read: built
    // and packed on the GPU right after the layer's last render and copied without a stall; every read of
    // one picture shares it. Its bytes are those of the full picture's level.
    Engine::Renderer* renderer = Get_Runtime().Find_Service<Engine::Renderer>();
    // An empty picture stands for no reading. Is_Paint_Completed does not reuse a stored ratio for
    // it.
    if (!renderer) return Engine::Channel_Image();
    return renderer->Read_Back_Channel(ren_tex, 1, channel);
}

// Without a layer the ratio stays 0, and a guide with no alpha gives NaN, which fails the last
// comparison. Unguided example: red summing to 0.6 of the texel count gives 0.6 / 0.75 = 0.8,
// above a goal of 0.7, so the step is complete.
bool Paint_Effect::Is_Paint_Completed() {
    float ratio = 0.0f;
    if (Paint_Texture) {
        Engine::Channel_Image paint = Read_Pixels_From_Render_Texture(
            *Paint_Texture, Paint_Coverage::Measured_Channel(Guided_Painting, Colorful));
        const Engine::Cpu_Image& guide = Guide.Get_Image();
        // The stored ratio holds only for the same paint texels measured the same way. Both flags
        // are compared because they choose channel and formula, and Guided_Painting can change
        // during the step; the guide matters only while guided.
        if (!paint.Is_Empty() && paint.Shares_Texels(Last_Measured.Paint) &&
            Last_Measured.Guided == Guided_Painting && Last_Measured.Colorful == Colorful &&
            (!Guided_Painting || guide.Shares_Texels(Last_Measured.Guide))) {
            ratio = Last_Measured.Ratio;
        } else {
            // The guide's sums last as long as its picture.
            if (Guided_Painting && !guide.Shares_Texels(Guide_Sums.Guide))
                Guide_Sums = Paint_Coverage::Sum_Guide(guide);
            ratio =
                Guided_Painting ? Paint_Coverage::Guided(paint, Guide_Sums) : Paint_Coverage::Unguided(paint);
            // Stored after the ratio is computed, because the move empties the local picture;
            // paint must not be read below this line.
            Last_Measured = {std::move(paint), guide, Guided_Painting, Colorful, ratio};
        }
    }
    Current_Complete_Ratio = ratio;
    // The bar shows the share of the goal, not of the cake: with a goal of 0.7, a ratio of 0.35
    // gives 0.5. The value can pass 1, as 0.84 gives 1.2.
    Update_Progress_Bar(ratio / Completed_Ratio);
    return ratio > Completed_Ratio;
}

// Like the two methods below, finds the bar through the current game screen and does nothing when
// a link is missing, so a step can run without a HUD.
void Paint_Effect::Show_Progress_Bar() {
    if (Game_Screen* screen = Current_Game_Screen())
        if (Progress_Bar* bar = screen->Progress_Bar.Get()) bar->Show();
}

void Paint_Effect::Hide_Progress_Bar() {
    if (Game_Screen* screen = Current_Game_Screen())
        if (Progress_Bar* bar = screen->Progress_Bar.Get()) bar->Hide();
}

void Paint_Effect::Update_Progress_Bar(float ratio) {
    if (Game_Screen* screen = Current_Game_Screen())
        if (Progress_Bar* bar = screen->Progress_Bar.Get()) bar->Set_Progress(ratio);
}

// Turning

void Paint_Effect::Rotate_Paint_Camera(float rot) {
    Layer.Turn_Camera(rot);
}

void Paint_Effect::Rotate_Brush_Group(float rot) {
    Engine::Scene_Object* group = Brush_Group.Get();
    if (!group) return;
    const glm::vec3 euler = group->Get_Node().Get_Local_Euler();
    // Sets the turn about z outright instead of adding to it, so repeating a call with the same
    // value changes nothing. The tilt about x and y is kept.
    group->Get_Node().Set_Local_Euler({euler.x, euler.y, rot});
}

// Press and hint

void Paint_Effect::On_Pointer_Down(glm::vec2) {
    Disable_Guide_If_Needed();
    Hide_Tutorial();
}

void Paint_Effect::Show_Tutorial() {
    if (UI_Control* ui = Tazu::UI_Control.Get())
        if (Tutorial_Elements* hints = ui->Tutorial_Elements.Get()) hints->Show_Swipe_Freely();
}

void Paint_Effect::Hide_Tutorial() {
    if (UI_Control* ui = Tazu::UI_Control.Get())
        if (Tutorial_Elements* hints = ui->Tutorial_Elements.Get()) hints->Hide_Swipe_Freely();
}

} // namespace Frosting
