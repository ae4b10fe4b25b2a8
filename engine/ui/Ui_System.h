#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Ui_Draw_List.h"
#include "engine/ui/Ui_Layout.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class Scene_Object;
class Text_Rasterizer;
class Ui_Graphic;

// A graphic with the frame it is laid out in, as the walk over the canvases finds it.
struct Ui_Element {
    Ui_Graphic* Graphic = nullptr;
    Ui_Frame Frame;
};

// The UI as a runtime service: the window size the canvases lay out in, the enabled canvases, the
// running opacity fades, the text rasteriser, and the walk that gives every element in draw order.
//
// Draw order (also the order of hit-testing, the last hit being top-most): canvases in ascending
// Sort_Order (ties: enable order), inside a canvas pre-order over active objects: a parent before its
// children, earlier siblings before later ones, an object's graphics in component order.
class Ui_System final : public Service {
public:
    explicit Ui_System(Runtime& runtime, glm::vec2 screen_size = {1080.0f, 1920.0f});
    ~Ui_System() override;
    Ui_System(const Ui_System&) = delete;
    Ui_System& operator=(const Ui_System&) = delete;

    Runtime& Get_Runtime() const { return Owner; }

    // Window size in pixels (the drawable size).
    glm::vec2 Get_Screen_Size() const { return Screen_Size; }
    void Set_Screen_Size(glm::vec2 pixels);

    // Outermost enabled canvases in draw order.
    std::vector<Canvas*> Get_Canvases() const;
    // Every active, enabled graphic in draw order with its frame.
    void Collect_Elements(std::vector<Ui_Element>& out) const;
    // The top-most active, enabled raycast target whose screen rectangle holds the point (pixels).
    Ui_Graphic* Raycast(glm::vec2 position) const;
    // What the canvases draw this frame, in order (texts re-rendered where they changed).
    void Build_Draw_List(Ui_Draw_List& out);

    Text_Rasterizer& Get_Text_Rasterizer();

    // Frame stage: one step of every running fade (see Ui_Graphic::Cross_Fade_Alpha).
    void Advance_Fades();
    // A fade is running (it changes the picture in the frames to come).
    bool Has_Fades() const { return !Fades.empty(); }

    // Used by Canvas and Ui_Graphic.
    std::uint64_t Add_Canvas(Canvas& canvas);
    void Remove_Canvas(Canvas& canvas);
    void Add_Fade(Ui_Graphic& graphic);

private:
    void Walk(Scene_Object& object, const Ui_Frame& frame, std::vector<Ui_Element>& out) const;

    Runtime& Owner;
    glm::vec2 Screen_Size;
    std::vector<Ref<Canvas>> Canvases; // enabled, in enable order
    std::uint64_t Canvas_Serial = 0;
    std::vector<Ref<Ui_Graphic>> Fades;
    std::unique_ptr<Text_Rasterizer> Text;
    mutable std::vector<Ui_Element> Scratch;
};

} // namespace Engine
