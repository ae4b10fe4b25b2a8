#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_Service.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A runtime on a fixed 0.1 s frame with the tween service and one live scene; a journal that callbacks
// write to, declared first so that it outlives the callbacks the service holds.
struct Tween_Fixture : ::testing::Test {
    std::vector<std::string> Journal;
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 0.1f}};
    Engine::Tween_Service& Tweens = Engine::Install_Tweens(Runtime);
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Test");

    Engine::Node& Make_Node(const char* name = "Node") { return Scene.Create_Object(name)->Get_Node(); }
    // A callback that writes "<label>@<frame>" into the journal.
    std::function<void()> Note(std::string label) {
        return [this, label] {
            Journal.push_back(label + "@" + std::to_string(Runtime.Get_Time().Frame_Count));
        };
    }
};

inline void Expect_Vec3_Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
