// The relative pointer: pixels to scene units, the limit disc, the plate-angle correction, the previous
// positions, and cursor and tool following the canvas pointer.
#include "Paint_Fixture.h"
#include "game/paint/Paint_Pointer.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

struct Paint_Pointer : Paint_Fixture {
    Probe_Paint* Step = nullptr;
    void SetUp() override {
        Paint_Fixture::SetUp();
        Step = Add_Paint_Step<Probe_Paint>("Probe");
        Step->Guided_Painting = false;
        Start_Level();
    }
};

void Expect_Near(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(Paint_Pointer, A_Surface_Height_Is_Ten_Units) {
    Frames(1); // the surface has measured itself
    Expect_Near(Step->Get_Normalized_Position({96.0f, -480.0f}), {1.0f, -5.0f});
}

TEST_F(Paint_Pointer, Starts_At_The_Canvas_Centre) {
    Expect_Near(Step->Get_Pointer_Position(), {0.0f, 0.0f});
    EXPECT_EQ(Step->Get_Paint_Cursor()->Get_Node().Get_Local_Position(), glm::vec3(0.0f));
}

TEST_F(Paint_Pointer, Limited_To_A_Disc) {
    struct Case {
        glm::vec2 In, Out;
    };
    for (const Case& c : {Case{{3.0f, 4.0f}, {1.08f, 1.44f}}, Case{{0.0f, 1.8f}, {0.0f, 1.8f}},
                          Case{{-1.8f, 0.0f}, {-1.8f, 0.0f}}, Case{{0.5f, -0.25f}, {0.5f, -0.25f}},
                          Case{{0.0f, -10.0f}, {0.0f, -1.8f}}}) {
        Step->Update_Pointer_Position(c.In);
        Expect_Near(Step->Get_Pointer_Position(), c.Out);
        EXPECT_LE(glm::length(Step->Get_Pointer_Position()), 1.8f + 1e-6f);
    }
}

TEST_F(Paint_Pointer, Corrected_By_The_Plate_Angle) {
    Step->Update_Pointer_Position({1.0f, 0.0f});
    Expect_Near(Step->Get_Corrected_Pointer_Position(), {1.0f, 0.0f});
    Plate->Set_Plate_Rotation(90.0f, false);
    Step->Update_Pointer_Position({1.0f, 0.0f});
    Expect_Near(Step->Get_Corrected_Pointer_Position(), {0.0f, 1.0f});
    Plate->Set_Plate_Rotation(400.0f, false); // read back as 40
    Step->Update_Pointer_Position({0.0f, 1.5f});
    const float a = glm::radians(40.0f);
    Expect_Near(Step->Get_Corrected_Pointer_Position(), {-1.5f * std::sin(a), 1.5f * std::cos(a)});
}

TEST_F(Paint_Pointer, Keeps_The_Previous_Positions) {
    Plate->Set_Plate_Rotation(90.0f, false);
    Step->Update_Pointer_Position({3.0f, 4.0f}); // limited to (1.08, 1.44), corrected to (-1.44, 1.08)
    Step->Update_Pointer_Position({0.5f, 0.0f});
    Expect_Near(Step->Prev_Pointer(), {1.08f, 1.44f});
    Expect_Near(Step->Prev_Corrected(), {-1.44f, 1.08f});
    Expect_Near(Step->Get_Pointer_Position(), {0.5f, 0.0f});
    Expect_Near(Step->Get_Corrected_Pointer_Position(), {0.0f, 0.5f});
}

TEST_F(Paint_Pointer, Cursor_And_Tool_Follow_The_Canvas_Pointer) {
    Plate->Set_Plate_Rotation(90.0f, false);
    Step->Update_Pointer_Position({3.0f, 4.0f});
    const glm::vec3 expected(1.08f, 1.44f, 0.0f);
    for (const Engine::Component* follower :
         {static_cast<const Engine::Component*>(Step->Get_Paint_Cursor()),
          static_cast<const Engine::Component*>(Step->Get_Paint_Tool())}) {
        const glm::vec3 at = follower->Get_Node().Get_Local_Position();
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

// A press does not move the pointer; the tool takes the step's colour when shown.
TEST_F(Paint_Pointer, A_Press_Moves_Nothing) {
    Step->Update_Pointer_Position({0.7f, -0.3f});
    Step->On_Pointer_Down({400.0f, 100.0f});
    Expect_Near(Step->Get_Pointer_Position(), {0.7f, -0.3f});
    EXPECT_EQ(Tool_Of(*Step)->Calls.front(), "color");
}

// The pointer alone: a chain of moves, each limited to the disc first and then seen over the plate at
// its own angle (counter-clockwise, any angle), each leaving the positions it replaced as the previous.
TEST(Paint_Pointer_Rule, Moves_Limit_Then_Turn) {
    struct Move {
        glm::vec2 To;
        float Plate_Angle;
        glm::vec2 Canvas, Plate;
    };
    const float r = Frosting::Paint_Pointer::Limit_Pointer_Radius;
    const float s = std::sqrt(0.5f);
    const Move moves[] = {
        {{0.0f, 0.0f}, 30.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},       // the centre: no direction to keep
        {{1.0f, 0.0f}, 90.0f, {1.0f, 0.0f}, {0.0f, 1.0f}},       // a quarter turn counter-clockwise
        {{1.0f, 0.0f}, -90.0f, {1.0f, 0.0f}, {0.0f, -1.0f}},     // negative angles turn back
        {{1.0f, 0.0f}, 450.0f, {1.0f, 0.0f}, {0.0f, 1.0f}},      // past a full turn
        {{0.0f, 5.0f}, 180.0f, {0.0f, r}, {0.0f, -r}},           // limited before it is turned
        {{-r * s, -r * s}, 45.0f, {-r * s, -r * s}, {0.0f, -r}}, // on the rim: kept
        {{30.0f, -40.0f}, 0.0f, {0.6f * r, -0.8f * r}, {0.6f * r, -0.8f * r}},
    };
    Frosting::Paint_Pointer pointer;
    glm::vec2 canvas_before(0.0f), plate_before(0.0f);
    for (const Move& m : moves) {
        pointer.Move_Pointer(m.To, m.Plate_Angle);
        const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 1e-5f; };
        EXPECT_TRUE(near(pointer.Pointer_Position, m.Canvas)) << m.To.x << ", " << m.To.y;
        EXPECT_TRUE(near(pointer.Corrected_Pointer_Position, m.Plate)) << m.To.x << ", " << m.To.y;
        EXPECT_EQ(pointer.Prev_Pointer_Position, canvas_before);
        EXPECT_EQ(pointer.Prev_Corrected_Pointer_Position, plate_before);
        canvas_before = pointer.Pointer_Position;
        plate_before = pointer.Corrected_Pointer_Position;
    }
}

} // namespace
} // namespace Frosting_Test
