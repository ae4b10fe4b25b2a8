#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Field_Table.h"
#include "engine/render/Channel_Image.h"
#include "engine/render/Cpu_Image.h"
#include "game/paint/Paint_Coverage.h"
#include "game/paint/Paint_Guide.h"
#include "game/paint/Paint_Layer.h"
#include "game/paint/Paint_Pointer.h"
#include "game/play/Level_Section.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class Material;
class Render_Target;
} // namespace Engine

namespace Frosting {

class Paint_Tool;
class Paint_Cursor;
class Drop_Stroke;

// The base of the painting steps. It owns what they share and composes it from small pieces: the step's
// paint layer and paint camera (Paint_Layer), the guide (Paint_Guide), the relative pointer
// (Paint_Pointer, a base so the steps keep its positions' names), and the coverage measure
// (Paint_Coverage) behind the HUD's progress bar; itself it keeps the plate's paint material, the
// pouring tool and cursor, the cursor state and the free-swipe hint, and the operations the steps call.
// The derived steps decide where and when drops are laid (Drop_Stroke).
//
// Coordinates: the canvas is the x-y plane of the step's node, origin at its centre, x and y following
// the finger right and up on the screen; the paint camera sees the canvas square of the brush group's
// x-y plane (Paint_Layer). Plate coordinates are canvas coordinates turned counter-clockwise by the
// plate's angle, so plate angles are expected to grow clockwise seen from above: levels hang the plate
// under a node mirrored in z.
class Paint_Effect : public Level_Section, protected Paint_Pointer {
public:
    static constexpr int First_Paint_Render_Layer = Paint_Layer::First_Paint_Render_Layer;
    static constexpr const char* Layer_Index_Error = ": Set_Paint_Layer(): Layer index invalid!";

    Engine::Color Layer_Color{1.0f}; // this step's paint on the plate; also the tool's colour
    bool Colorful = false;           // drops carry their own colours (Brush_Color)
    Engine::Gradient Brush_Color;    // drop colours along the step's progress
    std::shared_ptr<Engine::Template> Brush_Template; // one drop
    Engine::Ref<Engine::Scene_Object> Brush_Group; // the drops live here; its authored children are the guide
    std::shared_ptr<Engine::Template> Paint_Tool_Template;
    std::shared_ptr<Engine::Template> Paint_Cursor_Template;
    float Delay_Before_Paint = 0.25f; // seconds from the decision to paint to the first drop
    bool Guided_Painting = true;      // paint only on the guide, coverage measured against it
    bool Hide_Guide_On_Paint = false; // the first press turns guidance off and hides the guide
    float Completed_Ratio = 0.7f;     // coverage that completes the step (strictly exceeded)

    // The fields every painting step offers to content, for the derived classes' Declare_Fields.
    template <class T> static void Declare_Paint_Effect_Fields(Engine::Field_Table<T>& table);

    void On_Pointer_Down(glm::vec2 pos) override;

    // The derived step's final effect.
    virtual void Apply_Effect() = 0;

    // A painting step lays drops from Brush_Template under Brush_Group, draws on the paint layer of its
    // rank among the level's painting steps, and, when guided, measures against a guide that draws.
    void Check_Content(Level_Check& check) const override;

    // What the step shows, read by tests and by the autoplay bot (which looks at the cake as a player
    // would).
    glm::vec2 Get_Pointer_Position() const { return Pointer_Position; }
    glm::vec2 Get_Corrected_Pointer_Position() const { return Corrected_Pointer_Position; }
    bool Get_Cursor_State() const { return Cursor_State; }
    float Get_Current_Complete_Ratio() const { return Current_Complete_Ratio; }
    int Get_Paint_Layer_Index() const { return Layer.Get_Index(); }
    const std::shared_ptr<Engine::Render_Target>& Get_Paint_Texture() const { return Paint_Texture; }
    const Engine::Cpu_Image& Get_Guide_Image() const { return Guide.Get_Image(); }
    Engine::Camera* Get_Paint_Camera() const;
    Frosting::Paint_Tool* Get_Paint_Tool() const;
    Frosting::Paint_Cursor* Get_Paint_Cursor() const;
    // Shows or hides the step's tool and cursor at the pointer (free play, where the player changes
    // tools); the tool takes colour.
    void Set_Tool_Shown(bool shown, Engine::Color color);

    // Plate coordinates of a canvas position at the plate's current angle.
    glm::vec2 Get_Corrected_Position(glm::vec2 pos) const;

