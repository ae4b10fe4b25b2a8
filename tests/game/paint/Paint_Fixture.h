#pragma once
#include "../../support/Paint_Main_Scene.h"
#include "../support/Tap_Step.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Paint_Effect.h"
#include "game/paint/Paint_Tool.h"
#include "game/paint/Regular_Paint.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Frosting_Test {

// A pouring tool that writes what it is asked into a list.
class Recording_Tool : public Frosting::Paint_Tool {
public:
    std::vector<std::string> Calls;
    Paint_Look Look = Paint_Look::Piped;
    Paint_Look Get_Paint_Look() const override { return Look; }
    void Set_Color(const Engine::Color&) override { Calls.push_back("color"); }
    void Start_Pour(float delay) override { Calls.push_back("start " + std::to_string(delay)); }
    void End_Pour() override { Calls.push_back("end"); }
    void Destroy_Tool() override { Calls.push_back("destroy"); }
};

// A template made in code.
class Code_Template : public Engine::Template {
public:
    explicit Code_Template(std::function<Engine::Scene_Object*(Engine::Scene_Object&)> make)
        : Make(std::move(make)) {}
    Engine::Scene_Object* Instantiate(Engine::Scene_Object& parent) override { return Make(parent); }

private:
    std::function<Engine::Scene_Object*(Engine::Scene_Object&)> Make;
};

// A painting step that opens the base's operations to the tests; it paints nothing by itself.
class Probe_Paint : public Frosting::Paint_Effect {
public:
    using Paint_Effect::Clear_Brush_Group;
    using Paint_Effect::Get_Normalized_Position;
    using Paint_Effect::Is_Paint_Completed;
    using Paint_Effect::Is_Pointer_On_Guide;
    using Paint_Effect::Set_Paint_Layer_Index;
    using Paint_Effect::Start_Section;
    using Paint_Effect::Update_Cursor_State;
    using Paint_Effect::Update_Pointer_Position;
    int Drags = 0;
    glm::vec2 Prev_Pointer() const { return Prev_Pointer_Position; }
    glm::vec2 Prev_Corrected() const { return Prev_Corrected_Pointer_Position; }
    void On_Drag(glm::vec2) override { ++Drags; }
    void On_Pointer_Up(glm::vec2) override {}
    void Apply_Effect() override {}
    void Finish() { End_Section(); }
};

