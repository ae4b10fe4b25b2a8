/*
 * Checks how Camera_Control moves the main camera between the home, game and balloon views, using
 * a real runtime with a fixed 0.05 s frame. Most tests ask for a view, run a stretch of game time
 * and compare the camera's pose and field of view with the marker's values. A move lasts 0.5 s, or
 * ten frames, so 0.25 s is its midpoint in time. Expected midpoint values come from the engine's
 * default ease, so they follow that ease if it changes.
 */
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween_Service.h"
#include "game/ui/Camera_Control.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

using namespace Frosting;

namespace {

// A pose and field of view, used both to place a marker camera and to say where the main camera
// should land. Angles are in degrees.
struct View {
    glm::vec3 Position;
    glm::vec3 Euler;
    float Fov;
};

// The three views differ in position, rotation and field of view, so landing on the wrong one
// fails all three checks in Expect_At.
const View Home{{0, 6, 12}, {340, 0, 0}, 50};
const View Game{{0, 9, 7}, {310, 0, 0}, 40};
const View Balloon{{3, 5, 4}, {330, 20, 0}, 55};

// Members are initialized in declaration order, and each needs the one before it: Main comes from
// Runner, Make_Control creates objects in Main, and Camera is read from Control. Reordering them
// would use a member before it is set. Each test gets a fresh fixture, so no view history carries
// over.
struct Camera_Scene : ::testing::Test {
    static constexpr float Frame = 0.05f;
    Engine::Runtime Runner{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Scene& Main = Runner.Get_Scenes().Create_Scene("Main");
    Camera_Control* Control = Make_Control();
    Engine::Camera* Camera = Control->Camera.Get();

    // The object is a root, so the local pose set here equals the world pose that Position and
    // Expect_At read.
    Engine::Camera* Make_Camera(const char* name, const View& view) {
        Engine::Scene_Object* object = Main.Create_Object(name);
        object->Get_Node().Set_Local_Position(view.Position);
        object->Get_Node().Set_Local_Euler(view.Euler);
        auto* camera = object->Add_Component<Engine::Camera>();
        camera->Field_Of_View = view.Fov;
        return camera;
    }
    Camera_Control* Make_Control() {
        auto* control = Main.Create_Object("Camera_Control")->Add_Component<Camera_Control>();
        // The start at the origin with a field of view of 60 is built into the expected values of
        // the tests below. The camera has its own object, apart from the controller's, so it can
        // outlive the controller.
        control->Camera = Make_Camera("Main_Camera", {{0, 0, 0}, {0, 0, 0}, 60});
        control->Home_Camera = Make_Camera("Home_View", Home);
        control->Game_Camera = Make_Camera("Game_View", Game);
        control->Balloon_Camera = Make_Camera("Balloon_View", Balloon);
        return control;
    }
    glm::vec3 Position() const { return Camera->Get_Node().Get_World_Position(); }
    void Expect_At(const View& view, const char* what) const {
        EXPECT_NEAR(glm::distance(Position(), view.Position), 0.0f, 1e-4f) << what;
        EXPECT_NEAR(Camera->Field_Of_View, view.Fov, 1e-4f) << what;
        const glm::quat want = Engine::Node::Euler_To_Quat(view.Euler);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 when the rotations match. The absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(Camera->Get_Node().Get_World_Rotation(), want)), 1.0f, 1e-5f) << what;
    }
};

// Creation readies the tweening library for every part of the game, not only for the camera's own moves:
// from then on there is one tween service, it advances in the frame with the default ease, and a service
// that was there before stays, with its running tweens.
TEST(Camera_Control_Creation, Readies_One_Running_Tween_Service_And_Keeps_One_Already_There) {
    for (const bool already : {false, true}) {
        SCOPED_TRACE(already ? "a service was there" : "no service before");
        // A new runtime for each round, so the service from one case cannot be found in the other.
        Engine::Runtime runner{Engine::Runtime_Options{.Fixed_Frame_Time = 0.05f}};
        Engine::Tween_Service* before = already ? &Engine::Install_Tweens(runner) : nullptr;
        Engine::Scene& main = runner.Get_Scenes().Create_Scene("Main");
        Engine::Node& moved = main.Create_Object("Moved")->Get_Node();
        // This tween starts before the controller exists. If creating the controller replaced or
        // reset the service, the object would miss the positions checked below.
        if (before) before->Move_Local(moved, {1, 0, 0}, 0.5f);
        ASSERT_EQ(runner.Find_Service<Engine::Tween_Service>(), before);

        main.Create_Object("Camera_Control")->Add_Component<Camera_Control>();
        Engine::Tween_Service* tweens = runner.Find_Service<Engine::Tween_Service>();
        ASSERT_NE(tweens, nullptr);
        if (before)
            EXPECT_EQ(tweens, before) << "a second service would replace the first";
        else
            tweens->Move_Local(moved, {1, 0, 0}, 0.5f);
        // Both cases share these checks, as no frame has run yet: the old tween and the new one
        // are equally far along. After 0.25 s of 0.5 s, x is the eased half of 1, and after the
        // rest it is 1.
        runner.Run_For(0.25);
        EXPECT_NEAR(moved.Get_Local_Position().x, Engine::Evaluate_Ease(Engine::Default_Ease, 0.5f), 1e-4f);
        runner.Run_For(0.25);
        EXPECT_NEAR(moved.Get_Local_Position().x, 1.0f, 1e-5f);
    }
}

