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
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Paint_Layer_Reset.h"
#include "game/paint/Paint_Tool.h"
#include "game/play/Input_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/services/Tazu_Utils.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

namespace Frosting {
namespace {

Plate_Control* Current_Plate() {
    Player_Control* player = Tazu::Player_Control.Get();
    return player ? player->Plate_Control.Get() : nullptr;
}

Game_Screen* Current_Game_Screen() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Game_Screen.Get() : nullptr;
}

// The first reduced level of a read-back (each texel a 2x2 block of the picture), or the picture itself
// when it is a single texel.
const Engine::Image_Level& Reduced_Level(const Engine::Cpu_Image& image) {
    return image.Get_Level(image.Get_Level_Count() > 1 ? 1 : 0);
}

float Channel(const Engine::Image_Level& level, std::size_t texel, int channel) {
    return static_cast<float>(level.Texels[texel * 4 + static_cast<std::size_t>(channel)]) / 255.0f;
}

} // namespace

std::string Paint_Effect::Layer_Color_Property(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("_Layer_") + digits + "_Color";
}

glm::ivec2 Paint_Effect::Texel_Of(glm::vec2 pos, int width, int height) {
    const float c = Canvas_Scene_Size;
    const float column = std::floor((c * 0.5f + pos.x) * (static_cast<float>(width) / c));
    const float row = std::floor((pos.y + c * 0.5f) * (static_cast<float>(height) / c));
    return {static_cast<int>(column), static_cast<int>(row)};
}

Engine::Camera* Paint_Effect::Get_Paint_Camera() const {
    return Paint_Camera.Get();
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

// Start-up and end

void Paint_Effect::Start_Section() {
    Set_Plate_Material();
    Set_Paint_Camera();
    // Mend: the layers are shared assets and keep their pictures between levels. The level's first
    // painting step is the first moment its plate shows them, so it hides what earlier levels left.
    if (Settings* settings = Tazu::Settings.Get())
        if (Paint_Camera && Paint_Layer_Reset::Is_First_Painting_Step(*this))
            Paint_Layer_Reset::Reset(*settings, *Paint_Camera);
    Setup_Paint_Layers();
    Create_Paint_Tool();
    if (Guided_Painting) {
        Setup_Guide_Textures();
        Show_Guide();
    }
    Clear_Brush_Group();
    Show_Paint_Tool();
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
    plate->Set_Plate_Material(Colorful ? settings->Plate_Paint_Colorful : settings->Plate_Paint_Regular);
}

void Paint_Effect::Set_Paint_Camera() {
    const Settings* settings = Tazu::Settings.Get();
    if (!settings || !settings->Paint_Camera_Template) return;
    Engine::Scene_Object* made = settings->Paint_Camera_Template->Instantiate(Get_Object());
    Engine::Camera* camera = made ? made->Get_Component_In_Children<Engine::Camera>(true) : nullptr;
    if (!camera) return;
    Paint_Camera = camera;
    camera->Orthographic_Half_Height = Canvas_Scene_Size * 0.5f;
}

// Paint layers

void Paint_Effect::Setup_Paint_Layers() {
    const Player_Control* player = Tazu::Player_Control.Get();
    const Settings* settings = Tazu::Settings.Get();
    if (!player || !settings) return;
    std::size_t n = 0;
    for (const auto& entry : player->Get_Level_Sections()) {
        if (n >= settings->Paint_Layers.size()) {
            Engine::Log_Error(Get_Object().Name + Layer_Index_Error);
            return;
        }
        auto* painting = dynamic_cast<Paint_Effect*>(entry.Get());
        if (!painting) continue;
        if (painting == this) {
            Set_Paint_Layer_Index(static_cast<int>(n));
            break;
        }
        ++n;
    }
    // Both plate materials take the colour, not only the current one: a later step of the level that puts
    // the other on the plate (a colourful step after a regular one, or the reverse) would otherwise hide
    // this step's paint.
    const std::string property = Layer_Color_Property(Paint_Layer_Index);
    const std::shared_ptr<Engine::Material> current = Plate_Paint_Material();
    if (current && current != settings->Plate_Paint_Regular && current != settings->Plate_Paint_Colorful)
        current->Set_Color(property, Layer_Color);
    for (const auto& material : {settings->Plate_Paint_Regular, settings->Plate_Paint_Colorful})
        if (material) material->Set_Color(property, Layer_Color);
}

void Paint_Effect::Set_Paint_Layer_Index(int index) {
    const Settings* settings = Tazu::Settings.Get();
    // Beyond the last render layer there is no layer to draw on, however many targets Settings lists.
    if (!settings || index < 0 || static_cast<std::size_t>(index) >= settings->Paint_Layers.size() ||
        index + First_Paint_Render_Layer >= Engine::Layer_Count) {
        Engine::Log_Error(Get_Object().Name + Layer_Index_Error);
        return;
    }
    Paint_Layer_Index = index;
    Paint_Texture = settings->Paint_Layers[static_cast<std::size_t>(index)];
    const int layer = index + First_Paint_Render_Layer;
    if (Engine::Camera* camera = Paint_Camera.Get()) camera->Target = Paint_Texture;
    Get_Object().Set_Layer(layer);
    if (Engine::Camera* camera = Paint_Camera.Get()) camera->Culling_Mask = 1u << layer;
    if (Engine::Scene_Object* group = Brush_Group.Get()) {
        group->Set_Layer(layer);
        for (const auto& child : group->Get_Children())
            child->Set_Layer(layer);
    }
}

// Tool and cursor

void Paint_Effect::Create_Paint_Tool() {
    if (Paint_Tool_Template)
        if (Engine::Scene_Object* made = Paint_Tool_Template->Instantiate(Get_Object())) {
            made->Set_Active(false);
            Paint_Tool = made->Get_Component_In_Children<Frosting::Paint_Tool>(true);
        }
    if (Paint_Cursor_Template)
        if (Engine::Scene_Object* made = Paint_Cursor_Template->Instantiate(Get_Object())) {
            made->Set_Active(false);
            Paint_Cursor = made->Get_Component_In_Children<Frosting::Paint_Cursor>(true);
        }
}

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
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Set_Color(Layer_Color);
}

