// The shipped main camera frames the turntable for the window's shape: a landscape or square window
// shows it about as large as the portrait one does (not lost in the middle), wholly in sight and clear
// of the HUD's top row, and every HUD control stays inside the window. The home screen's title, subtitle
// and play button stay apart and in sight around the turntable, and free decorating frames it above its
// tool tray, in the same shapes.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/content/Content_Library.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_System.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/UI_Control.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

// Window pixels (origin top-left) of what the view shows.
struct Pixel_Box {
    glm::vec2 Min{1e9f}, Max{-1e9f};
    float Width() const { return Max.x - Min.x; }
};

struct View_Fit_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Test_Level_Two_Steps"};
    }

    static bool Home_Shown() {
        return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
    }

    Engine::Scene_Object* Main_Object(const std::string& path) const {
        Engine::Scene* main = Runtime->Get_Scenes().Find_Scene("Main");
        return main ? main->Find_Path(path) : nullptr;
    }

    // The turntable's top rim (the top edge of its mesh's bounds, sampled round) through the main camera
    // in a window of the given size.
    Pixel_Box Turntable_In(glm::vec2 window) const {
        Pixel_Box box;
        const Engine::Camera* camera = Tazu::Camera_Control->Camera.Get();
        Engine::Scene_Object* model = Main_Object("Turntable_Frame/Turntable/Turntable_Model");
        auto* renderer = model ? model->Get_Component<Engine::Mesh_Renderer>() : nullptr;
        EXPECT_TRUE(camera && renderer && renderer->Get_Mesh());
        if (!camera || !renderer || !renderer->Get_Mesh()) return box;
        const Engine::Mesh& mesh = *renderer->Get_Mesh();
        const glm::vec3 low = mesh.Get_Bounds_Min(), high = mesh.Get_Bounds_Max();
        const glm::mat4 to_clip = camera->Get_Projection_Matrix(window.x / window.y) *
                                  camera->Get_View_Matrix() * model->Get_Node().Get_World_Matrix();
        const glm::vec2 centre = (glm::vec2(low.x, low.z) + glm::vec2(high.x, high.z)) * 0.5f;
        const glm::vec2 radius = (glm::vec2(high.x, high.z) - glm::vec2(low.x, low.z)) * 0.5f;
        for (int i = 0; i < 64; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 64.0f;
            const glm::vec2 xz = centre + radius * glm::vec2(std::cos(a), std::sin(a));
            const glm::vec4 clip = to_clip * glm::vec4(xz.x, high.y, xz.y, 1.0f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel((ndc.x + 1.0f) * 0.5f * window.x, (1.0f - ndc.y) * 0.5f * window.y);
            box.Min = glm::min(box.Min, pixel);
            box.Max = glm::max(box.Max, pixel);
        }
        return box;
    }

    static bool Overlap(const Pixel_Box& a, const Pixel_Box& b) {
        return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    }
    static void Expect_Inside(const Pixel_Box& rect, glm::vec2 window) {
        EXPECT_GT(rect.Width(), 0.0f);
        EXPECT_GE(rect.Min.x, 0.0f);
        EXPECT_GE(rect.Min.y, 0.0f);
        EXPECT_LE(rect.Max.x, window.x);
        EXPECT_LE(rect.Max.y, window.y);
    }
    // The window takes the given shape; a real window (with the renderer) is resized through the
    // platform, whose resize event sets the UI's screen size.
    void Resize(glm::vec2 window) {
        if (auto* platform = Runtime->Find_Service<Engine::Platform>())
            platform->Get_Window().Set_Window_Size(glm::ivec2(window));
        else
            Runtime->Find_Service<Engine::Ui_System>()->Set_Screen_Size(window);
        Frames(2);
        ASSERT_EQ(Runtime->Find_Service<Engine::Ui_System>()->Get_Screen_Size(), window);
    }
    // Into the current view: the camera's move is over.
    void Settle() { Frames(static_cast<int>(Frosting::Camera_Control::Move_Duration / Frame) + 2); }

    static std::vector<glm::vec2> Shapes() {
        return {{540.0f, 960.0f}, {1280.0f, 720.0f}, {960.0f, 960.0f}, {720.0f, 1280.0f}, {1080.0f, 2400.0f}};
    }
    // check(window) in a window of each shape, named in the failures.
    template <class Check> void In_Every_Shape(Check check) {
        for (const glm::vec2 window : Shapes()) {
            SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
            Resize(window);
            check(window);
        }
    }

    // A UI object's rectangle in window pixels, origin top-left (y down, as Pixel_Box).
    Pixel_Box Rect_Of(const std::string& path, float window_height) const {
        Engine::Scene_Object* object = Main_Object(path);
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        if (!layout) return {};
        const Engine::Ui_Rect rect = layout->Get_Screen_Rect();
        return {{rect.Min.x, window_height - rect.Max.y}, {rect.Max.x, window_height - rect.Min.y}};
    }
};

