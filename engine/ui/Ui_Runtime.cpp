#include "engine/ui/Ui_Runtime.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Button.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Painter.h"
#include "engine/ui/Ui_Rect_Mask.h"
#include "engine/ui/Ui_Scroll_View.h"
#include "engine/ui/Ui_System.h"
#include "engine/ui/Ui_Text.h"

#include <climits>
#include <memory>

namespace Engine {

namespace {
template <class T> void Register_Once(Runtime& runtime, const char* name) {
    if (!runtime.Get_Types().Find(name)) runtime.Get_Types().Register<T>(name);
}
} // namespace

Ui_System& Install_Ui(Runtime& runtime, const Ui_Options& options) {
    if (Ui_System* existing = runtime.Find_Service<Ui_System>()) return *existing;
    Ui_System& ui = runtime.Add_Service<Ui_System>(runtime, options.Screen_Size);
    // Elements measured when they are created (before the first Input stage) see the real window.
    if (Platform* platform = runtime.Find_Service<Platform>(); platform && platform->Is_Open())
        ui.Set_Screen_Size(glm::vec2(platform->Get_Window().Get_Drawable_Size()));
    Ui_Event_System& events = runtime.Add_Service<Ui_Event_System>(ui);
    events.Drag_Threshold = options.Drag_Threshold;
    // The runtime drops its hooks before its services, so these captures never dangle.
    runtime.Add_Hook(
        e_Frame_Stage::Input, [&events] { events.Process_Frame(); }, Ui_Event_System::Input_Hook_Order);
    runtime.Add_Hook(e_Frame_Stage::Tweens, [&ui] { ui.Advance_Fades(); });
    // The renderer draws its 2D canvas after the main cameras in the Render stage; the UI's quads are
    // handed over last thing before it, so that whatever moved the UI this frame is seen. The renderer
    // may be installed after the UI, so it is looked up each frame.
    runtime.Add_Hook(
        e_Frame_Stage::Pre_Render,
        [&ui, &runtime, painter = std::make_shared<Ui_Painter>()] {
            if (Renderer* renderer = runtime.Find_Service<Renderer>())
                painter->Paint(ui, renderer->Get_Canvas());
        },
        INT_MAX);

    Register_Once<Canvas>(runtime, "Canvas");
    Register_Once<Rect_Layout>(runtime, "Rect_Layout");
    Register_Once<Ui_Image>(runtime, "Ui_Image");
    Register_Once<Ui_Text>(runtime, "Ui_Text");
    Register_Once<Ui_Button>(runtime, "Ui_Button");
    Register_Once<Ui_Rect_Mask>(runtime, "Ui_Rect_Mask");
    Register_Once<Ui_Scroll_View>(runtime, "Ui_Scroll_View");
    return ui;
}

} // namespace Engine
