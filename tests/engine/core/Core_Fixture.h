#pragma once
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A runtime on a fixed 1/60 s frame with one live scene, and a journal the test components write to.
struct Core_Fixture : ::testing::Test {
    std::vector<std::string> Journal; // first, so it outlives the components that write to it
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Test");
};

// Writes every lifecycle call as "<label>.<call>" into a journal.
class Recorder : public Engine::Component {
public:
    std::vector<std::string>* Journal = nullptr;
    std::string Label;
    bool Record_Updates = true;
    void Init(std::vector<std::string>& journal, std::string label) {
        Journal = &journal;
        Label = std::move(label);
    }

protected:
    void Write(const char* what) {
        if (Journal) Journal->push_back(Label + "." + what);
    }
    void On_Create() override { Write("create"); }
    void On_Enable() override { Write("enable"); }
    void On_Start() override { Write("start"); }
    void On_Update() override {
        if (Record_Updates) Write("update");
    }
    void On_Disable() override { Write("disable"); }
    void On_Destroy() override { Write("destroy"); }
};
