/*
 * Runs the paint cursor's two looks and its countdown ring inside a live scene, one frame at a
 * time. Each test gets a fresh cursor hierarchy. Show activates the ring object and fills its arc
 * to 360, each frame then shrinks the arc in proportion to the elapsed time, and Hide or the
 * passing of the delay deactivates the object. Progress is therefore visible only after frames
 * have been run, read back as the object's active flag and the material's "_Arc2" value.
 */
#include "Tools_Fixture.h"

#include "engine/render/Sprite_Renderer.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Paint_Cursor.h"

using namespace Frosting;
using Frosting_Test::Paint_Core_Scene;

namespace {

// A cursor as its template lays it out: two looks and the ring, which starts hidden.
struct Cursor_Scene : Paint_Core_Scene {
    // Members initialise in declaration order: Make_Cursor puts this material on the fill, and
    // Ring is then read from the finished cursor, so these three must keep their order.
    std::shared_ptr<Engine::Material> Ring_Material = Make_Ring_Material();
    Paint_Cursor* Cursor = Make_Cursor();
    Cursor_Progress_Bar* Ring = Cursor->Cursor_Progress_Bar.Get();

    static std::shared_ptr<Engine::Material> Make_Ring_Material() {
        auto material = White_Material("Countdown_Ring");
        material->Set_Float("_Arc2", 360.0f);
        return material;
    }
    Paint_Cursor* Make_Cursor() {
        Engine::Scene_Object* root = Level.Create_Object("Paint_Cursor");
        auto* cursor = root->Add_Component<Paint_Cursor>();
        cursor->Default_Cursor = root->Create_Child("Default_Cursor");
        cursor->Error_Cursor = root->Create_Child("Error_Cursor");
        Engine::Scene_Object* ring_object = root->Create_Child("Cursor_Progress_Bar");
        ring_object->Set_Active(false);
        auto* ring = ring_object->Add_Component<Cursor_Progress_Bar>();
        auto* fill = ring_object->Add_Component<Engine::Sprite_Renderer>();
        fill->Set_Material(Ring_Material);
        ring->Progress_Fill = fill;
        cursor->Cursor_Progress_Bar = ring;
        return cursor;
    }
    bool Ring_Shown() const { return Ring->Get_Object().Is_Active_Self(); }
    // Reads through the renderer rather than Ring_Material, because a countdown gives the fill its
    // own copy and the shared material no longer shows the progress.
    float Arc() const { return Ring->Progress_Fill->Get_Material()->Get_Float("_Arc2", -1.0f); }
};

TEST_F(Cursor_Scene, Each_Look_Leaves_Exactly_One_Look_Active) {
    // The four starting states include both looks on and both off, so a setter that switched just
    // one object, or toggled, would fail.
    for (bool default_active : {false, true})
        for (bool error_active : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "from default " << default_active << ", error " << error_active);
            Cursor->Default_Cursor->Set_Active(default_active);
            Cursor->Error_Cursor->Set_Active(error_active);
            Cursor->Set_Default_Cursor();
            EXPECT_TRUE(Cursor->Default_Cursor->Is_Active_Self());
            EXPECT_FALSE(Cursor->Error_Cursor->Is_Active_Self());
            Cursor->Set_Error_Cursor();
            EXPECT_FALSE(Cursor->Default_Cursor->Is_Active_Self());
            EXPECT_TRUE(Cursor->Error_Cursor->Is_Active_Self());
        }
}

