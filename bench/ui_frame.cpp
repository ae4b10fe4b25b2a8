// Costs of the UI in one frame for a HUD-sized tree: building the draw list, hit-testing a press,
// routing a drag, and rendering a changed text.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer_Data.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Button.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "engine/ui/Ui_Text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Adds up each drag delta it receives, so the routed moves have a result that Route_Drag_Move can
// read after its loop.
class Drag_Sink : public Engine::Component, public Engine::Drag_Handler {
public:
    glm::vec2 Total{0.0f};
    void On_Drag(const Engine::Pointer_Data& data) override { Total += data.Delta; }
};

// A full-screen touch surface, three screens of ten buttons (image + label) each, a progress bar and a
// coin text: 66 graphics, 40 of them drawn (two screens hidden).
struct Hud {
    // Members are initialized in declaration order and the ones below are built from this one, so
    // Runtime has to stay first.
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Ui_System& Ui = Engine::Install_Ui(Runtime);
    // Dereferenced without a check: this relies on Install_Ui having added the event system, so it
    // must stay below Ui.
    Engine::Ui_Event_System& Events = *Runtime.Find_Service<Engine::Ui_Event_System>();
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Hud");
    Engine::Scene_Object* Root = Scene.Create_Object("Canvas");
    Engine::Ui_Text* Coins = nullptr;
    Drag_Sink* Sink = nullptr;

    // Passes one point as both anchors and leaves the extent to Size_Delta, unlike the touch
    // surface and the panels, which call Stretch.
    Engine::Scene_Object* Element(Engine::Scene_Object& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 size) {
        Engine::Scene_Object* object = parent.Create_Child(name);
        auto* layout = object->Add_Component<Engine::Rect_Layout>();
        layout->Set_Anchors(anchor, anchor);
        layout->Size_Delta = size;
        return object;
    }

    Hud() {
        Root->Add_Component<Engine::Canvas>();
        Engine::Scene_Object* surface = Root->Create_Child("Touch");
        surface->Add_Component<Engine::Rect_Layout>()->Stretch();
        surface->Add_Component<Engine::Ui_Image>()->Tint.a = 0.0f;
        Sink = surface->Add_Component<Drag_Sink>();
        for (int screen = 0; screen < 3; ++screen) {
            Engine::Scene_Object* panel = Root->Create_Child("Screen_" + std::to_string(screen));
            panel->Add_Component<Engine::Rect_Layout>()->Stretch();
            for (int i = 0; i < 10; ++i) {
                // The anchors put the ten centres at even steps across the panel: i = 0 gives 0.05
                // and i = 9 gives 0.95.
                Engine::Scene_Object* button =
                    Element(*panel, "Button", {0.1f * static_cast<float>(i) + 0.05f, 0.1f}, {90, 90});
                button->Add_Component<Engine::Ui_Image>();
                button->Add_Component<Engine::Ui_Button>();
                Engine::Scene_Object* label = Element(*button, "Label", {0.5f, 0.5f}, {90, 40});
                label->Add_Component<Engine::Ui_Text>()->Text = std::to_string(i);
            }
            // Done after the children exist, so screens 1 and 2 are complete but inactive and only
            // screen 0 stays active.
            if (screen > 0) panel->Set_Active(false);
        }
        auto* bar = Element(*Root, "Progress", {0.5f, 0.95f}, {800, 40})->Add_Component<Engine::Ui_Image>();
        bar->Fill_Method = Engine::e_Fill_Method::Horizontal;
        bar->Set_Fill_Amount(0.5f);
        Coins = Element(*Root, "Coins", {0.9f, 0.95f}, {200, 60})->Add_Component<Engine::Ui_Text>();
        Coins->Text = "120";
        // The list itself is thrown away. Building it here keeps the first rendering of the texts
        // out of the timed loops.
        Engine::Ui_Draw_List warm;
        Ui.Build_Draw_List(warm); // texts rendered once
    }
};

// Nothing in the tree changes between iterations, so this times a rebuild of an unchanged HUD into
// a list that is cleared and reused.
void Build_Draw_List_Steady_Hud(benchmark::State& state) {
    Hud hud;
    Engine::Ui_Draw_List list;
    for (auto _ : state) {
        list.clear();
        hud.Ui.Build_Draw_List(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["quads"] = static_cast<double>(list.size());
}
BENCHMARK(Build_Draw_List_Steady_Hud);

void Raycast_Press_On_Hud(benchmark::State& state) {
    Hud hud;
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.Ui.Raycast({540.0f, 960.0f}));
}
BENCHMARK(Raycast_Press_On_Hud);

// The press happens once, before the timed loop, and is never released, so each iteration is one
// more move of the same drag by pointer 1.
void Route_Drag_Move(benchmark::State& state) {
    Hud hud;
    Engine::Platform_Event event;
    event.Kind = Engine::e_Platform_Event_Kind::Pointer_Down;
    event.Pointer_Id = 1;
    event.Position = {540.0f, 960.0f};
    hud.Events.Handle(event);
    event.Kind = Engine::e_Platform_Event_Kind::Pointer_Move;
    float x = 540.0f;
    for (auto _ : state) {
        // Runs 540, 560 and so on up to 1020, then jumps back to 100 and climbs again. The
        // position differs in each iteration, so no move has a zero delta.
        x = x > 1000.0f ? 100.0f : x + 20.0f;
        event.Position.x = x;
        hud.Events.Handle(event);
    }
    benchmark::DoNotOptimize(hud.Sink->Total);
}
BENCHMARK(Route_Drag_Move);

// The coin counter changes: one text rendered again (SDL_ttf, 48 px).
void Render_Changed_Coin_Text(benchmark::State& state) {
    Hud hud;
    int coins = 0;
    for (auto _ : state) {
        // Counting up means that no two iterations in a row set the same text, so a refresh never
        // meets an unchanged string.
        hud.Coins->Text = std::to_string(++coins);
        hud.Coins->Refresh(1.0f);
    }
}
BENCHMARK(Render_Changed_Coin_Text);

} // namespace
