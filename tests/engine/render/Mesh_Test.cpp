#include "Render_Fixture.h"

#include "engine/render/Light.h"

#include <glm/geometric.hpp>

using namespace Engine;

namespace {

TEST(Procedural_Mesh_Test, Every_Shape_Has_Unit_Normals_Uvs_In_Range_And_Outward_Front_Faces) {
    struct Case {
        const char* Name;
        std::shared_ptr<Mesh> Shape;
        bool Closed; // every normal points away from the centre
    };
    const Case cases[] = {
        {"box", Procedural_Mesh::Box({1, 2, 3}), true},
        {"sphere", Procedural_Mesh::Sphere(0.5f, 16, 8), true},
        {"cylinder", Procedural_Mesh::Cylinder(0.5f, 1.0f, 16), true},
        {"cone", Procedural_Mesh::Cone(0.5f, 1.0f, 16), true},
        {"torus", Procedural_Mesh::Torus(0.5f, 0.2f, 16, 8), false},
        {"disc", Procedural_Mesh::Disc(0.5f, 16), false},
        {"capsule", Procedural_Mesh::Capsule(0.5f, 2.0f, 16, 4), true},
        {"plane", Procedural_Mesh::Plane({2, 2}, 3), false},
        {"quad", Procedural_Mesh::Quad(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto& vertices = c.Shape->Get_Vertices();
        const auto& indices = c.Shape->Get_Indices();
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(indices.size() % 3, 0u);
        for (const Mesh_Vertex& v : vertices) {
            EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
            EXPECT_GE(v.Uv.x, 0.0f);
            EXPECT_LE(v.Uv.x, 1.0f);
            EXPECT_GE(v.Uv.y, 0.0f);
            EXPECT_LE(v.Uv.y, 1.0f);
            if (c.Closed) {
                EXPECT_GE(glm::dot(v.Normal, v.Position), -1e-4f);
            }
        }
        int facing_out = 0, degenerate = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            ASSERT_LT(indices[i + 2], vertices.size());
            const Mesh_Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                              &d = vertices[indices[i + 2]];
            const glm::vec3 face = glm::cross(b.Position - a.Position, d.Position - a.Position);
            if (glm::length(face) < 1e-7f) {
                ++degenerate;
                continue;
            }
            facing_out += glm::dot(face, a.Normal + b.Normal + d.Normal) > 0.0f;
        }
        EXPECT_EQ(facing_out + degenerate, static_cast<int>(indices.size() / 3));
        EXPECT_LT(degenerate, static_cast<int>(indices.size() / 6));
    }
}

TEST(Procedural_Mesh_Test, Shapes_Have_The_Sizes_Asked_For) {
    EXPECT_EQ(Procedural_Mesh::Box({1, 2, 3})->Get_Bounds_Max(), glm::vec3(0.5f, 1.0f, 1.5f));
    EXPECT_NEAR(Procedural_Mesh::Sphere(2.0f)->Get_Bounds_Max().y, 2.0f, 1e-5f);
    EXPECT_NEAR(Procedural_Mesh::Capsule(0.5f, 3.0f)->Get_Bounds_Max().y, 1.5f, 1e-5f);
    EXPECT_NEAR(Procedural_Mesh::Cylinder(1.0f, 4.0f)->Get_Bounds_Min().y, -2.0f, 1e-5f);
    EXPECT_NEAR(Procedural_Mesh::Torus(1.0f, 0.25f)->Get_Bounds_Max().x, 1.25f, 1e-5f);
}

TEST(Sprite_Shape_Test, Generated_Shapes_Fill_Their_Quad) {
    Sprite sprite;
    struct Case {
        e_Sprite_Shape Shape;
        glm::vec2 Point;
        float Alpha;
    };
    const Case cases[] = {
        {e_Sprite_Shape::Disc, {0.0f, 0.0f}, 1.0f},   {e_Sprite_Shape::Disc, {0.99f, 0.0f}, 1.0f},
        {e_Sprite_Shape::Disc, {0.8f, 0.8f}, 0.0f},   {e_Sprite_Shape::Ring, {0.0f, 0.0f}, 0.0f},
        {e_Sprite_Shape::Ring, {0.0f, 0.9f}, 1.0f},   {e_Sprite_Shape::Star, {0.0f, 0.95f}, 1.0f},
        {e_Sprite_Shape::Star, {0.0f, -0.95f}, 0.0f}, {e_Sprite_Shape::Star, {0.0f, 0.0f}, 1.0f},
        {e_Sprite_Shape::Heart, {0.0f, 0.0f}, 1.0f},  {e_Sprite_Shape::Heart, {0.0f, 0.95f}, 0.0f},
        {e_Sprite_Shape::Heart, {0.4f, 0.45f}, 1.0f}, {e_Sprite_Shape::Square, {0.99f, -0.99f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.Shape) << " at " << c.Point.x << ", " << c.Point.y);
        sprite.Shape = c.Shape;
        EXPECT_EQ(sprite.Shape_Alpha(c.Point), c.Alpha);
    }
    sprite.Shape = e_Sprite_Shape::Disc;
    sprite.Softness = 0.5f;
    EXPECT_EQ(sprite.Shape_Alpha({0.4f, 0.0f}), 1.0f);
    EXPECT_NEAR(sprite.Shape_Alpha({0.75f, 0.0f}), 0.5f, 1e-5f);
    EXPECT_EQ(sprite.Shape_Alpha({1.0f, 0.0f}), 0.0f);
}

using Lit_Test = Render_Fixture;

// A box over a floor, lit from straight above, seen from above: the floor under the box is in
// shadow only while the box casts shadows.
TEST_F(Lit_Test, A_Shadow_Caster_Darkens_The_Floor_Beneath_It) {
    auto target = Target(64, 64);
    Camera* camera = Ortho_Camera(target, 2.0f);
    camera->Get_Node().Set_Local_Position({0.0f, 10.0f, 0.0f});
    camera->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f}); // looking down -y
    Scene_Object* sun = Scene->Create_Object("Sun");
    sun->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
    Light* light = sun->Add_Component<Light>();
    light->Shadow_Strength = 1.0f;
    auto lit = std::make_shared<Material>(Find_Builtin_Shader("Lit"));
    auto add = [&](std::shared_ptr<Mesh> mesh, glm::vec3 position) {
        Scene_Object* object = Scene->Create_Object("Shape");
        object->Get_Node().Set_Local_Position(position);
        auto* renderer = object->Add_Component<Mesh_Renderer>();
        renderer->Set_Mesh(std::move(mesh));
        renderer->Set_Material(0, lit);
        return renderer;
    };
    add(Procedural_Mesh::Plane({4.0f, 4.0f}), {0.0f, 0.0f, 0.0f});
    Mesh_Renderer* box = add(Procedural_Mesh::Box({0.5f, 0.5f, 0.5f}), {1.0f, 1.0f, 1.0f});
    // Floor texel at (x, z): the camera's up is -z.
    auto floor_red = [&](const Cpu_Image& image, float x, float z) {
        const int u = static_cast<int>((x + 2.0f) * 16.0f), v = static_cast<int>((2.0f - z) * 16.0f);
        return static_cast<int>(image.Get_Texel(u, v).r);
    };
    Cpu_Image image = Frame_And_Read(*target);
    EXPECT_EQ(floor_red(image, 1.6f, 1.6f), floor_red(image, -1.0f, -1.0f)) << "open floor is evenly lit";
    // Straight under the box the camera sees the box's top, so slant the sun and look beside it.
    sun->Get_Node().Set_Local_Euler({-60.0f, 0.0f, 0.0f}); // light travels down and towards -z
    image = Frame_And_Read(*target);
    const int shadowed = floor_red(image, 1.0f, 0.2f), open = floor_red(image, -1.0f, 0.2f);
    EXPECT_LT(shadowed + 20, open) << "shadow " << shadowed << " vs open " << open;
    box->Set_Cast_Shadows(false);
    image = Frame_And_Read(*target);
    EXPECT_NEAR(floor_red(image, 1.0f, 0.2f), floor_red(image, -1.0f, 0.2f), 2);
}

