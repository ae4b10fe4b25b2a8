#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "engine/ui/Ui_Text.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The real path: a headless window (540 x 960), the renderer, and the UI drawing through its 2D canvas.
// The window's picture is captured inside the Render stage, just before the renderer presents and clears.
struct Ui_Render : ::testing::Test {
    Runtime Run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Renderer* Gl = nullptr;
    Scene* Ui_Scene = nullptr;
    Canvas* Root = nullptr;
    Ui_System* Ui = nullptr;
    Cpu_Image Picture;

    void SetUp() override {
        ASSERT_NE(Install_Platform(Run, Window_Options{.Headless = true}), nullptr);
        Gl = Install_Renderer(Run);
        ASSERT_NE(Gl, nullptr);
        Ui = &Install_Ui(Run);
        Ui_Scene = &Run.Get_Scenes().Create_Scene("Ui");
        Root = Ui_Scene->Create_Object("Canvas")->Add_Component<Canvas>(); // 1080 wide reference: scale 0.5
        Run.Add_Hook(
            e_Frame_Stage::Render, [this] { Picture = Gl->Capture_Window(); }, -1);
    }
    // In layout units of the canvas (twice the window's pixels).
    template <class T> T* Element(const char* name, glm::vec2 min, glm::vec2 size) {
        Scene_Object* object = Root->Get_Object().Create_Child(name);
        auto* layout = object->Add_Component<Rect_Layout>();
        layout->Set_Anchors({0, 0}, {0, 0});
        layout->Pivot = {0, 0};
        layout->Anchored_Position = min;
        layout->Size_Delta = size;
        return object->Add_Component<T>();
    }
    glm::u8vec4 At(int x, int y) const { return Picture.Get_Texel(x, y); }
    int Lit_Texels(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).r > 128) ++lit;
        return lit;
    }
};

} // namespace

TEST_F(Ui_Render, The_Ui_Starts_At_The_Window_Size) {
    EXPECT_EQ(Ui->Get_Screen_Size(), glm::vec2(540, 960)); // before any frame
    EXPECT_EQ(Root->Get_Layout_Rect(), (Ui_Rect{{0, 0}, {1080, 1920}}));
}

TEST_F(Ui_Render, Images_Land_On_Their_Pixels_Over_The_Scene) {
    Element<Ui_Image>("Red", {100, 200}, {200, 100})->Tint = {1, 0, 0, 1}; // pixels (50,100)..(150,150)
    auto* bar = Element<Ui_Image>("Bar", {600, 600}, {200, 200});          // pixels (300,300)..(400,400)
    bar->Tint = {0, 1, 0, 1};
    bar->Fill_Method = e_Fill_Method::Horizontal;
    bar->Set_Fill_Amount(0.5f);
    auto* veil = Element<Ui_Image>("Veil", {100, 200}, {100, 100}); // over the red's left half, half opaque
    veil->Tint = {0, 0, 1, 1};
    veil->Set_Alpha(0.5f);
    Run.Run_Frame();
    ASSERT_EQ(Picture.Get_Width(), 540);
    ASSERT_EQ(Picture.Get_Height(), 960);
    struct Probe {
        glm::ivec2 Pixel;
        glm::u8vec4 Expected;
    };
    const Probe probes[] = {
        {{140, 140}, {255, 0, 0, 255}},  {{110, 104}, {255, 0, 0, 255}}, // red, right of the veil
        {{60, 110}, {128, 0, 128, 255}},                                 // red under half blue
        {{45, 120}, {0, 0, 0, 255}},     {{155, 120}, {0, 0, 0, 255}},   // beside it
        {{120, 95}, {0, 0, 0, 255}},     {{120, 155}, {0, 0, 0, 255}},   // below and above
        {{320, 350}, {0, 255, 0, 255}},  {{345, 305}, {0, 255, 0, 255}}, // filled half of the bar
        {{360, 350}, {0, 0, 0, 255}},    {{395, 395}, {0, 0, 0, 255}},   // empty half
    };
    for (const Probe& probe : probes) {
        const glm::u8vec4 texel = At(probe.Pixel.x, probe.Pixel.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(texel[c], probe.Expected[c], 2)
                << "pixel " << probe.Pixel.x << "," << probe.Pixel.y << " channel " << c;
    }
}

TEST_F(Ui_Render, Text_Is_Drawn_Upright_Inside_Its_Rectangle) {
    auto* text = Element<Ui_Text>("Letter", {200, 400}, {400, 400}); // pixels (100,200)..(300,400)
    text->Text = "T";
    text->Font_Size = 300.0f;
    Run.Run_Frame();
    // The ink's bounding box lies inside the rectangle.
    glm::ivec2 low{540, 960}, high{-1, -1};
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (At(x, y).r > 128) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
    ASSERT_GE(high.x, 0) << "no text drawn";
    EXPECT_GE(low.x, 100);
    EXPECT_GE(low.y, 200);
    EXPECT_LT(high.x, 300);
    EXPECT_LT(high.y, 400);
    EXPECT_GT(high.y - low.y, 60); // a capital of a 150 px font
    // The bar of the T is at the top: its upper fifth holds far more ink than its lower fifth.
    const int fifth = (high.y - low.y + 1) / 5;
    const int upper = Lit_Texels(low.x, high.y + 1 - fifth, high.x + 1, high.y + 1);
    const int lower = Lit_Texels(low.x, low.y, high.x + 1, low.y + fifth);
    EXPECT_GT(upper, 2 * lower);
    EXPECT_GT(lower, 0);
}
