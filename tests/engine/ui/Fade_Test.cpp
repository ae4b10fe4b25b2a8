/*
 * Checks how a graphic's opacity fades over frames and what that opacity does to drawing and hit
 * testing. Each test starts with a full-size image at opacity 1, and those that fade it step the
 * runtime by whole frames of 1/60 s of game time, so a duration can be read as a number of frames.
 * Values on the way are compared with a tolerance, but end values exactly, because a fade has to
 * land on its target.
 */
#include "Ui_Fixture.h"

using namespace Engine;

namespace {
struct Fade : Ui_Fixture {
    Ui_Image* Image = nullptr;
    void SetUp() override {
        Canvas* canvas = Make_Canvas();
        Image = Make_Box(canvas->Get_Object(), "Curtain", {0, 0}, {1080, 1920})->Add_Component<Ui_Image>();
        Runtime.Run_Frame(); // the fades below start between frames, as from a routine or handler
    }
};
constexpr float Tolerance = 1e-4f;
} // namespace

TEST_F(Fade, Opacity_Follows_Game_Time_On_The_Fixed_Frame_Step) {
    Image->Cross_Fade_Alpha(0.0f, 0.25f); // 15 frames of 1/60 s
    EXPECT_FLOAT_EQ(Image->Get_Alpha(), 1.0f);
    for (int frame = 1; frame <= 14; ++frame) {
        Runtime.Run_Frame();
        // The fade is linear: after 6 of the 15 frames, for example, the opacity is 1 - 6/15 =
        // 0.6.
        EXPECT_NEAR(Image->Get_Alpha(), 1.0f - static_cast<float>(frame) / 15.0f, Tolerance) << frame;
        EXPECT_TRUE(Image->Is_Fading());
    }
    Runtime.Run_Frame();
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
    EXPECT_FALSE(Image->Is_Fading());
}

TEST_F(Fade, Half_Time_Scale_Takes_Twice_As_Many_Frames) {
    Runtime.Get_Time().Time_Scale = 0.5f;
    Image->Cross_Fade_Alpha(0.0f, 0.25f);
    Runtime.Run_Frames(15);
    EXPECT_NEAR(Image->Get_Alpha(), 0.5f, Tolerance);
    // At half speed the fade lasts 30 frames. After 29 of them one step of 1/30 is left.
    Runtime.Run_Frames(14);
    EXPECT_NEAR(Image->Get_Alpha(), 1.0f / 30.0f, Tolerance);
    Runtime.Run_Frame();
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
    Runtime.Get_Time().Time_Scale = 0.0f; // a paused game holds a fade
    Image->Cross_Fade_Alpha(1.0f, 0.1f);
    Runtime.Run_Frames(10);
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
}

TEST_F(Fade, A_New_Fade_Replaces_The_Running_One_From_The_Current_Opacity) {
    Image->Cross_Fade_Alpha(0.0f, 0.25f);
    Runtime.Run_Frames(6);
    ASSERT_NEAR(Image->Get_Alpha(), 0.6f, Tolerance);
    // The new fade covers the remaining 0.4, so halfway through it the opacity is 0.6 + 0.2 = 0.8.
    Image->Cross_Fade_Alpha(1.0f, 0.5f); // 30 frames from 0.6
    Runtime.Run_Frames(15);
    EXPECT_NEAR(Image->Get_Alpha(), 0.8f, Tolerance);
    Runtime.Run_Frames(15);
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
    Runtime.Run_Frames(20); // the first fade is gone for good
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
}

TEST_F(Fade, A_Zero_Duration_Sets_The_Opacity_At_Once_And_Ends_A_Running_Fade) {
    Image->Cross_Fade_Alpha(0.0f, 1.0f);
    Runtime.Run_Frames(3);
    Image->Cross_Fade_Alpha(1.0f, 0.0f);
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
    EXPECT_FALSE(Image->Is_Fading());
    // No frame was needed for the change; these show that the old fade does not resume.
    Runtime.Run_Frames(3);
    EXPECT_EQ(Image->Get_Alpha(), 1.0f);
}

TEST_F(Fade, A_Fade_Pauses_While_Its_Graphic_Is_Hidden) {
    Image->Cross_Fade_Alpha(0.0f, 0.25f);
    Runtime.Run_Frames(3);
    Image->Get_Object().Set_Active(false);
    // Twice the length of the whole fade, yet the opacity stays at the 0.8 reached after 3 of 15
    // frames. The other 12 run once the image is shown again.
    Runtime.Run_Frames(30);
    EXPECT_NEAR(Image->Get_Alpha(), 0.8f, Tolerance);
    Image->Get_Object().Set_Active(true);
    Runtime.Run_Frames(12);
    EXPECT_EQ(Image->Get_Alpha(), 0.0f);
}

TEST_F(Fade, The_Displayed_Opacity_Multiplies_The_Drawn_Tint) {
    Image->Tint = {1.0f, 0.5f, 0.25f, 0.5f};
    Image->Set_Alpha(0.5f);
    Ui_Draw_List list;
    Ui.Build_Draw_List(list);
    ASSERT_EQ(list.size(), 1u);
    // Only the alpha channel is multiplied, 0.5 * 0.5 = 0.25; the colour stays as it was.
    EXPECT_EQ(list[0].Tint, (Color{1.0f, 0.5f, 0.25f, 0.25f}));
    Image->Set_Alpha(0.0f); // fully faded out: nothing to draw, still a raycast target
    list.clear();
    Ui.Build_Draw_List(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Ui.Raycast({10, 10}), Image);
}
