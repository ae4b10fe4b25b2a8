/*
 * Checks how the plate and the turntable turn, spin and tilt over time, and which renderer and
 * material the plate works on. Tests for behaviour the two have in common loop over one table of
 * callbacks, so both must pass the same checks. A test sets a start pose, triggers a motion, lets
 * time pass with Run_Seconds and reads the node's pose. Rows of a loop share one scene, so each
 * motion has to be finished or stopped before the next row; several tests check this through the
 * count of active tweens.
 */
#include "Tools_Fixture.h"

#include "engine/render/Mesh_Renderer.h"
#include "game/play/Plate_Control.h"
#include "game/play/Turntable.h"

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

using namespace Frosting;
using Frosting_Test::Paint_Core_Scene;

namespace {

// The plate and the turntable are separate objects, neither a child of the other, so a turn seen
// on one can't have been inherited from the other.
struct Plate_Scene : Paint_Core_Scene {
    Plate_Control* Plate = Level.Create_Object("Plate")->Add_Component<Plate_Control>();
    Turntable* Table = Level.Create_Object("Turntable")->Add_Component<Turntable>();

    Engine::Node& Plate_Node() const { return Plate->Get_Node(); }
};

// Same orientation (a quaternion and its negation are one rotation).
bool Same_Rotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // limit accepts rotations up to about half a degree apart.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}
// The identity rotation, w first.
const glm::quat Rest{1.0f, 0.0f, 0.0f, 0.0f};

// The plate and the turntable turn alike; each row drives one of them.
struct Turner {
    const char* Name;
    // The callbacks take the scene as an argument because the table is built once, while each test
    // gets a fixture of its own.
    std::function<Engine::Node&(Plate_Scene&)> Node;
    std::function<void(Plate_Scene&)> Spin;
    std::function<void(Plate_Scene&, float, bool)> Set_Rotation;
};

// The node lambdas spell out their reference return type; a deduced one would be a plain Node, not
// the scene's own.
const Turner Turners[] = {
    {"plate", [](Plate_Scene& s) -> Engine::Node& { return s.Plate->Get_Node(); },
     [](Plate_Scene& s) { s.Plate->Rotate_Plate_Centrifugal(); },
     [](Plate_Scene& s, float r, bool smooth) { s.Plate->Set_Plate_Rotation(r, smooth); }},
    {"turntable", [](Plate_Scene& s) -> Engine::Node& { return s.Table->Get_Node(); },
     [](Plate_Scene& s) { s.Table->Rotate_Centrifugal(); },
     [](Plate_Scene& s, float r, bool smooth) { s.Table->Set_Rotation(r, smooth); }},
};

TEST_F(Plate_Scene, Set_Rotation_At_Once_Sets_Only_The_Y_Angle) {
    for (const Turner& turner : Turners) {
        SCOPED_TRACE(turner.Name);
        Engine::Node& node = turner.Node(*this);
        // Non-zero x and z angles show that the set leaves them alone; 400 degrees must read back
        // as 40.
        node.Set_Local_Euler(glm::vec3(10.0f, 0.0f, 5.0f));
        turner.Set_Rotation(*this, 400.0f, false);
        const glm::vec3 euler = node.Get_Local_Euler();
        EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 40.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 5.0f, 1e-3f);
    }
    // Clears the x and z angles left by the loop above before the plate's own angle is read: 400
    // gives 40, -30 gives 330.
    Plate_Node().Set_Local_Euler(glm::vec3(0.0f));
    for (float angle : {400.0f, -30.0f, 720.0f}) {
        Plate->Set_Plate_Rotation(angle, false);
        EXPECT_NEAR(Plate->Get_Plate_Angle(), Engine::Node::Wrap_Degrees(angle), 1e-3f) << angle;
    }
}

TEST_F(Plate_Scene, Smooth_Rotation_Returns_To_Rest_In_Half_A_Second_Whatever_The_Angle) {
    for (const Turner& turner : Turners)
        for (float angle : {0.0f, 90.0f, 400.0f, -30.0f}) {
            SCOPED_TRACE(testing::Message() << turner.Name << " with " << angle);
            Engine::Node& node = turner.Node(*this);
            // Turned on all three axes, so the return has to undo x and z as well as y. The angle
            // passed in has no effect on where a smooth call ends.
            node.Set_Local_Euler(glm::vec3(20.0f, 135.0f, 10.0f));
            turner.Set_Rotation(*this, angle, true);
            Run_Seconds(0.25);
            EXPECT_FALSE(Same_Rotation(node.Get_Local_Rotation(), Rest)) << "on its way";
            Run_Seconds(0.25);
            EXPECT_TRUE(Same_Rotation(node.Get_Local_Rotation(), Rest));
        }
}