TEST_F(Cursor_Scene, Countdown_Empties_With_The_Frame_Time_And_Hides_On_The_Frame_After_The_Delay) {
    // A value other than 360 lets the test tell the countdown's copy from the shared material,
    // which must still hold 90 at the end.
    Ring_Material->Set_Float("_Arc2", 90.0f); // whatever the asset says, a countdown starts full
    Ring->Show(0.25f);
    EXPECT_TRUE(Ring_Shown());
    EXPECT_FLOAT_EQ(Arc(), 360.0f);
    Run_Seconds(0.125);
    // Half of the delay is gone: 360 * (1 - 0.125 / 0.25) = 180.
    EXPECT_NEAR(Arc(), 180.0f, 1e-3f);
    Run_Seconds(0.125); // exactly 0.25 s: nothing is left, but the delay has not passed yet
    EXPECT_NEAR(Arc(), 0.0f, 1e-3f);
    EXPECT_TRUE(Ring_Shown());
    Run.Run_Frame();
    EXPECT_FLOAT_EQ(Arc(), 0.0f);
    EXPECT_FALSE(Ring_Shown());
    EXPECT_FLOAT_EQ(Ring_Material->Get_Float("_Arc2"), 90.0f) << "the shared material is not changed";
}

TEST_F(Cursor_Scene, Arc_Follows_Uneven_Frame_Times) {
    Ring->Show(1.0f);
    // The arc depends on the summed time: 0.1, 0.4, 0.65 and 0.95 s leave 0.9, 0.6, 0.35 and 0.05
    // of 360.
    const std::pair<float, float> steps[] = {{0.1f, 324.0f}, {0.3f, 216.0f}, {0.25f, 126.0f}, {0.3f, 18.0f}};
    for (const auto& [frame_time, arc] : steps) {
        Run.Run_Frame(frame_time);
        EXPECT_NEAR(Arc(), arc, 1e-3f) << "after a frame of " << frame_time;
    }
    // The total is now 1.05 s; without a clamp the arc would be -18.
    Run.Run_Frame(0.1f);
    EXPECT_FLOAT_EQ(Arc(), 0.0f);
    EXPECT_FALSE(Ring_Shown());
}

TEST_F(Cursor_Scene, Hide_Stops_At_Once_And_The_Next_Show_Starts_From_A_Full_Ring) {
    Ring->Show(0.25f);
    Run_Seconds(0.125);
    Ring->Hide();
    EXPECT_FALSE(Ring_Shown());
    const float hidden_arc = Arc();
    Run_Seconds(0.5);
    EXPECT_FLOAT_EQ(Arc(), hidden_arc) << "a hidden ring gets no frames";

    Ring->Show(0.5f);
    EXPECT_TRUE(Ring_Shown());
    EXPECT_FLOAT_EQ(Arc(), 360.0f);
    Run_Seconds(0.25);
    EXPECT_NEAR(Arc(), 180.0f, 1e-3f) << "the new countdown has the new length";
    // The extra frame is needed because a ring exactly at its delay is still shown.
    Run_Seconds(0.25 + Frame);
    EXPECT_FALSE(Ring_Shown());
}

TEST_F(Cursor_Scene, Show_Of_Zero_Hides_On_The_Next_Frame) {
    Ring->Show(0.0f);
    EXPECT_TRUE(Ring_Shown());
    EXPECT_FLOAT_EQ(Arc(), 360.0f);
    Run.Run_Frame();
    EXPECT_FALSE(Ring_Shown());
    // The arc must end at 0 even though elapsed time cannot be divided by a zero delay.
    EXPECT_FLOAT_EQ(Arc(), 0.0f);
}

TEST_F(Cursor_Scene, A_Ring_That_Is_Not_Used_Ignores_Show_And_Hide) {
    Ring->Enabled = false;
    for (bool shown : {false, true}) {
        SCOPED_TRACE(testing::Message() << "ring object active " << shown);
        Ring->Get_Object().Set_Active(shown);
        Ring->Show(0.25f);
        EXPECT_EQ(Ring_Shown(), shown);
        EXPECT_EQ(Ring->Progress_Fill->Get_Material(), Ring_Material) << "no countdown: no own copy";
        Run_Seconds(0.5);
        EXPECT_EQ(Ring_Shown(), shown) << "no countdown hides it either";
        Ring->Hide();
        EXPECT_EQ(Ring_Shown(), shown);
    }
    // This 360 is the fixture's own value on the shared material, untouched by either Show.
    EXPECT_FLOAT_EQ(Arc(), 360.0f);
}

} // namespace