TEST_F(Camera_Scene, A_View_Change_Moves_Pose_And_Field_Of_View_Together_In_Half_A_Second) {
    Control->Set_Home_Camera();
    EXPECT_EQ(Control->Get_Cur_Camera(), Control->Home_Camera.Get());
    EXPECT_EQ(Control->Get_Prev_Camera(), nullptr);
    Runner.Run_For(0.25); // halfway in time, further in distance with the default ease-out
    const float eased = Engine::Evaluate_Ease(Engine::Default_Ease, 0.5f);
    // The move starts at the origin, so the expected position is just the target scaled by the
    // eased fraction. The field of view starts at 60 and must lose that same fraction of the 10
    // degrees down to 50.
    EXPECT_NEAR(glm::distance(Position(), Home.Position * eased), 0.0f, 1e-3f);
    EXPECT_NEAR(Camera->Field_Of_View, 60.0f + (Home.Fov - 60.0f) * eased, 1e-3f);
    Runner.Run_For(0.25);
    Expect_At(Home, "after 0.5 s");
    // Another full second shows that the finished move neither repeats nor drifts.
    Runner.Run_For(1.0);
    Expect_At(Home, "and it stays");
}

TEST_F(Camera_Scene, A_New_Change_Stops_The_Running_One_And_Takes_A_Full_Half_Second_From_There) {
    Control->Set_Home_Camera();
    Runner.Run_For(0.2);
    const glm::vec3 reached = Position();
    const float reached_fov = Camera->Field_Of_View;
    // The first move must be caught between its ends. At either end, the test could not tell a
    // restart from the reached point from a restart from an old start or target.
    ASSERT_GT(glm::distance(reached, glm::vec3(0.0f)), 0.1f);
    ASSERT_GT(glm::distance(reached, Home.Position), 0.1f);
    Control->Set_Game_Camera();
    Runner.Run_For(0.25);
    const float eased = Engine::Evaluate_Ease(Engine::Default_Ease, 0.5f);
    EXPECT_NEAR(glm::distance(Position(), reached + (Game.Position - reached) * eased), 0.0f, 1e-3f);
    EXPECT_NEAR(Camera->Field_Of_View, reached_fov + (Game.Fov - reached_fov) * eased, 1e-3f);
    // The second move has now run for 0.45 s. Had it kept the first move's clock, which had 0.3 s
    // left, it would already have arrived.
    Runner.Run_For(0.2);
    EXPECT_GT(glm::distance(Position(), Game.Position), 1e-3f) << "not there after 0.45 s";
    Runner.Run_For(0.05);
    Expect_At(Game, "after the full 0.5 s");
}

TEST_F(Camera_Scene, Target_Values_Are_Read_When_The_Move_Starts) {
    Control->Set_Baloon_Camera();
    // One frame gets the move under way before the marker changes. A controller that followed the
    // marker live would end at {-8, 1, 1} with a field of view of 90 instead of the original
    // balloon view.
    Runner.Run_Frame();
    Control->Balloon_Camera->Get_Node().Set_Local_Position({-8, 1, 1});
    Control->Balloon_Camera->Field_Of_View = 90;
    Runner.Run_For(0.5);
    Expect_At(Balloon, "the marker moved after the start: the move keeps its first target");
}