TEST_F(Plate_Scene, A_Direct_Set_Stops_A_Return_To_Rest_Still_Running) {
    // The next step starts turning the plate while the last one's return to rest is under way.
    for (const Turner& turner : Turners) {
        SCOPED_TRACE(turner.Name);
        Engine::Node& node = turner.Node(*this);
        node.Set_Local_Euler(glm::vec3(0.0f, 135.0f, 0.0f));
        turner.Set_Rotation(*this, 0.0f, true);
        // Only 0.1 s into the 0.5 s return, so its tween is still running when the first direct
        // set arrives.
        Run_Seconds(0.1);
        for (float angle : {10.0f, 20.0f, 30.0f}) {
            turner.Set_Rotation(*this, angle, false);
            // A frame passes after each set, giving a surviving tween the chance to overwrite the
            // angle.
            Run_Seconds(1.0 / 60.0);
            EXPECT_NEAR(node.Get_Local_Euler().y, angle, 1e-3f) << "the set angle holds for the frame";
        }
        // Only 0.15 s has passed since the return began, so it can't have run out by itself: the
        // direct set ended it.
        EXPECT_EQ(Tweens.Get_Active_Count(), 0u);
    }
}

TEST_F(Plate_Scene, Centrifugal_Spin_Turns_Twice_In_A_Second_From_Where_It_Stands) {
    for (const Turner& turner : Turners) {
        SCOPED_TRACE(turner.Name);
        Engine::Node& node = turner.Node(*this);
        // Starting at 30 shows that the spin adds to the current angle: 30 + 540 = 570, which
        // reads as 210.
        node.Set_Local_Euler(glm::vec3(0.0f, 30.0f, 0.0f));
        const glm::quat start = node.Get_Local_Rotation();
        turner.Spin(*this);
        Run_Seconds(0.5);
        // Half way in time, the default ease (quadratic out) has covered three quarters: 540 degrees.
        EXPECT_NEAR(node.Get_Local_Euler().y, 210.0f, 0.05f);
        Run_Seconds(0.5);
        // Two full turns are 720 degrees, so the end orientation equals the start.
        EXPECT_TRUE(Same_Rotation(node.Get_Local_Rotation(), start));
        EXPECT_EQ(Tweens.Get_Active_Count(), 0u);
    }
}

TEST_F(Plate_Scene, Two_Spins_In_A_Row_Leave_The_Plate_Where_It_Stood) {
    Plate_Node().Set_Local_Euler(glm::vec3(0.0f, 75.0f, 0.0f));
    const glm::quat start = Plate_Node().Get_Local_Rotation();
    Plate->Rotate_Plate_Centrifugal();
    Run_Seconds(0.25);
    Plate->Rotate_Plate_Centrifugal(); // not stopped first: both act on the node
    Run_Seconds(0.25);
    EXPECT_FALSE(Same_Rotation(Plate_Node().Get_Local_Rotation(), start));
    // The second spin began at 0.25 s and ends at 1.25 s; this runs to 1.5 s, past both. Each adds
    // whole turns, so overlapping them leaves no offset.
    Run_Seconds(1.0);
    EXPECT_TRUE(Same_Rotation(Plate_Node().Get_Local_Rotation(), start));
}

// Direction need not have unit length: its length sets how steep the tilt is.
struct Tilt_Case {
    glm::vec2 Direction;
    float Tilt_Degrees; // angle between the plate's up and the vertical while held
};

