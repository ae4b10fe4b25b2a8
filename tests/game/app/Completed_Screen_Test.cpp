// The finished cake on show: at completion the camera moves to the hero view and the completed screen
// frames the cake (its card above it, its buttons below it), on the shipped main scene.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/ui/Rect_Layout.h"
#include "game/ui/Camera_Control.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

// The level list holds one test level, so a single play-through is enough to reach the completed
// screen.
struct Completed_Screen_Test : Frame_Fixture {
    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Level_A"};
        Add_Level("Level_A", {"A1"});
    }
    // A path that finds nothing is recorded as a failure and gives an empty rect, so the rest of
    // the test still runs. The object found must carry a Rect_Layout.
    Engine::Ui_Rect Rect_Of(const std::string& path) const {
        Engine::Scene_Object* object = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->Get_Component<Engine::Rect_Layout>()->Get_Screen_Rect() : Engine::Ui_Rect{};
    }
};

TEST_F(Completed_Screen_Test, The_Camera_Shows_The_Cake_In_The_Hero_View_Between_The_Card_And_The_Buttons) {
    Launch();
    // Play starts from the home screen, so the test first waits until that screen is active.
    // UI_Control is tested before it is used because it can still be null during the first frames.
    ASSERT_GT(Run_Until([] {
                  return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
              }),
              0);
    Play_Level_Through();
    Frosting::Camera_Control& cameras = *Tazu::Camera_Control;
    ASSERT_NE(cameras.Hero_Camera.Get(), nullptr);
    EXPECT_EQ(cameras.Get_Cur_Camera(), cameras.Hero_Camera.Get());
    // The cast drops a part frame and the added one makes up for it: a move of 2.5 frames runs 3.
    // Compared any earlier, the camera would still be on its way to the hero view.
    Frames(static_cast<int>(Frosting::Camera_Control::Move_Duration / Frame) + 1);
    const Engine::Camera& camera = *cameras.Camera;
    const Engine::Node& hero = cameras.Hero_Camera->Get_Node();
    EXPECT_LT(glm::distance(camera.Get_Node().Get_World_Position(), hero.Get_World_Position()), 1e-3f);
    EXPECT_FLOAT_EQ(camera.Field_Of_View, cameras.Hero_Camera->Field_Of_View);

    // Where the cake's top and its plate's rim come on screen (540 x 960, origin bottom left).
    const glm::mat4 view_projection =
        camera.Get_Projection_Matrix(540.0f / 960.0f) * camera.Get_View_Matrix();
    // Dividing by w gives -1 to 1 on both axes. Half the screen size then scales that to pixels: x
    // of -1, 0 and 1 becomes 0, 270 and 540. The result can be compared directly with the layouts'
    // screen rects.
    const auto on_screen = [&](glm::vec3 world) {
        const glm::vec4 clip = view_projection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::vec2((ndc.x + 1.0f) * 270.0f, (ndc.y + 1.0f) * 480.0f);
    };
    const Engine::Ui_Rect card = Rect_Of("Canvas/Level_Completed_Screen/Card");
    const Engine::Ui_Rect next = Rect_Of("Canvas/Level_Completed_Screen/Next_Button");
    for (const glm::vec3 point :
         {glm::vec3(0, 1.2f, -1.8f), glm::vec3(0, 1.2f, 1.8f), glm::vec3(0, 0, 2.6f)}) {
        const glm::vec2 at = on_screen(point);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 540.0f);
        // Screen y grows upwards, so the card's lower edge is its Min and the button's upper edge
        // is its Max.
        EXPECT_LT(at.y, card.Min.y) << "the card covers the cake at " << at.y;
        EXPECT_GT(at.y, next.Max.y) << "the next button covers the cake at " << at.y;
    }
    // The turntable's rim, all round its top, stays above the coin row.
    Engine::Scene_Object* model =
        Runtime->Get_Scenes().Find_Scene("Main")->Find_Path("Turntable_Frame/Turntable/Turntable_Model");
    auto* renderer = model ? model->Get_Component<Engine::Mesh_Renderer>() : nullptr;
    ASSERT_TRUE(renderer && renderer->Get_Mesh());
    const glm::vec3 low = renderer->Get_Mesh()->Get_Bounds_Min(),
                    high = renderer->Get_Mesh()->Get_Bounds_Max();
    // The mesh bounds are in the model's own space, so each rim point goes through this matrix
    // before it is projected.
    const glm::mat4 to_world = model->Get_Node().Get_World_Matrix();
    const Engine::Ui_Rect coins = Rect_Of("Canvas/Level_Completed_Screen/Coins_Row");
    float rim_bottom = 1e9f;
    // Walks the ellipse that fills the bounds seen from above, at the height of their top: step 0
    // lies at high.x, step 16 at high.z. The lowest of the 64 screen heights is kept.
    for (int i = 0; i < 64; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 64.0f;
        const glm::vec2 centre = (glm::vec2(low.x, low.z) + glm::vec2(high.x, high.z)) * 0.5f;
        const glm::vec2 radius = (glm::vec2(high.x, high.z) - glm::vec2(low.x, low.z)) * 0.5f;
        const glm::vec2 xz = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        rim_bottom =
            std::min(rim_bottom, on_screen(glm::vec3(to_world * glm::vec4(xz.x, high.y, xz.y, 1.0f))).y);
    }
    EXPECT_GT(rim_bottom, coins.Max.y) << "the coin row covers the turntable's rim";

    Press_Next();
    EXPECT_EQ(cameras.Get_Cur_Camera(), cameras.Home_Camera.Get());
}

} // namespace
} // namespace Frosting_Test