TEST_F(Camera_Scene, The_Previous_View_Is_Empty_Until_Two_Changes_Have_Happened) {
    // With no previous view the call must do nothing, so the position can be compared exactly with
    // the untouched origin.
    Control->Set_Prev_Camera();
    Runner.Run_For(0.5);
    EXPECT_EQ(Position(), glm::vec3(0.0f)) << "no view yet: nothing moves";
    EXPECT_EQ(Control->Get_Cur_Camera(), nullptr);

    Control->Set_Home_Camera();
    Runner.Run_For(0.5);
    // Home is the current view but nothing came before it. The call must leave Home current rather
    // than swap in the empty previous view.
    Control->Set_Prev_Camera();
    Runner.Run_For(0.5);
    Expect_At(Home, "one change: the previous view is still empty");
    EXPECT_EQ(Control->Get_Cur_Camera(), Control->Home_Camera.Get());
}

// Walks one controller through a level's views, so each row depends on the history left by the
// rows before it. Set_Prev_Camera swaps the two views: from Balloon with Game before it, the
// camera returns to Game and Balloon becomes the previous view. The last row then goes Home with
// Game as the previous view.
TEST_F(Camera_Scene, Views_Of_A_Level_With_The_Balloon_Step) {
    struct Step {
        void (Camera_Control::*Call)();
        const View* Lands;
        Engine::Ref<Engine::Camera> Camera_Control::*Cur;
        // Null means that no previous view is expected, as after the first change.
        Engine::Ref<Engine::Camera> Camera_Control::*Prev;
    };
    const Step steps[] = {
        {&Camera_Control::Set_Home_Camera, &Home, &Camera_Control::Home_Camera, nullptr},
        {&Camera_Control::Set_Game_Camera, &Game, &Camera_Control::Game_Camera, &Camera_Control::Home_Camera},
        {&Camera_Control::Set_Baloon_Camera, &Balloon, &Camera_Control::Balloon_Camera,
         &Camera_Control::Game_Camera},
        {&Camera_Control::Set_Prev_Camera, &Game, &Camera_Control::Game_Camera,
         &Camera_Control::Balloon_Camera},
        {&Camera_Control::Set_Home_Camera, &Home, &Camera_Control::Home_Camera, &Camera_Control::Game_Camera},
    };
    int index = 0;
    for (const Step& step : steps) {
        (Control->*step.Call)();
        // Lets each move finish before the next call, so every row starts from a settled view.
        Runner.Run_For(0.5);
        const std::string what = "step " + std::to_string(index++);
        Expect_At(*step.Lands, what.c_str());
        EXPECT_EQ(Control->Get_Cur_Camera(), (Control->*step.Cur).Get()) << what;
        EXPECT_EQ(Control->Get_Prev_Camera(), step.Prev ? (Control->*step.Prev).Get() : nullptr) << what;
    }
}

TEST_F(Camera_Scene, Two_Calls_Of_Set_Prev_Camera_Go_There_And_Back) {
    Control->Set_Home_Camera();
    // Called with no frame in between, so the camera never reaches Home, yet Home still counts as
    // the previous view. The history follows the calls, not the arrivals.
    Control->Set_Game_Camera();
    Runner.Run_For(0.5);
    Control->Set_Prev_Camera();
    Runner.Run_For(0.5);
    Expect_At(Home, "first");
    Control->Set_Prev_Camera();
    Runner.Run_For(0.5);
    Expect_At(Game, "second");
}

TEST_F(Camera_Scene, Rotation_Takes_The_Shortest_Way) {
    Control->Camera->Get_Node().Set_Local_Euler({0, 350, 0});
    // Replaces the tilt of the Home marker, so yaw is the only angle that changes. From 350 to 10
    // the short way is 20 degrees through 0, and the long way is 340 degrees through 180.
    Control->Home_Camera->Get_Node().Set_Local_Euler({0, 10, 0});
    Control->Set_Home_Camera();
    Runner.Run_For(0.25);
    const float yaw = Camera->Get_Node().Get_World_Euler().y;
    // Part way along the short path the yaw lies just below 360 or just above 0, so either side is
    // accepted. The long path would give a value between 10 and 350.
    EXPECT_TRUE(yaw > 350.0f || yaw < 10.0f) << "through 0, not through 180: " << yaw;
}

TEST_F(Camera_Scene, A_Move_Ends_With_Its_Controller) {
    Control->Set_Game_Camera();
    Runner.Run_For(0.1);
    // Only the controller's object goes. The main camera is on another object, so Position still
    // works, but Control must not be used after the next frame.
    Control->Get_Object().Destroy();
    Runner.Run_Frame(); // destruction takes effect at the end of this frame
    const glm::vec3 reached = Position();
    // The camera must still be well short of the target. Otherwise standing still afterwards could
    // simply mean that the move had finished.
    ASSERT_GT(glm::distance(reached, Game.Position), 1.0f);
    Runner.Run_For(0.5);
    EXPECT_EQ(Position(), reached);
}

} // namespace