TEST_F(Plate_Scene, Lift_And_Tilt_Lowers_The_Side_Towards_The_Direction_And_Comes_Back_To_Rest) {
    // The tilt is the arctangent of half the direction's length: length 1 gives 26.57 degrees, and
    // (3, 4), of length 5, gives atan(2.5), about 68.2. A zero direction lifts the plate without
    // tilting it.
    const float unit_tilt = glm::degrees(std::atan(0.5f)); // 26.57
    const Tilt_Case cases[] = {
        {{1.0f, 0.0f}, unit_tilt},  {{0.0f, 1.0f}, unit_tilt},
        {{-0.6f, 0.8f}, unit_tilt}, {{3.0f, 4.0f}, glm::degrees(std::atan(2.5f))},
        {{0.0f, 0.0f}, 0.0f},
    };
    for (const Tilt_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction.x << ", " << c.Direction.y);
        Plate->Rotate_Plate_Directional(c.Direction);
        // The lift and tilt are complete at 0.5 s, held until 1 s, and undone by 1.5 s.
        Run_Seconds(0.5);
        EXPECT_NEAR(Plate_Node().Get_Local_Position().y, 1.2f, 1e-5f);
        const glm::vec3 up = Plate_Node().Get_Local_Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        // up.y is the cosine of the tilt. Rounding can push it just past 1, where acos would give
        // NaN, hence the clamp.
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))), c.Tilt_Degrees, 0.01f);
        // A zero direction can't be normalized and has no side to lower.
        if (glm::length(c.Direction) > 0.0f) {
            const glm::vec2 dir = glm::normalize(c.Direction);
            // The plate's edge towards the direction: x follows the direction's x, z its y.
            const glm::vec3 edge = Plate_Node().Get_Local_Rotation() * glm::vec3(dir.x, 0.0f, dir.y);
            EXPECT_LT(edge.y, -0.1f) << "that side goes down";
            // This cross product is zero when the horizontal part of up is parallel to the
            // direction, so any sideways lean shows here.
            EXPECT_NEAR(up.x * dir.y - up.z * dir.x, 0.0f, 1e-4f) << "tilted along the direction only";
        }
        Run_Seconds(0.5); // held until 1 s
        EXPECT_NEAR(Plate_Node().Get_Local_Position().y, 1.2f, 1e-5f);
        Run_Seconds(0.25);
        // Strictly between the two heights: the plate comes down gradually and doesn't jump at the
        // end of the hold.
        EXPECT_GT(Plate_Node().Get_Local_Position().y, 0.0f);
        EXPECT_LT(Plate_Node().Get_Local_Position().y, 1.2f);
        Run_Seconds(0.25);
        EXPECT_FLOAT_EQ(Plate_Node().Get_Local_Position().y, 0.0f);
        EXPECT_TRUE(Same_Rotation(Plate_Node().Get_Local_Rotation(), Rest));
        EXPECT_EQ(Tweens.Get_Active_Count(), 0u) << "1.5 s in all";
    }
}

TEST_F(Plate_Scene, The_Turntable_Takes_No_Part_In_The_Tilt) {
    Plate->Rotate_Plate_Directional(glm::vec2(1.0f, 0.0f));
    // At this moment the plate is fully raised and tilted, so a turntable that followed it would
    // show it.
    Run_Seconds(0.5);
    EXPECT_TRUE(Same_Rotation(Table->Get_Node().Get_Local_Rotation(), Rest));
    EXPECT_FLOAT_EQ(Table->Get_Node().Get_Local_Position().y, 0.0f);
}

TEST_F(Plate_Scene, Material_Is_The_Shared_Asset_On_The_First_Renderer_Depth_First) {
    // Plate: no renderer itself; "Stand" holds "Cake" (the first, depth-first); "Dish" comes later.
    Engine::Scene_Object& plate = Plate->Get_Object();
    Engine::Scene_Object* stand = plate.Create_Child("Stand");
    auto* cake = stand->Create_Child("Cake")->Add_Component<Engine::Mesh_Renderer>();
    // Dish is one level higher than Cake, so a breadth-first search would wrongly pick it.
    auto* dish = plate.Create_Child("Dish")->Add_Component<Engine::Mesh_Renderer>();
    auto cake_default = White_Material("Cake");
    auto dish_material = White_Material("Dish");
    cake->Set_Materials({cake_default});
    dish->Set_Materials({dish_material});
    EXPECT_EQ(Plate->Get_Plate_Renderer(), cake);
    EXPECT_EQ(Plate->Get_Plate_Material(), cake_default);

    cake->Get_Own_Material(0); // a copy made earlier does not hide the asset put on afterwards
    auto paint = White_Material("Plate_Paint_Regular");
    Plate->Set_Plate_Material(paint);
    EXPECT_EQ(Plate->Get_Plate_Material(), paint) << "the asset itself, not a copy";
    EXPECT_EQ(cake->Get_Material(0), paint);
    EXPECT_EQ(dish->Get_Material(0), dish_material);

    // A renderer on the plate's own node comes first.
    auto* own = plate.Add_Component<Engine::Mesh_Renderer>();
    // The earlier calls returned the cake's renderer, so the lookup must notice a renderer added
    // later.
    EXPECT_EQ(Plate->Get_Plate_Renderer(), own);
}

} // namespace
