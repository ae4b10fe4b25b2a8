/*
 * Counts frames over short windows and draws the resulting figures as a text quad over the UI. The
 * key listener toggles it, Note_Frame gathers the figures and renders the text into a shared
 * texture when a window closes, and the render hook draws that texture in each frame while shown.
 * Both callbacks capture this, so the destructor removes them, and the runtime must outlive the
 * overlay.
 */
#include "engine/app/Fps_Overlay.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text_Rasterizer.h"
#include "engine/ui/Ui_System.h"

#include <climits>
#include <cstdio>

namespace Engine {

Fps_Overlay::Fps_Overlay(Runtime& runtime) : Owner(runtime), Text(std::make_shared<Texture>()) {
    if (Platform* platform = Owner.Find_Service<Platform>())
        Event_Listener = platform->On_Event.Subscribe([this](const Platform_Event& event) {
            if (event.Kind == e_Platform_Event_Kind::Key_Down && !event.Repeat && event.Key_Name == "F3")
                Toggle();
        });
    // After the UI has handed over its quads and before the renderer draws the canvas: on top of all.
    Hook = Owner.Add_Hook(
        e_Frame_Stage::Render, [this] { Draw(); }, INT_MIN + 1);
}

Fps_Overlay::~Fps_Overlay() {
    if (Platform* platform = Owner.Find_Service<Platform>()) platform->On_Event.Unsubscribe(Event_Listener);
    Owner.Remove_Hook(Hook);
}

void Fps_Overlay::Toggle() {
    Shown = !Shown;
    // A negative start means no window is open, so time spent hidden never enters the next
    // average.
    Window_Start = -1.0;
}

void Fps_Overlay::Note_Frame(double work_ms, bool presented, double now) {
    if (!Shown) return;
    // The first frame after a toggle only opens the window: its work was done before now, so it is
    // not counted.
    if (Window_Start < 0.0) {
        Window_Start = now;
        Frames = Presented = 0;
        Work_Ms = 0.0;
        return;
    }
    ++Frames;
    if (presented) ++Presented;
    Work_Ms += work_ms;
    const double elapsed = now - Window_Start;
    if (elapsed < Window_Seconds) return;
    char line[64];
    // Divides by the real elapsed time, since a window closes at the first frame past its length:
    // 30 presented in 0.5 s reads 60 fps, and 45 ms of work over 30 frames reads 1.50 ms. Frames
    // is at least 1 here.
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms", static_cast<double>(Presented) / elapsed,
                  Work_Ms / static_cast<double>(Frames));
    if (Ui_System* ui = Owner.Find_Service<Ui_System>())
        ui->Get_Text_Rasterizer().Render(line, {}, 28, {60, 20, 40, 255}, e_Line_Alignment::Left, *Text);
    Window_Start = now;
    Frames = Presented = 0;
    Work_Ms = 0.0;
}

void Fps_Overlay::Draw() {
    Renderer* renderer = Owner.Find_Service<Renderer>();
    if (!Shown || !renderer || Text->Get_Width() == 0) return;
    const glm::vec2 size(static_cast<float>(Text->Get_Width()), static_cast<float>(Text->Get_Height()));
    // Canvas y grows upwards: in a window 720 high, a text 30 high spans y 682 to 712.
    const glm::vec2 top_left(8.0f, static_cast<float>(renderer->Get_Window_Size().y) - 8.0f);
    const glm::vec2 min(top_left.x, top_left.y - size.y), max(top_left.x + size.x, top_left.y);
    renderer->Get_Canvas().Draw_Quad(Text, min, max, Color(1.0f));
}

} // namespace Engine
