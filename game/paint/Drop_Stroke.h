#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/paint/Drop_Index.h"

#include <functional>
#include <glm/vec2.hpp>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

class Paint_Effect;

// Where a step lays, tests and grows its drops.
enum class e_Stroke_Position {
    Corrected, // the pointer in the turning plate's frame
    Canvas     // the pointer on the canvas
};

// What each painting step chooses for the stroke it shares with the others.
struct Stroke_Parameters {
    e_Stroke_Position Position = e_Stroke_Position::Corrected;
    float Reuse_Factor = 0.25f; // k of the range test: small drops are reused within a fresh drop's size x k
    float Brush_Step = 0.06f;   // spacing of drops laid along a line (the step class's constant)
    bool Countdown = true;      // the cursor's countdown ring runs during the delayed start
    bool Grow = true;           // the drop under the cursor is reused, grows and creeps after the cursor
    bool Color_Drops = false;   // in a colourful step, new drops take Brush_Color at the step's progress
};

// The drop stroke shared by the painting steps: press, drag and release start and stop pouring after
// the step's Delay_Before_Paint (the tool's pour-in and the cursor's countdown), drops are laid under the
// cursor, the drop under it keeps growing and creeps after it, gaps between events are filled, and a
// release checks completion. Each step holds its own Drop_Stroke, so each keeps its own state and
// parameters; the step composes these operations in its pointer handlers (in the order its own rules
// give) and runs Grow_Move_Current_Paint_Drop every frame.
//
// States: idle (not waiting, not painting) -> waiting (Check_Start_Stop_Painting with the cursor on paint-
// able area) -> painting (the wait is over) -> idle (Stop_Painting: release, or the cursor off the area).
class Drop_Stroke {
public:
    static constexpr float Default_Brush_Size = 0.24f; // diameter of a drop at scale 1, scene units
    static constexpr float Drop_Scale_Speed = 1.0f;    // growth of the current drop, scale per second
    static constexpr float Drop_Move_Speed = 1.0f; // top creep speed of the current drop, units per second

    Drop_Stroke(Paint_Effect& step, Stroke_Parameters parameters);
    Drop_Stroke(const Drop_Stroke&) = delete;
    Drop_Stroke& operator=(const Drop_Stroke&) = delete;

    Engine::Ref<Engine::Scene_Object> Current_Paint_Drop; // growing under the cursor; not owned
    bool Painting = false;                                // paint is flowing
    bool Grow_Paint_Drop = false;                         // set and cleared together with Painting
    float Start_Drop_Scale = 0.5f;                        // times Brush_Scale once the step starts
    float End_Drop_Scale = 1.33f;                         // times Brush_Scale once the step starts
    float Brush_Scale = 1.0f;                             // editor setting of the step
    Engine::Routine_Handle co_Delay_Start_Painting;
    bool Waiting_For_Delay_Start_Painting = false;

    // What completes the step (Check_Paint_Completed with finish set), and what Start_Painting lays
    // (Add_Drop(0) unless the step lays its own).
    std::function<void()> Completion_Action;
    std::function<void()> Lay_Drop;

    const Stroke_Parameters& Get_Parameters() const { return Parameters; }
    // The pointer position this step paints at.
    glm::vec2 Get_Stroke_Position() const;

    // Stops pouring while the cursor may not paint; otherwise starts the delayed start unless it is
    // pending or paint already flows.
    void Check_Start_Stop_Painting();
    void Start_Painting();
    void Stop_Painting();
    // Reuses the first drop in range of the stroke position or lays a fresh one there (rotation angle).
    void Add_Drop(float angle = 0.0f);
    // The first child of the brush group (oldest first) close enough to the stroke position to reuse
    // (through a grid of the drops: the same drop as a scan of every child).
    Engine::Scene_Object* Get_Paint_Drop_In_Cursor_Range() const;
    // Every frame: the current drop grows to End_Drop_Scale and creeps toward the stroke position.
    void Grow_Move_Current_Paint_Drop(float frame_time);
    // A drop from the step's Brush_Template under its Brush_Group, on the step's render layer.
    Engine::Scene_Object* Add_Circle_Drop(glm::vec2 pos, float rot, float scale);
    void Apply_Brush_Scale();
    // Fresh drops every Brush_Step from the previous corrected pointer toward the current one.
    void Fill_Drop_Gap(float angle = 0.0f);
    // Measures; with finish set and the goal passed, runs the completion action.
    void Check_Paint_Completed(bool finish);
    // Paint is leaving the tool now (a drop laid or reused, the current one growing): a wet tool's squish
    // and tick (Audio_Control limits how often). Nothing while paint does not flow or for powder.
    void Paint_Flows() const;

private:
    Engine::Routine Delay_Start_Painting();
    void End_Pour_Feedback() const;

    Paint_Effect& Step;
    Stroke_Parameters Parameters;
    mutable Drop_Index Drops; // the range test's grid; the drops this stroke lays and grows keep it current
};

} // namespace Frosting
