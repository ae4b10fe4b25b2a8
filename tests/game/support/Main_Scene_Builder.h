/*
 * Builds the game's main scene from plain C++ calls, so a test can run it without loading scene
 * content. Build_Main_Scene makes the controllers, then the sounds, the cameras and the canvas,
 * and connects each group to its own controller as it goes. Pointers to the controllers stay in
 * locals until the end, when Main_Game_Control receives them all. Frame_Fixture calls it from its
 * scene source when it runs without the content library, then writes the test's level index and
 * coins into the returned Game_Control.
 */
#pragma once
#include "engine/audio/Audio_Source.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_System.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Text.h"
#include "game/app/Game_Control.h"
#include "game/app/Game_Section.h"
#include "game/app/Home_Section.h"
#include "game/app/Level_Complete_Section.h"
#include "game/app/Loader_Section.h"
#include "game/app/Main_Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Settings.h"
#include "game/play/Game_Elements.h"
#include "game/play/Input_Control.h"
#include "game/play/Screen_Touch.h"
#include "game/services/Analytics_Control.h"
#include "game/services/Audio_Control.h"
#include "game/services/Monetization_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Touchable.h"
#include "game/ui/UI_Control.h"

namespace Frosting_Test {

// What the tests look at in a main scene built by Build_Main_Scene.
struct Main_Scene {
    // Points at a component that lives in the scene, so it must not be used after that scene is
    // gone.
    Frosting::Game_Control* Game = nullptr;
};

// The main scene as code, with the same objects as content/scenes/Main.json where the tests need them:
// the controllers, the canvas with the touch surface under the screens (the HUD with its coin text), the
// camera and its view markers, and the ten sound sources.
inline Main_Scene Build_Main_Scene(Engine::Scene& scene) {
    using namespace Frosting;
    Engine::Scene_Object* controllers = scene.Create_Object("Controllers");
    // In the reverse of their creation order: only the types' creation order can make this start.
    auto* game = controllers->Create_Child("Game_Control")->Add_Component<Game_Control>();
    auto* input = controllers->Create_Child("Input_Control")->Add_Component<Input_Control>();
    auto* main = controllers->Create_Child("Main_Game_Control")->Add_Component<Main_Game_Control>();
    // Section_Control and its four sections share one object. Each section is stored in its field
    // as it is added, so the controller has no empty section reference when the build returns.
    auto* sections_object = controllers->Create_Child("Section_Control");
    auto* sections = sections_object->Add_Component<Section_Control>();
    sections->Loader_Section = sections_object->Add_Component<Loader_Section>();
    sections->Home_Section = sections_object->Add_Component<Home_Section>();
    sections->Game_Section = sections_object->Add_Component<Game_Section>();
    sections->Level_Complete_Section = sections_object->Add_Component<Level_Complete_Section>();
    auto* settings = controllers->Create_Child("Settings")->Add_Component<Settings>();
    auto* elements = controllers->Create_Child("Game_Elements")->Add_Component<Game_Elements>();
    auto* confetti = scene.Create_Object("Confetti")->Add_Component<Engine::Particle_System>();
    // Off from the start, so the system does not emit by itself when the scene opens. It sits on a
    // root object, and Game_Elements reaches it only through the reference below.
    confetti->Emission_Enabled = false;
    elements->Confetti = confetti;
    auto* analytics = controllers->Create_Child("Analytics_Control")->Add_Component<Analytics_Control>();
    auto* monetization =
        controllers->Create_Child("Monetization_Control")->Add_Component<Monetization_Control>();

    Engine::Scene_Object* audio_object = controllers->Create_Child("Audio_Control");
    auto* audio = audio_object->Add_Component<Audio_Control>();
    // Adds one sound as a child of the Audio_Control object. The object's name and the clip's name
    // are separate: Button_Click plays "Click" and Ball_Explode plays "Balloon_Burst".
    // Frame_Fixture journals sounds by clip name, so a test should expect "sound.Click", not
    // "sound.Button_Click".
    auto source = [&](const char* name, const char* clip) {
        auto* added = audio_object->Create_Child(name)->Add_Component<Engine::Audio_Source>();
        added->Clip = clip;
        return added;
    };
    audio->Bell = source("Bell", "Bell");
    audio->Button_Click = source("Button_Click", "Click");
    audio->Confetti = source("Confetti", "Confetti");
    audio->Cheers = source("Cheers", "Cheers");
    audio->Pop = source("Pop", "Pop");
    audio->Blob = source("Blob", "Chocolate_Blob");
    audio->Ball_Explode = source("Ball_Explode", "Balloon_Burst");
    audio->Sauce = source("Sauce", "Sauce_Loop");
    audio->Powder = source("Powder", "Powder_Loop");
    audio->Sprinkle = source("Sprinkle", "Sprinkle_Rattle");

    Engine::Scene_Object* cameras = scene.Create_Object("Cameras");
    Engine::Scene_Object* camera_object = cameras->Create_Child("Main_Camera");
    auto* camera_control = camera_object->Add_Component<Camera_Control>();
    // The controller and the camera it moves share one object here, so destroying that object ends
    // both.
    camera_control->Camera = camera_object->Add_Component<Engine::Camera>();
    // Makes a view as a sibling of Main_Camera. Their parent is left at its default pose, so the
    // local position given here is also the world position. Disabling the component leaves
    // Main_Camera as the one enabled camera in the scene.
    auto marker = [&](const char* name, glm::vec3 position, float fov) {
        Engine::Scene_Object* object = cameras->Create_Child(name);
        object->Get_Node().Set_Local_Position(position);
        auto* view = object->Add_Component<Engine::Camera>();
        view->Field_Of_View = fov;
        view->Set_Enabled(false); // a marker: only its pose and field of view are read
        return view;
    };
    camera_control->Home_Camera = marker("Home_View", {0.0f, 6.0f, 9.0f}, 50.0f);
    camera_control->Game_Camera = marker("Game_View", {0.0f, 8.0f, 5.0f}, 45.0f);
    camera_control->Balloon_Camera = marker("Balloon_View", {0.0f, 7.0f, 7.0f}, 55.0f);

    Engine::Scene_Object* canvas = scene.Create_Object("Canvas");
    canvas->Add_Component<Engine::Canvas>();
    auto* ui = canvas->Add_Component<UI_Control>();
    // Makes a canvas child that fills the canvas. The order of the calls below matters:
    // Screen_Touch comes first and so lies beneath every screen, while Loading_Screen comes last
    // and lies on top.
    auto stretched = [&](const char* name) {
        Engine::Scene_Object* object = canvas->Create_Child(name);
        object->Add_Component<Engine::Rect_Layout>()->Stretch();
        return object;
    };
    Engine::Scene_Object* touch = stretched("Screen_Touch");
    touch->Add_Component<Touchable>();
    ui->Screen_Touch = touch->Add_Component<Screen_Touch>();
    Engine::Scene_Object* home = stretched("Home_Screen");
    ui->Home_Screen = home->Add_Component<Home_Screen>();
    // Hidden only after its component is added and stored, so UI_Control can still reach the
    // screen through its reference while it is inactive. The HUD and the completed screen are
    // treated the same way.
    home->Set_Active(false);
    Engine::Scene_Object* hud = stretched("Game_Screen");
    ui->Game_Screen = hud->Add_Component<Game_Screen>();
    auto* coins = hud->Create_Child("Coins")->Add_Component<Engine::Ui_Text>();
    coins->Raycast_Target = false; // as in the shipped HUD: touches go to the surface beneath
    ui->Game_Screen->Coins_Indicator = coins;
    hud->Set_Active(false);
    Engine::Scene_Object* completed = stretched("Level_Completed_Screen");
    ui->Level_Completed_Screen = completed->Add_Component<Level_Completed_Screen>();
    completed->Set_Active(false);
    // Of the four screens this is the only one left active, so it is the one showing when the
    // scene opens.
    Engine::Scene_Object* loading = stretched("Loading_Screen");
    loading->Add_Component<Engine::Ui_Image>()->Tint = {1.0f, 0.9f, 0.95f, 1.0f};
    ui->Loading_Screen = loading->Add_Component<Loading_Screen>();

    // Connected last because every component named here must exist first. A controller added to
    // the scene needs a line here as well, or Main_Game_Control's reference to it stays unset.
    main->UI_Control = ui;
    main->Input_Control = input;
    main->Audio_Control = audio;
    main->Section_Control = sections;
    main->Game_Control = game;
    main->Camera_Control = camera_control;
    main->Game_Elements = elements;
    main->Settings = settings;
    main->Analytics_Control = analytics;
    main->Monetization_Control = monetization;
    return {game};
}

} // namespace Frosting_Test
