/*
 * Checks that scene loads and unloads are requests which a later frame completes. SetUp installs a
 * source that fills a scene by name and reports success or failure, and a subscriber that notes
 * each finished load. Tests request a load, run a frame, then look at the returned operation, the
 * scene list and the notes.
 */
#include "Core_Fixture.h"

#include "engine/core/Log.h"

using namespace Engine;

namespace {
class Unloader : public Component {
public:
    bool Unloaded = false;
    Routine Unload(Engine::Scene* scene) {
        // Unload_Scene returns something awaitable, so the flag below is set only once the unload
        // is over.
        co_await Get_Runtime().Get_Scenes().Unload_Scene(scene);
        Unloaded = true;
    }
};
} // namespace

struct Scene_Manager_Test : Core_Fixture {
    std::vector<std::string> Loaded;
    void SetUp() override {
        // The callback receives a scene to fill. Returning false rejects it, whatever it already
        // contains.
        Runtime.Get_Scenes().Set_Scene_Source([](Engine::Scene& scene, const std::string& name) {
            if (name == "Broken") {
                scene.Create_Object("Half"); // whatever was built is discarded
                return false;
            }
            scene.Create_Object("Level_Control")->Create_Child("Plate");
            return true;
        });
        Runtime.Get_Scenes().Scene_Loaded.Subscribe([this](Engine::Scene* scene, e_Load_Scene_Mode mode) {
            // A plus sign marks an additive load, so the tests can check the mode along with the
            // name.
            Loaded.push_back(scene->Get_Name() + (mode == e_Load_Scene_Mode::Additive ? "+" : ""));
        });
    }
};

TEST_F(Scene_Manager_Test, Additive_Load_Completes_In_A_Later_Frame_And_Notifies) {
    auto operation = Runtime.Get_Scenes().Load_Scene_Additive("Level_01");
    EXPECT_FALSE(operation->Done);
    // Until the frame runs, the scene cannot be found by name.
    EXPECT_EQ(Runtime.Get_Scenes().Find_Scene("Level_01"), nullptr);
    Runtime.Run_Frame();
    EXPECT_TRUE(operation->Done);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Level_01+"}));
    Engine::Scene* level = Runtime.Get_Scenes().Find_Scene("Level_01");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Find_Path("Level_Control/Plate")->Is_Active_In_Hierarchy());
    EXPECT_NE(Runtime.Get_Scenes().Find_Scene("Test"), nullptr) << "additive keeps the other scenes";
}

TEST_F(Scene_Manager_Test, Two_Loads_Of_One_Scene_Have_Distinct_Handles) {
    Runtime.Get_Scenes().Load_Scene_Additive("Level_01");
    Runtime.Get_Scenes().Load_Scene_Additive("Level_01");
    Runtime.Run_Frame();
    ASSERT_EQ(Runtime.Get_Scenes().Get_Scene_Count(), 3u);
    // Index 0 is the fixture's scene. The two loads share a name, so only the handle id tells them
    // apart.
    EXPECT_NE(Runtime.Get_Scenes().Get_Scene_At(1)->Get_Handle_Id(), Runtime.Get_Scenes().Get_Scene_At(2)->Get_Handle_Id());
}

TEST_F(Scene_Manager_Test, A_Scene_That_Fails_To_Build_Is_Not_Added_And_Not_Notified) {
    auto operation = Runtime.Get_Scenes().Load_Scene_Additive("Broken");
    Runtime.Run_Frame();
    // Done is also set after a failure, so a caller has to read Failed as well.
    EXPECT_TRUE(operation->Done);
    EXPECT_TRUE(operation->Failed);
    EXPECT_TRUE(Loaded.empty());
    EXPECT_EQ(Runtime.Get_Scenes().Get_Scene_Count(), 1u);
}

TEST_F(Scene_Manager_Test, A_Routine_Awaits_An_Unload) {
    Runtime.Get_Scenes().Load_Scene_Additive("Level_01");
    Runtime.Run_Frame();
    // The Ref turns false once the scene is gone, where a raw pointer would dangle.
    Ref<Engine::Scene> level(Runtime.Get_Scenes().Find_Scene("Level_01"));
    auto* unloader = Scene.Create_Object("U")->Add_Component<Unloader>();
    unloader->Start_Routine(unloader->Unload(level.Get()));
    // The routine has already made its request inside the start call, yet the scene lives until
    // the frame.
    EXPECT_TRUE(level);
    Runtime.Run_Frame(); // the unload completes in this frame's scene stage; the routine resumes after it
    EXPECT_FALSE(level);
    EXPECT_TRUE(unloader->Unloaded);
}
