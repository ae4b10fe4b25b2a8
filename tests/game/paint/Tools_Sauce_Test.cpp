/*
 * Checks the sauce bottle, whose stream is a node stretched along z: scale 0 is no stream and 1 is
 * a full one. Start_Pour grows the stream and starts sound and haptic once it is full; End_Pour
 * silences both at once and shrinks it. The tests set the stream length directly to begin from
 * partial states, then count frames of 1/64 s to pin down when each change ends.
 */
#include "Tools_Fixture.h"

#include "engine/render/Mesh_Renderer.h"
#include "game/paint/Sauce_Tool.h"

using namespace Frosting;
using Frosting_Test::Paint_Core_Scene;

namespace {

struct Sauce_Scene : Paint_Core_Scene {
    // Both materials are declared before Tool because Make_Bottle uses them while Tool is being
    // initialised.
    std::shared_ptr<Engine::Material> Sauce = White_Material("Sauce");
    std::shared_ptr<Engine::Material> Bottle = White_Material("Bottle");
    Sauce_Tool* Tool = Make_Bottle();

    Sauce_Tool* Make_Bottle() {
        Engine::Scene_Object* root = Level.Create_Object("Sauce_Tool");
        auto* tool = root->Add_Component<Sauce_Tool>();
        auto* bottle = root->Create_Child("Bottle")->Add_Component<Engine::Mesh_Renderer>();
        bottle->Set_Materials({Bottle});
        Engine::Scene_Object* stream_root = root->Create_Child("Sauce_Pour_Root");
        // The stream starts empty; its renderer hangs below this node, so scaling the root in z
        // stretches the drawn stream.
        stream_root->Get_Node().Set_Local_Scale(glm::vec3(1.0f, 1.0f, 0.0f));
        auto* stream = stream_root->Create_Child("Stream")->Add_Component<Engine::Mesh_Renderer>();
        stream->Set_Materials({Sauce});
        tool->Sauce_Pour_Root = stream_root;
        tool->Sauce_Renderer = stream;
        tool->Sauce_Tool_Renderer = bottle;
        return tool;
    }
    float Stream() const { return Tool->Sauce_Pour_Root->Get_Node().Get_Local_Scale().z; }
    void Set_Stream(float z) { Tool->Sauce_Pour_Root->Get_Node().Set_Local_Scale(glm::vec3(1.0f, 1.0f, z)); }
};

// The stream grows over the part of the delay it is missing, and the sound comes when it is full.
struct Growth_Case {
    float Start_Length;
    float Delay;
    int Frames_To_Full; // at 1/64 s
};

TEST_F(Sauce_Scene, Stream_Grows_Over_The_Missing_Part_Of_The_Delay_Then_Sound_Starts) {
    // The expected frames are (1 - Start_Length) * Delay * 64, but at least one: from 0.5 over
    // 0.25 s that is 0.125 s, or 8 frames.
    const Growth_Case cases[] = {
        {0.0f, 0.25f, 16}, // an empty stream takes the whole delay
        {0.5f, 0.25f, 8},  // half out: half the delay
        {1.0f, 0.0f, 1},   // full with no delay: the sound comes with the next tween step
        {1.0f, 0.25f, 1},  // full: no wait at all
    };
    for (const Growth_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.Start_Length << " over " << c.Delay);
        Audio.Clear_Records();
        Set_Stream(c.Start_Length);
        Tool->Start_Pour(c.Delay);
        // Stops one frame short of the expected end; for the cases of a single frame this runs
        // none, so the silence is checked straight after Start_Pour.
        Run.Run_Frames(c.Frames_To_Full - 1);
        EXPECT_EQ(Plays("Sauce_Loop"), 0);
        // The cases that begin with a full stream are already at 1 here, so only the growing ones
        // can be checked for being short.
        if (c.Frames_To_Full > 1) {
            EXPECT_LT(Stream(), 1.0f);
        }
        Run.Run_Frame();
        EXPECT_FLOAT_EQ(Stream(), 1.0f);
        EXPECT_EQ(Plays("Sauce_Loop"), 1);
        EXPECT_TRUE(Audio_Control->Haptic_Continuous_Active);
        Tool->End_Pour();
        // Lets the shrink finish, so that it cannot overwrite the length the next case sets.
        Run_Seconds(0.25);
    }
}

TEST_F(Sauce_Scene, End_Pour_Shrinks_In_Proportion_To_The_Stream_And_Stops_At_Once) {
    Tool->Start_Pour(0.25f);
    Run_Seconds(0.5);
    // The pour was complete after 0.25 s, so no growth is left to overwrite this length. A shrink
    // that took as long as from a full stream would not reach 0 by the fourth frame.
    Set_Stream(0.5f);
    Tool->End_Pour();
    EXPECT_EQ(Stops("Sauce_Loop"), 1);
    EXPECT_FALSE(Audio_Control->Haptic_Continuous_Active);
    Run.Run_Frames(3); // 0.047 s of the 0.05 s
    EXPECT_GT(Stream(), 0.0f);
    EXPECT_LT(Stream(), 0.5f);
    Run.Run_Frame();
    EXPECT_FLOAT_EQ(Stream(), 0.0f);
}

TEST_F(Sauce_Scene, End_Pour_During_Growth_Kills_The_Pending_Sound) {
    Tool->Start_Pour(0.25f);
    Run_Seconds(0.125);
    const float partial = Stream();
    ASSERT_GT(partial, 0.0f);
    ASSERT_LT(partial, 1.0f);
    Tool->End_Pour();
    // Longer than the 0.125 s of growth that was left, so a sound still waiting for the full
    // stream would have started.
    Run_Seconds(0.5);
    EXPECT_EQ(Plays("Sauce_Loop"), 0);
    EXPECT_EQ(Stops("Sauce_Loop"), 0);
    EXPECT_EQ(Medium_Pulses(), 0);
    EXPECT_FLOAT_EQ(Stream(), 0.0f);
}

TEST_F(Sauce_Scene, Destroy_Tool_Leaves_The_Stream_Where_It_Is) {
    Tool->Start_Pour(0.25f);
    Run_Seconds(0.125);
    Tool->Destroy_Tool();
    // Taken after the call, at about half the growth; a surviving tween would carry the stream on
    // to 1 and start the sound.
    const float stopped = Stream();
    Run_Seconds(0.5);
    EXPECT_FLOAT_EQ(Stream(), stopped);
    EXPECT_EQ(Plays("Sauce_Loop"), 0);
}

TEST_F(Sauce_Scene, Set_Color_Tints_Stream_And_Bottle_Copies_Only) {
    const Engine::Color caramel{0.8f, 0.5f, 0.2f, 1.0f};
    Tool->Set_Color(caramel);
    for (const Engine::Mesh_Renderer* renderer :
         {Tool->Sauce_Renderer.Get(), Tool->Sauce_Tool_Renderer.Get()}) {
        EXPECT_TRUE(renderer->Has_Own_Material(0));
        EXPECT_EQ(renderer->Get_Material(0)->Get_Color("_BaseColor"), caramel);
    }
    // Both renderers were given these shared materials, so white here means that the tint went to
    // copies.
    EXPECT_EQ(Sauce->Get_Color("_BaseColor"), Engine::Color(1.0f));
    EXPECT_EQ(Bottle->Get_Color("_BaseColor"), Engine::Color(1.0f));
}

} // namespace
