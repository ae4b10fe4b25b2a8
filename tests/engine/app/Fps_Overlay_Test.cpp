/*
 * Runs the frame-rate overlay on a headless window with a real renderer and UI, and uses the count
 * of canvas quads drawn to tell whether its text is on screen.
 */
#include "engine/app/Fps_Overlay.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui_Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(Fps_Overlay_Test, F3_Shows_The_Figures_On_Top_And_F3_Again_Hides_Them) {
    Runtime run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    ASSERT_NE(Install_Platform(run, Window_Options{.Headless = true}), nullptr);
    Renderer* renderer = Install_Renderer(run);
    ASSERT_NE(renderer, nullptr);
    Install_Ui(run);
    Fps_Overlay overlay(run);
    const auto quads_next_frame = [&] {
        run.Run_Frame();
        return renderer->Get_Frame_Stats().Canvas_Quads;
    };
    // Nothing is drawn before the first key press.
    EXPECT_EQ(quads_next_frame(), 0u);
    ASSERT_TRUE(Push_Key_Event("F3", true));
    run.Run_Frame();
    EXPECT_TRUE(overlay.Is_Shown());
    // Half a second of frames, as the runner reports them: the text is made, and drawn from then on.
    for (int i = 0; i <= 31; ++i)
        overlay.Note_Frame(2.0, true, static_cast<double>(i) / 60.0);
    // The 32 reports run from 0 to 31/60 s, just past half a second, so the text now exists and
    // adds one quad.
    EXPECT_EQ(quads_next_frame(), 1u);
    EXPECT_EQ(renderer->Get_Frame_Stats().Presented, 1u) << "the new text is a changed picture";
    // The key is released first, so that the next press is a new one.
    ASSERT_TRUE(Push_Key_Event("F3", false));
    ASSERT_TRUE(Push_Key_Event("F3", true));
    EXPECT_EQ(quads_next_frame(), 0u);
    EXPECT_FALSE(overlay.Is_Shown());
}

} // namespace
