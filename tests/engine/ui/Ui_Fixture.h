#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Event_System.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"

#include <gtest/gtest.h>
#include <string>

// A runtime on a fixed 1/60 s frame with the UI services, a 1080x1920 window and one live scene.
struct Ui_Fixture : ::testing::Test {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Ui_System& Ui = Engine::Install_Ui(Runtime);
    Engine::Ui_Event_System& Events = *Runtime.Find_Service<Engine::Ui_Event_System>();
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Ui_Test");

    Engine::Canvas* Make_Canvas(const std::string& name = "Canvas", int sort_order = 0) {
        auto* canvas = Scene.Create_Object(name)->Add_Component<Engine::Canvas>();
        canvas->Sort_Order = sort_order;
        return canvas;
    }
    // An element with a Rect_Layout: anchors and pivot at the given points, Size_Delta = size.
    static Engine::Scene_Object* Make_Element(Engine::Scene_Object& parent, const std::string& name,
                                              glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 pivot,
                                              glm::vec2 position, glm::vec2 size) {
        Engine::Scene_Object* object = parent.Create_Child(name);
        auto* layout = object->Add_Component<Engine::Rect_Layout>();
        layout->Set_Anchors(anchor_min, anchor_max);
        layout->Pivot = pivot;
        layout->Anchored_Position = position;
        layout->Size_Delta = size;
        return object;
    }
    // A fixed-size element in window pixels (canvas scale 1), given by its bottom-left corner.
    static Engine::Scene_Object* Make_Box(Engine::Scene_Object& parent, const std::string& name,
                                          glm::vec2 min, glm::vec2 size) {
        return Make_Element(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, min, size);
    }
};
