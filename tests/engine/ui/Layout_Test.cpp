/*
 * Checks how anchors, pivots, node scale and canvas scale turn into rectangles, measured from the
 * bottom-left corner with y up. Elements are built under a canvas, the window size is set directly
 * or through a resize event, and Get_Screen_Rect is compared with rectangles worked out by hand.
 * Get_Layout_Rect gives an element in canvas units instead, before canvas and node scale. No test
 * asks for a new layout between a change and a read, so the rectangles have to be up to date by
 * themselves.
 */
#include "Ui_Fixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Ui_Layout.h"

#include <cmath>

using namespace Engine;

namespace {

// On each axis the size is the anchor span times the parent's size, plus Size_Delta. Position then
// moves the pivot away from its place between the anchors. In stretched_with_margin the width is
// 1080 - 40 = 1040, centred, which leaves 20 on either side.
struct Layout_Case {
    const char* Name;
    glm::vec2 Anchor_Min, Anchor_Max, Pivot, Position, Size_Delta;
    Ui_Rect At_1080x1920; // pixels, canvas scale 1
    Ui_Rect At_540x1200;  // pixels; matching the width gives scale 0.5 and a 1080x2400 layout
};

// In pivot_off_centre_moves_rect the pivot sits at the screen centre (540,960), so the lower-left
// corner is 540 - 0.25 * 200 = 490 and 960 - 0.75 * 100 = 885. In the 1080x2400 layout the
// corner's y is 1125, and scale 0.5 makes it 562.5.
const Layout_Case Layout_Cases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {{440, 910}, {640, 1010}},
     {{220, 575}, {320, 625}}},
    {"bottom_left_offset",
     {0, 0},
     {0, 0},
     {0, 0},
     {20, 30},
     {100, 50},
     {{20, 30}, {120, 80}},
     {{10, 15}, {60, 40}}},
    {"stretched_with_margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {{20, 20}, {1060, 1900}},
     {{10, 10}, {530, 1190}}},
    {"top_right_pivot",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 100},
     {{970, 1810}, {1070, 1910}},
     {{485, 1145}, {535, 1195}}},
    {"top_bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 200},
     {{0, 1720}, {1080, 1920}},
     {{0, 1100}, {540, 1200}}},
    {"pivot_off_centre_moves_rect",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.25f, 0.75f},
     {0, 0},
     {200, 100},
     {{490, 885}, {690, 985}},
     {{245, 562.5f}, {345, 612.5f}}},
};

void Expect_Rect(const Ui_Rect& actual, const Ui_Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.Min.x, expected.Min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.Min.y, expected.Min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.Max.x, expected.Max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.Max.y, expected.Max.y, 1e-3f) << label;
}

using Layout = Ui_Fixture;

} // namespace

TEST_F(Layout, Rectangles_Follow_Anchors_And_Pivots_At_Two_Window_Sizes) {
    Canvas* canvas = Make_Canvas();
    // Filled in table order, so that index i below picks both an element and its expected
    // rectangles.
    std::vector<Rect_Layout*> layouts;
    for (const Layout_Case& c : Layout_Cases)
        layouts.push_back(Make_Element(canvas->Get_Object(), c.Name, c.Anchor_Min, c.Anchor_Max, c.Pivot,
                                       c.Position, c.Size_Delta)
                              ->Get_Component<Rect_Layout>());
    Ui.Set_Screen_Size({1080, 1920});
    for (std::size_t i = 0; i < layouts.size(); ++i)
        Expect_Rect(layouts[i]->Get_Screen_Rect(), Layout_Cases[i].At_1080x1920, Layout_Cases[i].Name);
    // The same elements are measured again without being rebuilt, so nothing from the first size
    // may linger.
    Ui.Set_Screen_Size({540, 1200});
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        Expect_Rect(layouts[i]->Get_Screen_Rect(), Layout_Cases[i].At_540x1200, Layout_Cases[i].Name);
        // Layout units stay those of the reference width: twice the pixels here.
        const Ui_Rect screen = layouts[i]->Get_Screen_Rect();
        Expect_Rect(layouts[i]->Get_Layout_Rect(), {screen.Min * 2.0f, screen.Max * 2.0f},
                    Layout_Cases[i].Name);
    }
}