// A headless run with the renderer, the shipped content (templates, materials, render targets), the
// registry's controllers built in code (settings, input, the UI with a 540 x 960 touch surface, the HUD's
// progress bar, the hints, the turntable), and a level scene whose steps the test lays out before
// starting it. Frames are 1/60 s.
struct Paint_Fixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float Pixels_Per_Unit = 96.0f; // a 960-pixel surface is 10 units

    Engine::Log_Capture Log;
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Content_Library* Library = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Engine::Scene* Main = nullptr;
    Engine::Scene* Level = nullptr;
    Frosting::Settings* Settings = nullptr;
    Frosting::Plate_Paint_Composite* Composite = nullptr;
    Frosting::Input_Control* Input = nullptr;
    Frosting::Game_Screen* Hud = nullptr;
    Engine::Ui_Image* Progress_Fill = nullptr;
    Engine::Scene_Object* Swipe_Hint = nullptr;
    Frosting::Turntable* Turntable = nullptr;
    Frosting::Level_Control* Level_Root = nullptr;
    Frosting::Player_Control* Player = nullptr;
    Frosting::Plate_Control* Plate = nullptr;
    Engine::Scene_Object* Steps = nullptr;
    std::vector<std::string> Journal;
    bool Level_Done = false;

    void SetUp() override {
        Engine::Log_Set_Console(false);
        Renderer = Paint_Support::Install_Paint_Services(Run, Library);
        ASSERT_NE(Renderer, nullptr);
        Main = &Run.Get_Scenes().Create_Scene("Main");
        const Paint_Support::Paint_Main main = Paint_Support::Build_Paint_Main(*Main, *Library);
        Settings = main.Settings;
        Composite = main.Composite;
        Input = main.Input;
        Turntable = main.Turntable;
        Hud = main.Hud;
        Progress_Fill = main.Progress_Fill;
        Swipe_Hint = main.Swipe_Hint;
        Level = &Run.Get_Scenes().Create_Scene("Level");
        const Paint_Support::Paint_Level level = Paint_Support::Build_Paint_Level(*Level, *Library);
        Level_Root = level.Root;
        Player = level.Player;
        Plate = level.Plate;
        Steps = level.Steps;
    }

    void TearDown() override { Paint_Support::Reset_Registry(); }

    // The shared parts of a painting step: its node on the cake top (canvas x-y, z up), its brush group
    // (guide children are added by the test), the shipped drop and cursor, and a recording tool.
    template <class Step> Step* Add_Paint_Step(const std::string& name) {
        Engine::Scene_Object* object = Steps->Create_Child(name);
        object->Get_Node().Set_Local_Position({0.0f, 1.11f, 0.0f});
        object->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Engine::Scene_Object* group = object->Create_Child("Brush_Group");
        auto* step = object->Add_Component<Step>();
        step->Brush_Group = group;
        step->Brush_Template = Library->Get_Template("Paint_Drop");
        step->Paint_Cursor_Template = Library->Get_Template("Paint_Cursor");
        step->Paint_Tool_Template = Recording_Tool_Template();
        return step;
    }

    Tap_Step* Add_Object_Step(const std::string& name) {
        auto* step = Steps->Create_Child(name)->Add_Component<Tap_Step>();
        step->Label = name;
        step->Journal = &Journal;
        step->Complete_On_Down = false;
        return step;
    }

    static std::shared_ptr<Engine::Template> Recording_Tool_Template() {
        return std::make_shared<Code_Template>([](Engine::Scene_Object& parent) {
            Engine::Scene_Object* object = parent.Create_Child("Recording_Tool");
            object->Add_Component<Recording_Tool>();
            return object;
        });
    }

    static Recording_Tool* Tool_Of(const Frosting::Paint_Effect& step) {
        return dynamic_cast<Recording_Tool*>(step.Get_Paint_Tool());
    }

    // A guide piece (or any sprite) under a brush group, in the group's x-y plane.
    static Engine::Sprite_Renderer* Add_Shape(Engine::Scene_Object& parent, Engine::e_Sprite_Shape shape,
                                              glm::vec2 size, glm::vec2 at,
                                              Engine::Color color = Engine::Color(1.0f)) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Shape = shape;
        sprite->Size = size;
        sprite->Resolution = 256;
        Engine::Scene_Object* object = parent.Create_Child("Shape");
        object->Get_Node().Set_Local_Position({at, 0.0f});
        object->Set_Layer(parent.Get_Layer());
        auto* renderer = object->Add_Component<Engine::Sprite_Renderer>();
        renderer->Set_Sprite(std::move(sprite));
        renderer->Set_Color(color);
        return renderer;
    }

    // Links the level as Game_Control would and starts its first step.
    void Start_Level() {
        Frosting::Tazu::Level_Control = Level_Root;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
        ASSERT_TRUE(Level_Root->Init_Level([this] { Level_Done = true; }, [] {}));
    }

    void Frames(int count) { Run.Run_Frames(count); }

    // A drag of a movement in scene units, as the touch surface would report it in pixels.
    static glm::vec2 Pixels(glm::vec2 units) { return units * Pixels_Per_Unit; }

    std::shared_ptr<Engine::Material> Plate_Material() const {
        return Plate ? Plate->Get_Plate_Material() : nullptr;
    }

    Engine::Cpu_Image Read(const std::shared_ptr<Engine::Render_Target>& target) {
        return Renderer->Read_Back(*target);
    }

    int Count_Errors(const std::string& text) const {
        int count = 0;
        for (const auto& line : Log.Lines())
            if (line.Level == Engine::e_Log_Level::Error && line.Text == text) ++count;
        return count;
    }
    void Expect_No_Errors() const {
        for (const auto& line : Log.Lines())
            EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
    }
};

} // namespace Frosting_Test