TEST_F(Lit_Test, The_Lit_Shader_Takes_Base_Color_And_Faces_Toward_The_Light_Are_Brighter) {
    auto target = Target(64, 64);
    Ortho_Camera(target, 2.0f);
    Scene_Object* sun = Scene->Create_Object("Sun");
    sun->Get_Node().Set_Local_Euler({0.0f, -30.0f, 0.0f}); // travels along -z, turned towards +x
    sun->Add_Component<Light>()->Shadows = false;
    auto lit = std::make_shared<Material>(Find_Builtin_Shader("Lit"));
    lit->Set_Color("_BaseColor", Color(0.6f, 0.15f, 0.15f, 1.0f));
    Scene_Object* ball = Scene->Create_Object("Ball");
    auto* renderer = ball->Add_Component<Mesh_Renderer>();
    renderer->Set_Mesh(Procedural_Mesh::Sphere(1.5f, 48, 24));
    renderer->Set_Material(0, lit);
    const Cpu_Image image = Frame_And_Read(*target);
    const glm::u8vec4 centre = image.Get_Texel(32, 32);
    EXPECT_GT(centre.r, centre.g + 60) << "reddish";
    EXPECT_GT(image.Get_Texel(20, 32).r, image.Get_Texel(44, 32).r)
        << "the side facing the light (-x) is brighter";
}

} // namespace

namespace {

TEST(Procedural_Mesh_Test, Flat_Shapes_Map_U_Along_X_And_V_Along_Minus_Z) {
    for (const auto& mesh : {Procedural_Mesh::Disc(1.0f, 16), Procedural_Mesh::Plane({2.0f, 2.0f}, 2)}) {
        for (const Mesh_Vertex& v : mesh->Get_Vertices()) {
            EXPECT_NEAR(v.Uv.x, 0.5f + 0.5f * v.Position.x, 1e-5f);
            EXPECT_NEAR(v.Uv.y, 0.5f - 0.5f * v.Position.z, 1e-5f);
        }
    }
}

} // namespace