TEST_F(Layout, Children_Are_Laid_Out_Inside_Their_Parent) {
    Canvas* canvas = Make_Canvas();
    Scene_Object* bar =
        Make_Element(canvas->Get_Object(), "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    Scene_Object* plain = bar->Create_Child("No_Layout"); // takes the bar's rectangle
    // Anchored to the middle of the bar's left edge. The bar spans 1720 to 1920, so its middle is
    // 1820 and the icon reaches 25 to either side, 1795 to 1845. An intermediate object that broke
    // the chain of rectangles would show up here.
    Scene_Object* icon = Make_Element(*plain, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {100, 50});
    // The anchors alone give the size: half the bar's width, 540, and its full height.
    Scene_Object* fill = Make_Element(*bar, "Fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    const std::pair<glm::vec2, std::pair<Ui_Rect, Ui_Rect>> sizes[] = {
        {{1080, 1920}, {{{10, 1795}, {110, 1845}}, {{0, 1720}, {540, 1920}}}},
        {{540, 1200}, {{{5, 1137.5f}, {55, 1162.5f}}, {{0, 1100}, {270, 1200}}}},
    };
    for (const auto& [screen, expected] : sizes) {
        Ui.Set_Screen_Size(screen);
        Expect_Rect(icon->Get_Component<Rect_Layout>()->Get_Screen_Rect(), expected.first, "icon");
        Expect_Rect(fill->Get_Component<Rect_Layout>()->Get_Screen_Rect(), expected.second, "fill");
    }
}

TEST_F(Layout, Node_Scale_Scales_The_Element_And_Its_Children_About_The_Pivot) {
    Canvas* canvas = Make_Canvas();
    Scene_Object* panel = Make_Element(canvas->Get_Object(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                       {-100, -50}, {200, 100});
    Scene_Object* inner = Make_Box(*panel, "Inner", {100, 50}, {100, 50}); // the panel's upper-right quarter
    panel->Get_Node().Set_Local_Scale({0.5f, 0.5f, 1.0f});
    // Pivot at the panel's bottom-left (440, 910): the panel shrinks towards it.
    Expect_Rect(panel->Get_Component<Rect_Layout>()->Get_Screen_Rect(), {{440, 910}, {540, 960}}, "panel");
    // Both the offset within the panel and the size are halved: the corner moves to 440 + 50 and
    // 910 + 25, and 100 x 50 becomes 50 x 25.
    Expect_Rect(inner->Get_Component<Rect_Layout>()->Get_Screen_Rect(), {{490, 935}, {540, 960}}, "inner");
    // The layout rectangle is before scaling.
    Expect_Rect(panel->Get_Component<Rect_Layout>()->Get_Layout_Rect(), {{440, 910}, {640, 1010}},
                "panel layout");
}

TEST_F(Layout, Canvas_Scale_Matches_Width_Height_Or_A_Logarithmic_Blend) {
    Canvas* canvas = Make_Canvas();
    struct Case {
        glm::vec2 Screen;
        float Match;
        float Scale;
    };
    // With a 1080x1920 reference, a 2160x1920 window has a width ratio of 2 and a height ratio of
    // 1. The blend works on logarithms, so a match of 0.5 gives 2^0.5, about 1.41, where a plain
    // average would give 1.5. In the last case the height ratio is 2 and a match of 0.25 gives
    // 2^0.25.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1080, 3840}, 0.25f, std::pow(2.0f, 0.25f)},
    };
    for (const Case& c : cases) {
        canvas->Match_Width_Or_Height = c.Match;
        EXPECT_NEAR(canvas->Get_Scale_Factor(c.Screen), c.Scale, 1e-5f) << c.Screen.x << "x" << c.Screen.y;
    }
    // In this mode the window size no longer affects the scale. A factor of 2 means two pixels per
    // unit, so 540x960 pixels leave a layout of 270x480.
    canvas->Scale_Mode = e_Canvas_Scale_Mode::Constant_Pixel_Size;
    canvas->Scale_Factor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->Get_Scale_Factor({540, 960}), 2.0f);
    Ui.Set_Screen_Size({540, 960});
    EXPECT_EQ(canvas->Get_Layout_Rect(), (Ui_Rect{{0, 0}, {270, 480}}));
}

TEST_F(Layout, A_Resize_Event_Lays_The_Canvas_Out_Again) {
    Canvas* canvas = Make_Canvas();
    auto* bar = Make_Element(canvas->Get_Object(), "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200})
                    ->Get_Component<Rect_Layout>();
    Platform_Event resize;
    resize.Kind = e_Platform_Event_Kind::Window_Resized;
    resize.Drawable_Size = {540, 1200};
    // The new size goes in as a queued event and not through Set_Screen_Size, so it takes a frame
    // to arrive. The bar's 200 units then cover 100 pixels at scale 0.5.
    Events.Queue(resize);
    Runtime.Run_Frame();
    EXPECT_EQ(Ui.Get_Screen_Size(), glm::vec2(540, 1200));
    Expect_Rect(bar->Get_Screen_Rect(), {{0, 1100}, {540, 1200}}, "bar");
}

// Uses a bare Runtime and not Ui_Fixture, because the point is a canvas in a runtime that has no
// UI system set up.
TEST(Canvas_Without_Ui, Says_So_In_The_Log) {
    Log_Set_Console(false);
    // Created before the canvas is added. No frame is run, so the error has to be logged while the
    // component is being added.
    Log_Capture log;
    Runtime runtime;
    Scene& scene = runtime.Get_Scenes().Create_Scene("No_Ui");
    scene.Create_Object("Menu")->Add_Component<Canvas>();
    EXPECT_TRUE(log.Contains("Canvas \"Menu\": no Ui_System", e_Log_Level::Error));
}
