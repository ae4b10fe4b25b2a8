/*
 * Gives the UI tests a small running world and a finger to touch it with. Building a Ui_World
 * installs the UI in a fixed-step runtime and makes a scene with one canvas; tests add elements to
 * it and send pointer events. Each event is queued and followed by one frame, so its effects can
 * be checked as soon as the call returns. The game's registry is shared between worlds, so it is
 * cleared when a world ends.
 */
#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform_Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "game/app/Game_Control.h"
#include "game/base/Tazu.h"
#include "game/play/Player_Control.h"

#include <gtest/gtest.h>
#include <string>

namespace Frosting::Testing {

// A runtime with the UI services, a main scene and one canvas the size of the window (1080 x 1920).
struct Ui_World {
    static constexpr float Frame = 0.05f;

    // The members are initialised in the order they are declared, and each one below needs those
    // above it, so the order must stay.
    Engine::Runtime Runner{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Ui_System& Ui = Engine::Install_Ui(Runner);
    Engine::Scene& Main = Runner.Get_Scenes().Create_Scene("Main");
    Engine::Scene_Object* Canvas_Object = Make_Canvas();

    Ui_World() = default;
    // A copy's references and canvas pointer would still refer to the first world's runtime.
    Ui_World(const Ui_World&) = delete;
    Ui_World& operator=(const Ui_World&) = delete;
    // The destructor body runs before the members are destroyed, so the registry lets go while the
    // scene objects still exist.
    virtual ~Ui_World() { Reset_Registry(); }

    static void Reset_Registry() {
        Tazu::UI_Control.Reset();
        Tazu::Link_Game_Control(Engine::Ref<Frosting::Game_Control>());
        Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
        Tazu::Camera_Control.Reset();
    }

    Engine::Scene_Object* Make_Canvas() {
        Engine::Scene_Object* object = Main.Create_Object("Canvas");
        object->Add_Component<Engine::Canvas>()->Scale_Mode =
            Engine::e_Canvas_Scale_Mode::Constant_Pixel_Size;
        return object;
    }

    // An element filling its parent (the canvas unless given).
    Engine::Scene_Object* Make_Element(const std::string& name, Engine::Scene_Object* parent = nullptr) {
        Engine::Scene_Object* object = (parent ? parent : Canvas_Object)->Create_Child(name);
        object->Add_Component<Engine::Rect_Layout>()->Stretch();
        return object;
    }

    // Queues a pointer event for the next frame's input stage and runs that frame.
    void Pointer(Engine::e_Platform_Event_Kind kind, glm::vec2 position, glm::vec2 delta = {0, 0}) {
        Engine::Platform_Event event;
        event.Kind = kind;
        // The same id for every event, so that a down, its moves and its up belong to one finger.
        event.Pointer_Id = 1;
        event.Position = position;
        event.Delta = delta;
        Runner.Find_Service<Engine::Ui_Event_System>()->Queue(event);
        Runner.Run_Frame();
    }
    void Press(glm::vec2 position) { Pointer(Engine::e_Platform_Event_Kind::Pointer_Down, position); }
    void Release(glm::vec2 position) { Pointer(Engine::e_Platform_Event_Kind::Pointer_Up, position); }
    void Move(glm::vec2 from, glm::vec2 to) {
        // A move from (100, 100) to (130, 90) carries the delta (30, -10).
        Pointer(Engine::e_Platform_Event_Kind::Pointer_Move, to, to - from);
    }
};

struct Ui_Scene : ::testing::Test, Ui_World {};

} // namespace Frosting::Testing
