/*
 * Keeps the enabled canvases and walks them depth first, which gives both drawing and hit-testing
 * their elements. Get_Canvases picks and sorts the roots, Walk carries the frame down the tree,
 * and Build_Draw_List reads the result forwards while Raycast reads it backwards. Both refill the
 * shared Scratch list, so neither may be called from inside the other's loop. Fades are kept in a
 * list of their own and dropped once they end or their graphic is gone.
 */
#include "engine/ui/Ui_System.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text_Rasterizer.h"
#include "engine/ui/Ui_Graphic.h"

#include <algorithm>

namespace Engine {

Ui_System::Ui_System(Runtime& runtime, glm::vec2 screen_size) : Owner(runtime), Screen_Size(screen_size) {}

Ui_System::~Ui_System() = default;

void Ui_System::Set_Screen_Size(glm::vec2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) Screen_Size = pixels;
}

// Removing first keeps a canvas from being listed twice and moves one that is enabled again to the
// end. The returned serial starts at 1 and grows with each call.
std::uint64_t Ui_System::Add_Canvas(Canvas& canvas) {
    Remove_Canvas(canvas);
    Canvases.emplace_back(&canvas);
    return ++Canvas_Serial;
}

void Ui_System::Remove_Canvas(Canvas& canvas) {
    // Entries whose canvas no longer exists are swept out along with the given one.
    std::erase_if(Canvases, [&](const Ref<Canvas>& ref) { return !ref || ref.Get() == &canvas; });
}

std::vector<Canvas*> Ui_System::Get_Canvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : Canvases) {
        Canvas* canvas = ref.Get();
        // A canvas under another one belongs to the outer canvas's walk.
        if (canvas && canvas->Is_Active_And_Enabled() &&
            Ui_Layout::Find_Canvas(canvas->Get_Object()) == canvas)
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->Sort_Order != b->Sort_Order) return a->Sort_Order < b->Sort_Order;
        return a->Get_Enable_Serial() < b->Get_Enable_Serial();
    });
    return roots;
}

void Ui_System::Walk(Scene_Object& object, const Ui_Frame& frame, std::vector<Ui_Element>& out) const {
    for (const auto& component : object.Get_All_Components())
        if (auto* graphic = dynamic_cast<Ui_Graphic*>(component.get());
            graphic && graphic->Is_Active_And_Enabled())
            out.push_back({graphic, frame});
    // The object's own graphics were added above with the frame as it came in; a mask on the
    // object clips its children, not itself.
    const Ui_Frame inside = Ui_Layout::Children_Frame(frame, object);
    for (const auto& child : object.Get_Children())
        if (child->Is_Active_In_Hierarchy()) Walk(*child, Ui_Layout::Child_Frame(inside, *child), out);
}

void Ui_System::Collect_Elements(std::vector<Ui_Element>& out) const {
    for (Canvas* canvas : Get_Canvases())
        Walk(canvas->Get_Object(), Ui_Layout::Canvas_Frame(*canvas), out);
}

Ui_Graphic* Ui_System::Raycast(glm::vec2 position) const {
    Scratch.clear();
    Collect_Elements(Scratch);
    // Both tests are needed: a row scrolled out of its mask still has a screen rectangle that can
    // hold the point, and Shows rejects it.
    for (auto it = Scratch.rbegin(); it != Scratch.rend(); ++it)
        if (it->Graphic->Raycast_Target && it->Frame.Screen_Rect().Contains(position) &&
            it->Frame.Shows(position))
            return it->Graphic;
    return nullptr;
}

void Ui_System::Build_Draw_List(Ui_Draw_List& out) {
    Scratch.clear();
    Collect_Elements(Scratch);
    for (const Ui_Element& element : Scratch) {
        const Ui_Frame& frame = element.Frame;
        if (frame.Clipped) {
            // Wholly outside its clip (a list's rows scrolled away): nothing to draw.
            const Ui_Rect rect = frame.Screen_Rect();
            // A negative scale swaps the corners, so they are put in order before the overlap
            // test.
            const glm::vec2 low = glm::min(rect.Min, rect.Max), high = glm::max(rect.Min, rect.Max);
            if (high.x < frame.Clip.Min.x || low.x > frame.Clip.Max.x || high.y < frame.Clip.Min.y ||
                low.y > frame.Clip.Max.y)
                continue;
        }
        // The number of items a graphic appends is not fixed (an empty text adds none), so the old
        // size marks where its own begin.
        const std::size_t first = out.size();
        element.Graphic->Build_Geometry(frame, out);
        if (frame.Clipped)
            for (std::size_t i = first; i < out.size(); ++i) {
                out[i].Clipped = true;
                out[i].Clip = frame.Clip;
            }
    }
}

Text_Rasterizer& Ui_System::Get_Text_Rasterizer() {
    if (!Text) Text = std::make_unique<Text_Rasterizer>();
    return *Text;
}

void Ui_System::Add_Fade(Ui_Graphic& graphic) {
    if (std::none_of(Fades.begin(), Fades.end(),
                     [&](const Ref<Ui_Graphic>& ref) { return ref.Get() == &graphic; }))
        Fades.emplace_back(&graphic);
}

void Ui_System::Advance_Fades() {
    const Frame_Time& time = Owner.Get_Time();
    // Index loop: nothing here adds fades, but keep it safe should a graphic's code ever do.
    for (std::size_t i = 0; i < Fades.size();) {
        // Erasing moves the next entry into slot i, so the index advances only when the fade
        // stays.
        Ui_Graphic* graphic = Fades[i].Get();
        if (graphic && graphic->Advance_Fade(time.Frame_Count, time.Delta_Time))
            ++i;
        else
            Fades.erase(Fades.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Engine