void Paint_Effect::Hide_Paint_Tool() {
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Get_Object().Set_Active(false);
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) cursor->Get_Object().Set_Active(false);
}

// Guide

void Paint_Effect::Setup_Guide_Textures() {
    const Settings* settings = Tazu::Settings.Get();
    Engine::Camera* camera = Paint_Camera.Get();
    if (!settings || !settings->Guide_Layer || !camera) return;
    Guide_Texture = settings->Guide_Layer;
    // "Again": the target it had, which is the paint layer unless the step has none.
    std::shared_ptr<Engine::Render_Target> own_target = camera->Target;
    camera->Target = Guide_Texture;
    camera->Render_Once(); // the step's object and the brush group's authored children: the guide shape
    camera->Target = std::move(own_target);
    Guide_Texture2D = Read_Pixels_From_Render_Texture(*Guide_Texture);
}

void Paint_Effect::Show_Guide() {
    if (auto material = Plate_Paint_Material()) material->Set_Int("_Guide_Active", 1);
}

void Paint_Effect::Hide_Guide() {
    if (auto material = Plate_Paint_Material()) material->Set_Int("_Guide_Active", 0);
}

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
    Prev_Pointer_Position = Pointer_Position;
    Pointer_Position = pos;
    Limit_Pointer();
    Prev_Corrected_Pointer_Position = Corrected_Pointer_Position;
    Corrected_Pointer_Position = Get_Corrected_Position(Pointer_Position);
    const glm::vec3 at(Pointer_Position, 0.0f);
    if (Frosting::Paint_Cursor* cursor = Paint_Cursor.Get()) cursor->Get_Node().Set_Local_Position(at);
    if (Frosting::Paint_Tool* tool = Paint_Tool.Get()) tool->Get_Node().Set_Local_Position(at);
}

void Paint_Effect::Limit_Pointer() {
    const float length = glm::length(Pointer_Position);
    if (length > Limit_Pointer_Radius) Pointer_Position *= Limit_Pointer_Radius / length;
}

glm::vec2 Paint_Effect::Get_Corrected_Position(glm::vec2 pos) const {
    const Plate_Control* plate = Current_Plate();
    return Tazu_Utils::Rotate(pos, plate ? plate->Get_Plate_Angle() : 0.0f);
}

// Cursor state

bool Paint_Effect::Is_Pointer_On_Guide() const {
    if (!Guided_Painting) return true;
    if (Guide_Texture2D.Is_Empty()) return false;
    const int width = Guide_Texture2D.Get_Width(), height = Guide_Texture2D.Get_Height();
    const glm::ivec2 texel = Texel_Of(Corrected_Pointer_Position, width, height);
    if (texel.x < 0 || texel.y < 0 || texel.x >= width || texel.y >= height) return false;
    return Is_Guide_Red(Guide_Texture2D.Get_Color(texel.x, texel.y).r);
}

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

Engine::Cpu_Image Paint_Effect::Read_Pixels_From_Render_Texture(const Engine::Render_Target& ren_tex) const {
    // The renderer's read-back keeps no current read target, so there is nothing to remember and
    // restore; it blocks until the target is finished and builds the reduced levels (2x2 box filter).
    Engine::Renderer* renderer = Get_Runtime().Find_Service<Engine::Renderer>();
    if (!renderer) return Engine::Cpu_Image();
    return renderer->Read_Back(ren_tex);
}

bool Paint_Effect::Is_Paint_Completed() {
    float ratio = 0.0f;
    if (Paint_Texture) {
        const Engine::Cpu_Image paint = Read_Pixels_From_Render_Texture(*Paint_Texture);
        if (!paint.Is_Empty()) {
            const Engine::Image_Level& p = Reduced_Level(paint);
            const std::size_t count = static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height);
            float sum = 0.0f;
            if (Guided_Painting) {
                float total = 0.0f;
                if (!Guide_Texture2D.Is_Empty()) {
                    const Engine::Image_Level& g = Reduced_Level(Guide_Texture2D);
                    const std::size_t guide_count =
                        static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height);
                    for (std::size_t i = 0; i < guide_count; ++i) {
                        const float guide = Channel(g, i, 3);
                        total += guide;
                        if (guide > 0.15f && i < count) sum += Channel(p, i, 3);
                    }
                }
                ratio = sum / total; // a guide with no alpha at all leaves this undefined: no completion
            } else {
                const int channel = Colorful ? 3 : 0;
                for (std::size_t i = 0; i < count; ++i)
                    sum += Channel(p, i, channel);
                ratio = sum / (static_cast<float>(count) * 0.75f);
            }
        }
    }
    Current_Complete_Ratio = ratio;
    Update_Progress_Bar(ratio / Completed_Ratio);
    return ratio > Completed_Ratio;
}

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
    Engine::Camera* camera = Paint_Camera.Get();
    if (!camera) return;
    const glm::vec3 euler = camera->Get_Node().Get_Local_Euler();
    camera->Get_Node().Set_Local_Euler({euler.x, euler.y, rot});
}

void Paint_Effect::Rotate_Brush_Group(float rot) {
    Engine::Scene_Object* group = Brush_Group.Get();
    if (!group) return;
    const glm::vec3 euler = group->Get_Node().Get_Local_Euler();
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
