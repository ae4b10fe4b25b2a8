// The light's box holds every caster and, for a mesh turning about its own axis (a plate on a
// turntable), stays the same from one angle to the next.
#include "engine/render/Mesh.h"
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/internal/Shadow_Box.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The shipped main scene's light: pitched down 45 degrees, turned 30.
glm::mat4 Light_View() {
    const glm::mat4 turn = glm::rotate(glm::rotate(glm::mat4(1.0f), glm::radians(-30.0f), {0, 1, 0}),
                                       glm::radians(-45.0f), {1, 0, 0});
    const glm::vec3 direction = glm::vec3(turn * glm::vec4(0, 0, -1, 0));
    return glm::lookAt(glm::vec3(0.0f), direction, {0, 1, 0});
}

glm::mat4 Pose(float turn_degrees, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0.3f, -0.2f, 0.1f}),
                                  glm::radians(turn_degrees), {0, 1, 0}),
                      scale);
}

// The box's reach past the mesh's own vertices on each axis (0: tight there); fails if a vertex is outside.
glm::vec3 Slack(const Shadow_Box& box, const glm::mat4& to_light, const Mesh& mesh) {
    glm::vec3 low(1e30f), high(-1e30f);
    for (const Mesh_Vertex& v : mesh.Get_Vertices()) {
        const glm::vec3 q = glm::vec3(to_light * glm::vec4(v.Position, 1.0f));
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(box.Low[axis], low[axis] + 1e-4f) << "axis " << axis;
        EXPECT_GE(box.High[axis], high[axis] - 1e-4f) << "axis " << axis;
    }
    return glm::max(low - box.Low, box.High - high);
}

TEST(Shadow_Box_Test, A_Mesh_Turning_About_Its_Axis_Keeps_One_Tight_Box) {
    const auto dish = Procedural_Mesh::Cylinder(2.8f, 0.14f, 96);
    const glm::mat4 view = Light_View();
    Shadow_Box first;
    first.Add(view * Pose(0.0f), *dish, true);
    for (float turn : {7.0f, 22.5f, 45.0f, 100.0f, 313.0f}) {
        SCOPED_TRACE(turn);
        Shadow_Box box;
        box.Add(view * Pose(turn), *dish, true);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(box.Low[axis], first.Low[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(box.High[axis], first.High[axis], 1e-4f) << "axis " << axis;
        }
        // Within the 96-gon's gap to its circle (2.8 (1 - cos(pi / 96)), about 1.5e-3).
        const glm::vec3 slack = Slack(box, view * Pose(turn), *dish);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LT(slack[axis], 2e-3f) << "axis " << axis;
    }
}

// Where the cylinder is the looser bound (a box, a stretched or squashed mesh) the bounds box still
// holds; a receiver widens the box along the light only.
TEST(Shadow_Box_Test, Every_Mesh_Is_Held_And_A_Receiver_Only_Deepens_The_Box) {
    const auto crate = Procedural_Mesh::Box({1.0f, 0.4f, 2.0f});
    const auto ball = Procedural_Mesh::Sphere(0.5f, 24, 16);
    const glm::mat4 view = Light_View();
    struct Case {
        const char* Name;
        const Mesh& Shape;
        glm::mat4 Model;
    };
    const Case cases[] = {{"turned box", *crate, Pose(30.0f)},
                          {"box, no turn", *crate, Pose(0.0f)},
                          {"stretched ball", *ball, Pose(60.0f, {3.0f, 0.5f, 1.0f})},
                          {"mirrored box", *crate, Pose(15.0f, {-1.0f, 1.0f, 1.0f})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Shadow_Box box;
        box.Add(view * c.Model, c.Shape, true);
        const glm::vec3 slack = Slack(box, view * c.Model, c.Shape);
        if (&c.Shape == crate.get()) { // its corners are vertices: exact
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(slack[axis], 0.0f, 1e-4f) << "axis " << axis;
        }
    }
    Shadow_Box box;
    box.Add(view * Pose(0.0f), *ball, true);
    const Shadow_Box caster_only = box;
    box.Add(view * glm::translate(glm::mat4(1.0f), {0.0f, -3.0f, 0.0f}), *crate, false);
    EXPECT_EQ(box.Low.x, caster_only.Low.x);
    EXPECT_EQ(box.High.x, caster_only.High.x);
    EXPECT_EQ(box.Low.y, caster_only.Low.y);
    EXPECT_EQ(box.High.y, caster_only.High.y);
    EXPECT_LT(box.Low.z, caster_only.Low.z) << "the floor below is farther along the light";
    EXPECT_FALSE(box.Is_Empty());
    EXPECT_TRUE(Shadow_Box{}.Is_Empty());
}

} // namespace
