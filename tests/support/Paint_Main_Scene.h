#pragma once
// The main scene a painting step needs, built in code on the shipped content: the registry's
// controllers (settings with the shared layers and plate materials, input, the turntable) and a canvas
// with a full-window touch surface, the HUD's progress bar and the hints. The painting tests and
// benchmarks share it, so that both run the step in the same scene.
#include "engine/content/Content_Library.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_Types.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Types.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/paint/Plate_Paint_Composite.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/play/Turntable.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Touchable.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <string>

namespace Paint_Support {

// The shipped content, a headless window and its renderer, the UI on a 540 x 960 screen with no drag
// threshold, tweens and every game type. Null when no GL context could be made.
inline Engine::Renderer* Install_Paint_Services(Engine::Runtime& run, Engine::Content_Library*& library) {
    library = &Engine::Install_Content(run, std::string(FROSTING_SOURCE_DIR) + "/content");
    if (!Engine::Install_Platform(run, Engine::Window_Options{.Headless = true})) return nullptr;
    Engine::Renderer* renderer = Engine::Install_Renderer(run);
    if (!renderer) return nullptr;
    Engine::Install_Ui(run, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}, .Drag_Threshold = 0.0f});
    Engine::Install_Tweens(run);
    Engine::Register_Particle_Types(run);
    Frosting::Register_Game_Types(run.Get_Types());
    return renderer;
}

// What Build_Paint_Main made; each is also in the registry where the game keeps it there.
struct Paint_Main {
    Frosting::Settings* Settings = nullptr;
    Frosting::Input_Control* Input = nullptr;
    Frosting::Turntable* Turntable = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Engine::Ui_Image* Progress_Fill = nullptr;
    Engine::Scene_Object* Swipe_Hint = nullptr;
    Frosting::Plate_Paint_Composite* Composite = nullptr;
};