TEST_F(View_Fit_Test, Every_Window_Shape_Shows_The_Turntable_Large_Whole_And_Below_The_Hud) {
    Launch();
    Frames(3);
    Press_Play();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    Settle(); // into the game view
    ASSERT_EQ(Tazu::Camera_Control->Get_Cur_Camera(), Tazu::Camera_Control->Game_Camera.Get());

    const glm::vec2 portrait(540.0f, 960.0f);
    const float portrait_width = Turntable_In(portrait).Width();
    const std::vector<std::string> hud = {"Pause_Button", "Coins_Panel",   "Level_Text",
                                          "Progress_Bar", "Rotate_Button", "Flow_Button"};
    In_Every_Shape([&](glm::vec2 window) {
        const Pixel_Box turntable = Turntable_In(window);
        // Scaled to the portrait window's pixels along the side that limits the view.
        const float scale = std::min(window.x / portrait.x, window.y / (portrait.y * 0.75f));
        EXPECT_GT(turntable.Width() / scale, 0.9f * portrait_width);
        EXPECT_LT(turntable.Width() / scale, 1.25f * portrait_width);
        // A portrait view lets the rim reach just past the sides, as it always did.
        if (window.x / window.y > portrait.x / portrait.y) {
            EXPECT_GE(turntable.Min.x, 0.0f);
            EXPECT_LE(turntable.Max.x, window.x);
            EXPECT_LE(turntable.Max.y, window.y);
        }
        const Pixel_Box bar = Rect_Of("Canvas/Game_Screen/Progress_Bar", window.y);
        EXPECT_GE(turntable.Min.y, bar.Max.y) << "the HUD's bar stays off the turntable";
        for (const std::string& name : hud) {
            SCOPED_TRACE(name);
            Expect_Inside(Rect_Of("Canvas/Game_Screen/" + name, window.y), window);
        }
    });
}

TEST_F(View_Fit_Test, Home_Title_Subtitle_And_Play_Stay_Apart_In_Sight_And_Around_The_Turntable) {
    Launch();
    ASSERT_GT(Run_Until([&] { return Home_Shown(); }), 0);
    Settle();
    ASSERT_EQ(Tazu::Camera_Control->Get_Cur_Camera(), Tazu::Camera_Control->Home_Camera.Get());
    const std::string home = "Canvas/Home_Screen/";
    In_Every_Shape([&](glm::vec2 window) {
        const Pixel_Box title = Rect_Of(home + "Title_Group/Title", window.y);
        const Pixel_Box subtitle = Rect_Of(home + "Title_Group/Subtitle_Back", window.y);
        const Pixel_Box play = Rect_Of(home + "Play_Button", window.y);
        const Pixel_Box hint = Rect_Of(home + "Hint", window.y);
        for (const Pixel_Box& rect : {title, subtitle, play, hint})
            Expect_Inside(rect, window);
        EXPECT_FALSE(Overlap(title, subtitle));
        EXPECT_FALSE(Overlap(subtitle, play));
        EXPECT_FALSE(Overlap(title, play));
        EXPECT_FALSE(Overlap(play, hint));
        // The turntable's top shows between the words above it and the button below.
        const Pixel_Box turntable = Turntable_In(window);
        EXPECT_GE(turntable.Min.y, subtitle.Max.y);
        EXPECT_LE(turntable.Max.y, play.Min.y);
    });
}

struct Free_View_Fit_Test : View_Fit_Test {
    void SetUp() override {
        View_Fit_Test::SetUp();
        Use_Renderer = true; // the free scene's paint tools need their layers
        Custom_Scenes["Free_Mode"] = [this](Engine::Scene& scene) {
            Runtime->Find_Service<Engine::Content_Library>()->Load_Scene(scene, "Free_Mode");
        };
    }
};

TEST_F(Free_View_Fit_Test, Free_Decorating_Frames_The_Turntable_Between_The_Top_Row_And_The_Tray) {
    Launch();
    ASSERT_GT(Run_Until([&] { return Home_Shown(); }), 0);
    Tazu::UI_Control->Home_Screen->Free_Mode_Clicked();
    ASSERT_GT(Run_Until([&] { return Playing(); }), 0);
    Settle();
    ASSERT_EQ(Tazu::Camera_Control->Get_Cur_Camera(), Tazu::Camera_Control->Free_Camera.Get());
    const std::string free = "Canvas/Free_Mode_Screen/";
    In_Every_Shape([&](glm::vec2 window) {
        const Pixel_Box turntable = Turntable_In(window);
        EXPECT_GE(turntable.Min.y, Rect_Of(free + "Home_Button", window.y).Max.y);
        EXPECT_LE(turntable.Max.y, Rect_Of(free + "Tray", window.y).Min.y)
            << "the tray hides the cake's front";
        EXPECT_GE(turntable.Min.x, 0.0f);
        EXPECT_LE(turntable.Max.x, window.x);
        for (const char* name : {"Home_Button", "Photo_Button", "Icing_Button", "Turn_Button", "Color_1",
                                 "Color_8", "Spin_Button", "Topping_Button"})
            Expect_Inside(Rect_Of(free + name, window.y), window);
    });
}

} // namespace
} // namespace Frosting_Test