    // The pieces' rules, under the names the steps, the bot and the tests use.
    static bool Is_Guide_Red(float red) { return Paint_Guide::Is_Guide_Red(red); }
    static glm::ivec2 Texel_Of(glm::vec2 pos, int width, int height) {
        return Paint_Layer::Texel_Of(pos, width, height);
    }
    static std::string Layer_Color_Property(int index) { return Paint_Layer::Layer_Color_Property(index); }

protected:
    friend class Drop_Stroke;
    using Level_Section::Start_Section;

    static constexpr float Canvas_Scene_Size = Paint_Layer::Canvas_Scene_Size;

    // The pointer's positions (canvas and plate, now and before the latest move) come from Paint_Pointer.
    std::shared_ptr<Engine::Render_Target> Paint_Texture; // this step's paint layer
    Engine::Ref<Frosting::Paint_Tool> Paint_Tool;
    Engine::Ref<Frosting::Paint_Cursor> Paint_Cursor;
    bool Cursor_State = false;           // the pointer may paint
    float Current_Complete_Ratio = 0.0f; // the latest measurement

    // Plate material, paint camera, paint layer, tool and cursor, guide, an empty brush group, the tool
    // shown at the pointer, the cursor's look, the progress bar and the free-swipe hint, in that order.
    void Start_Section() override;
    // Hides the progress bar, removes tool and cursor, then reports completion.
    void End_Section() override;

    void Set_Paint_Camera();
    void Setup_Paint_Layers();
    void Set_Paint_Layer_Index(int index);
    void Create_Paint_Tool();
    void Destroy_Paint_Tool();
    void Show_Paint_Tool();
    void Hide_Paint_Tool();
    void Setup_Guide_Textures();
    void Show_Guide();
    void Hide_Guide();
    void Disable_Guide_If_Needed();
    void Clear_Brush_Group();
    // A screen movement in pixels in scene units: a touch-surface height is 10 units.
    glm::vec2 Get_Normalized_Position(glm::vec2 pos) const;
    // Moves the pointer (canvas coordinates), limits it, corrects it, and moves cursor and tool.
    void Update_Pointer_Position(glm::vec2 pos);
    void Update_Cursor_State();
    bool Is_Pointer_On_Guide() const;
    // Reads the paint layer back, measures its coverage, feeds the progress bar; true above the goal.
    bool Is_Paint_Completed();
    void Rotate_Paint_Camera(float rot);
    void Rotate_Brush_Group(float rot);

private:
    void Set_Plate_Material();
    // Set_Paint_Layer_Index's work: false, with the error line, when index names no usable layer.
    bool Bind_Paint_Layer(int index);
    // The measured channel (Paint_Coverage::Measured_Channel) of the layer's first reduced level.
    Engine::Channel_Image Read_Pixels_From_Render_Texture(const Engine::Render_Target& ren_tex,
                                                          int channel) const;
    // The picture last measured and how: the drag events of one frame read one picture, and its ratio is
    // summed once.
    struct Measured {
        Engine::Channel_Image Paint;
        Engine::Cpu_Image Guide;
        bool Guided = false;
        bool Colorful = false;
        float Ratio = 0.0f;
    } Last_Measured;
    Paint_Coverage::Guide_Sums Guide_Sums; // of the guide last measured against
    void Show_Progress_Bar();
    void Hide_Progress_Bar();
    void Update_Progress_Bar(float ratio);
    void Show_Tutorial();
    void Hide_Tutorial();
    std::shared_ptr<Engine::Material> Plate_Paint_Material() const;

    Paint_Layer Layer; // the paint camera and the layer index
    Paint_Guide Guide; // the guide layer and its CPU copy
};

template <class T> void Paint_Effect::Declare_Paint_Effect_Fields(Engine::Field_Table<T>& table) {
    table.Add("Layer_Color", &Paint_Effect::Layer_Color)
        .Add("Colorful", &Paint_Effect::Colorful)
        .Add("Brush_Color", &Paint_Effect::Brush_Color)
        .Add("Brush_Template", &Paint_Effect::Brush_Template)
        .Add("Brush_Group", &Paint_Effect::Brush_Group)
        .Add("Paint_Tool_Template", &Paint_Effect::Paint_Tool_Template)
        .Add("Paint_Cursor_Template", &Paint_Effect::Paint_Cursor_Template)
        .Add_In_Range("Delay_Before_Paint", &Paint_Effect::Delay_Before_Paint, 0.0f, 60.0f)
        .Add("Guided_Painting", &Paint_Effect::Guided_Painting)
        .Add("Hide_Guide_On_Paint", &Paint_Effect::Hide_Guide_On_Paint)
        .Add_In_Range("Completed_Ratio", &Paint_Effect::Completed_Ratio, 0.0f, 1.0f);
}

} // namespace Frosting