// The bar and the hint start hidden, as the HUD's screen leaves them until a step shows them.
inline Paint_Main Build_Paint_Main(Engine::Scene& main, Engine::Content_Library& library) {
    using namespace Frosting;
    Paint_Main out;
    out.Settings = main.Create_Object("Settings")->Add_Component<Settings>();
    for (const char* name : {"Paint_Layer_00", "Paint_Layer_01", "Paint_Layer_02", "Paint_Layer_03",
                             "Paint_Layer_04", "Paint_Layer_05", "Paint_Layer_06", "Paint_Layer_07"})
        out.Settings->Paint_Layers.push_back(library.Get<Engine::Render_Target>(name));
    out.Settings->Guide_Layer = library.Get<Engine::Render_Target>("Guide_Layer");
    out.Settings->Object_Shadow_Layer = library.Get<Engine::Render_Target>("Object_Shadow_Layer");
    out.Settings->Plate_Paint_Regular = library.Get<Engine::Material>("Plate_Paint_Regular");
    out.Settings->Plate_Paint_Colorful = library.Get<Engine::Material>("Plate_Paint_Colorful");
    out.Settings->Paint_Camera_Template = library.Get_Template("Paint_Camera");
    Tazu::Settings = out.Settings;
    out.Composite = main.Create_Object("Plate_Paint_Composite")->Add_Component<Plate_Paint_Composite>();
    out.Composite->Composite_Material = library.Get<Engine::Material>("Plate_Paint_Composite");

    out.Input = main.Create_Object("Input_Control")->Add_Component<Input_Control>();
    Tazu::Input_Control = out.Input;

    out.Turntable = main.Create_Object("Turntable")->Add_Component<Turntable>();
    auto* elements = main.Create_Object("Game_Elements")->Add_Component<Game_Elements>();
    elements->Turntable = out.Turntable;
    Tazu::Game_Elements = elements;

    Engine::Scene_Object* canvas = main.Create_Object("Canvas");
    canvas->Add_Component<Engine::Canvas>();
    auto* ui = canvas->Add_Component<UI_Control>();
    auto stretched = [](Engine::Scene_Object& parent, const char* name) {
        Engine::Scene_Object* object = parent.Create_Child(name);
        object->Add_Component<Engine::Rect_Layout>()->Stretch();
        return object;
    };
    Engine::Scene_Object* touch = stretched(*canvas, "Screen_Touch");
    touch->Add_Component<Touchable>();
    ui->Screen_Touch = touch->Add_Component<Screen_Touch>();
    Engine::Scene_Object* hud = stretched(*canvas, "Game_Screen");
    out.Hud = hud->Add_Component<Game_Screen>();
    // The bar as the HUD's template lays it out: a strip near the top, filled from the left (a whole
    // screen of fill would be drawn over the view, which the game never does).
    Engine::Scene_Object* bar_object = hud->Create_Child("Progress_Bar");
    auto* bar_layout = bar_object->Add_Component<Engine::Rect_Layout>();
    bar_layout->Set_Anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bar_layout->Anchored_Position = {0.0f, -115.0f};
    bar_layout->Size_Delta = {330.0f, 32.0f};
    auto* bar = bar_object->Add_Component<Progress_Bar>();
    out.Progress_Fill = stretched(*bar_object, "Fill")->Add_Component<Engine::Ui_Image>();
    out.Progress_Fill->Fill_Method = Engine::e_Fill_Method::Horizontal;
    out.Progress_Fill->Raycast_Target = false; // the touches go to the surface beneath
    bar->Progress_Fill = out.Progress_Fill;
    out.Hud->Progress_Bar = bar;
    bar_object->Set_Active(false);
    Engine::Scene_Object* hints = stretched(*canvas, "Tutorial_Elements");
    auto* tutorial = hints->Add_Component<Tutorial_Elements>();
    out.Swipe_Hint = stretched(*hints, "Swipe_Freely");
    out.Swipe_Hint->Set_Active(false);
    tutorial->Swipe_Freely = out.Swipe_Hint;
    ui->Game_Screen = out.Hud;
    ui->Tutorial_Elements = tutorial;
    Tazu::UI_Control = ui;
    Tazu::Screen_Touch = ui->Screen_Touch;
    return out;
}

struct Paint_Level {
    Frosting::Level_Control* Root = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Plate_Control* Plate = nullptr; // null when the plate template did not load
    Engine::Scene_Object* Steps = nullptr;
};

// The level's root, player and plate (the shipped plate under a frame mirrored in z, as the shipped
// levels hang it); steps go under Steps.
inline Paint_Level Build_Paint_Level(Engine::Scene& level, Engine::Content_Library& library) {
    using namespace Frosting;
    Paint_Level out;
    Engine::Scene_Object* root = level.Create_Object("Level_Control");
    out.Root = root->Add_Component<Level_Control>();
    Engine::Scene_Object* player_object = root->Create_Child("Player");
    out.Player = player_object->Add_Component<Player_Control>();
    out.Root->Player_Control = out.Player;
    Engine::Scene_Object* frame = player_object->Create_Child("Plate_Frame");
    frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
    auto plate_template = library.Get_Template("Plate");
    Engine::Scene_Object* plate_object = plate_template ? plate_template->Instantiate(*frame) : nullptr;
    out.Plate = plate_object ? plate_object->Get_Component<Plate_Control>() : nullptr;
    out.Steps = player_object->Create_Child("Level_Sections_Group");
    out.Player->Level_Sections_Group = out.Steps;
    return out;
}

// The registry entries a painting scene sets, so that the next scene starts from none.
inline void Reset_Registry() {
    using Frosting::Tazu;
    Tazu::Settings.Reset();
    Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>());
    Tazu::Input_Control.Reset();
    Tazu::UI_Control.Reset();
    Tazu::Screen_Touch.Reset();
    Tazu::Game_Elements.Reset();
    Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
    Tazu::Level_Control.Reset();
}

} // namespace Paint_Support
