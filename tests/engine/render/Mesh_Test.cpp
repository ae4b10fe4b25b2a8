#include "Render_Fixture.h"

#include "engine/render/Light.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>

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
        {"ring", Procedural_Mesh::Disc(0.5f, 16, 0.3f), false},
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
    Top_Down_Camera(target);
    Scene_Object* sun = &Add_Sun({-90.0f, 0.0f, 0.0f})->Get_Object();
    Lit_Mesh(Procedural_Mesh::Plane({4.0f, 4.0f}), {0.0f, 0.0f, 0.0f});
    Mesh_Renderer* box = Lit_Mesh(Procedural_Mesh::Box({0.5f, 0.5f, 0.5f}), {1.0f, 1.0f, 1.0f});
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
    // A ring's texture lies as its whole disc's would: it shows the part of that picture it covers.
    for (const auto& mesh : {Procedural_Mesh::Disc(1.0f, 16), Procedural_Mesh::Disc(1.0f, 16, 0.7f),
                             Procedural_Mesh::Plane({2.0f, 2.0f}, 2)}) {
        for (const Mesh_Vertex& v : mesh->Get_Vertices()) {
            EXPECT_NEAR(v.Uv.x, 0.5f + 0.5f * v.Position.x, 1e-5f);
            EXPECT_NEAR(v.Uv.y, 0.5f - 0.5f * v.Position.z, 1e-5f);
        }
    }
}

// The triangles' area seen from above; each must face up, none folded over.
float Upward_Area(const Mesh& mesh) {
    const auto& vertices = mesh.Get_Vertices();
    const auto& indices = mesh.Get_Indices();
    float area = 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = vertices[indices[i]].Position, b = vertices[indices[i + 1]].Position,
                        c = vertices[indices[i + 2]].Position;
        const float up = glm::cross(b - a, c - a).y;
        EXPECT_GT(up, 0.0f) << "every triangle faces up, none folded over";
        area += 0.5f * up;
    }
    return area;
}

// A regular polygon's area, its corners on the unit circle.
float Polygon_Area(int corners) {
    return 0.5f * static_cast<float>(corners) * std::sin(glm::two_pi<float>() / static_cast<float>(corners));
}

// A disc is its rim's polygon, cut into triangles with short inner edges: a fan from the centre would
// cost a block rasteriser about a second disc along its spokes.
TEST(Procedural_Mesh_Test, A_Disc_Covers_Its_Rim_Polygon_Once_With_Short_Inner_Edges) {
    for (int segments : {3, 4, 5, 7, 16, 96, 97}) {
        SCOPED_TRACE(segments);
        const std::shared_ptr<Mesh> disc = Procedural_Mesh::Disc(1.0f, segments);
        const auto& vertices = disc->Get_Vertices();
        const auto& indices = disc->Get_Indices();
        ASSERT_EQ(vertices.size(), static_cast<std::size_t>(segments));
        ASSERT_EQ(indices.size(), 3u * static_cast<std::size_t>(segments - 2));
        const float area = Upward_Area(*disc);
        float inner = 0.0f;
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t i = 0; i < indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t p = indices[i + k], q = indices[i + (k + 1) % 3];
                ++edges[{std::min(p, q), std::max(p, q)}];
            }
        // Each rim edge is one triangle's, each inner edge two triangles': no hole, no overlap.
        const auto n = static_cast<std::uint32_t>(segments);
        for (const auto& [edge, count] : edges) {
            const bool rim = edge.second - edge.first == 1 || edge.second - edge.first == n - 1;
            EXPECT_EQ(count, rim ? 1 : 2) << edge.first << "-" << edge.second;
            if (!rim) inner += glm::length(vertices[edge.first].Position - vertices[edge.second].Position);
        }
        EXPECT_NEAR(area, Polygon_Area(segments), 1e-4f);
        if (segments >= 64) {
            EXPECT_LT(inner, 0.5f * static_cast<float>(segments)) << "half the length of a fan's spokes";
        }
    }
}

TEST(Procedural_Mesh_Test, A_Ring_Covers_The_Disc_Less_Its_Hole) {
    for (int segments : {3, 16, 96}) {
        SCOPED_TRACE(segments);
        const std::shared_ptr<Mesh> ring = Procedural_Mesh::Disc(2.0f, segments, 1.5f);
        const float area = Upward_Area(*ring);
        for (const Mesh_Vertex& v : ring->Get_Vertices()) {
            const float r = glm::length(v.Position);
            EXPECT_TRUE(std::abs(r - 2.0f) < 1e-5f || std::abs(r - 1.5f) < 1e-5f) << r;
        }
        EXPECT_NEAR(area, Polygon_Area(segments) * (4.0f - 2.25f), 1e-4f);
    }
}

} // namespace

namespace {

// Positions welded on a fine grid, so the seams' and creases' twin vertices count as one point.
std::vector<std::array<long, 3>> Welded(const Mesh& mesh) {
    std::vector<std::array<long, 3>> points;
    for (const Mesh_Vertex& v : mesh.Get_Vertices())
        points.push_back({std::lround(v.Position.x * 1e4f), std::lround(v.Position.y * 1e4f),
                          std::lround(v.Position.z * 1e4f)});
    return points;
}

// Closed and consistently wound: every directed edge once, and its reverse once.
bool Is_Watertight(const Mesh& mesh) {
    const auto points = Welded(mesh);
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    const auto& indices = mesh.Get_Indices();
    for (std::size_t i = 0; i < indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{points[indices[i + k]], points[indices[i + (k + 1) % 3]]}];
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !edges.empty();
}

// The enclosed volume by the divergence theorem: positive when the faces turn outward.
float Signed_Volume(const Mesh& mesh) {
    const auto& v = mesh.Get_Vertices();
    const auto& indices = mesh.Get_Indices();
    double volume = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3)
        volume += glm::dot(v[indices[i]].Position,
                           glm::cross(v[indices[i + 1]].Position, v[indices[i + 2]].Position));
    return static_cast<float>(volume / 6.0);
}

Procedural_Mesh::Lathe_Shape Lathe_Of(std::vector<glm::vec2> profile, int segments = 24) {
    Procedural_Mesh::Lathe_Shape shape;
    shape.Profile = std::move(profile);
    shape.Segments = segments;
    return shape;
}

TEST(Procedural_Mesh_Test, Lathes_And_Extrusions_Keep_The_Mesh_Invariants) {
    auto balloon = Lathe_Of({{0, 0}, {0.05f, 0.03f}, {0.03f, 0.1f}, {0.5f, 0.6f}, {0.6f, 1.1f}, {0, 1.6f}});
    balloon.Subdivisions = 3;
    auto cup = Lathe_Of({{0, 0}, {0.5f, 0}, {0.7f, 0.6f}});
    cup.Thickness = 0.05f;
    cup.Wave_Count = 7;
    cup.Wave_Height = 0.04f;
    cup.Wave_From = 0.3f;
    auto dome = Lathe_Of({{0.8f, 0}, {0.6f, 0.5f}, {0, 0.7f}}); // opening at the start, walled
    dome.Thickness = 0.05f;
    auto tube = Lathe_Of({{1.0f, 0}, {1.0f, 1.0f}}); // open at both ends, walled: a loop
    tube.Thickness = 0.1f;
    auto ring = Lathe_Of({{1, 0}, {1, 1}, {2, 1}, {2, 0}}, 64); // clockwise: turned round
    ring.Closed = true;
    auto sheet = Lathe_Of({{1, 0}, {1, 1}}, 16); // open, no wall: both faces drawn
    auto outside = sheet;
    outside.Inside = false;
    Procedural_Mesh::Extrusion_Shape square;
    square.Outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square.Depth = 0.5f;
    auto square_clockwise = square;
    std::reverse(square_clockwise.Outline.begin(), square_clockwise.Outline.end());
    Procedural_Mesh::Extrusion_Shape star;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 10.0f, r = i % 2 ? 0.45f : 1.0f;
        star.Outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star.Depth = 0.3f;
    star.Bevel = 0.05f;
    struct Case {
        const char* Name;
        std::shared_ptr<Mesh> Shape;
        bool Watertight;
        std::size_t Vertices; // 0: not counted
        float Volume;         // 0: not compared
    };
    const float pi = glm::pi<float>();
    // A regular polygon of n sides holds n sin(2 pi / n) / (2 pi) of its circle.
    const float polygon_64 = 64.0f * std::sin(glm::two_pi<float>() / 64.0f) / glm::two_pi<float>();
    const Case cases[] = {
        {"balloon", Procedural_Mesh::Lathe(balloon), true, 0, 0.0f},
        {"wavy cup", Procedural_Mesh::Lathe(cup), true, 0, 0.0f},
        {"walled dome", Procedural_Mesh::Lathe(dome), true, 0, 0.0f},
        {"walled tube", Procedural_Mesh::Lathe(tube), true, 0,
         pi * (1.0f - 0.81f) * 24.0f * std::sin(glm::two_pi<float>() / 24.0f) / glm::two_pi<float>()},
        {"closed ring", Procedural_Mesh::Lathe(ring), true, 0, 3.0f * pi * polygon_64},
        // Two rows, 17 columns (the seam twice), both faces.
        {"open sheet", Procedural_Mesh::Lathe(sheet), false, 2u * 17u * 2u, 0.0f},
        {"open sheet, its inside left out", Procedural_Mesh::Lathe(outside), false, 2u * 17u, 0.0f},
        // Four walls of two columns and two rows, two caps of four points.
        {"square prism", Procedural_Mesh::Extrusion(square), true, 4u * 2u * 2u + 2u * 4u, 0.5f},
        {"square given clockwise", Procedural_Mesh::Extrusion(square_clockwise), true, 24u, 0.5f},
        {"bevelled star", Procedural_Mesh::Extrusion(star), true, 10u * 2u * 8u + 2u * 10u, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Mesh& mesh = *c.Shape;
        const auto& vertices = mesh.Get_Vertices();
        const auto& indices = mesh.Get_Indices();
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(indices.size() % 3, 0u);
        for (std::uint32_t index : indices)
            ASSERT_LT(index, vertices.size());
        for (const Mesh_Vertex& v : vertices) {
            EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
            EXPECT_GE(v.Uv.x, 0.0f);
            EXPECT_LE(v.Uv.x, 1.0f);
            EXPECT_GE(v.Uv.y, 0.0f);
            EXPECT_LE(v.Uv.y, 1.0f);
        }
        // Every face turns the way its corners' normals point.
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const Mesh_Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                              &d = vertices[indices[i + 2]];
            const glm::vec3 face = glm::cross(b.Position - a.Position, d.Position - a.Position);
            ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
            EXPECT_GT(glm::dot(face, a.Normal + b.Normal + d.Normal), 0.0f) << "triangle " << i / 3;
        }
        EXPECT_EQ(Is_Watertight(mesh), c.Watertight);
        if (c.Watertight) {
            EXPECT_GT(Signed_Volume(mesh), 0.0f) << "faces turn outward";
        }
        if (c.Vertices) {
            EXPECT_EQ(vertices.size(), c.Vertices);
        }
        if (c.Volume > 0.0f) {
            EXPECT_NEAR(Signed_Volume(mesh), c.Volume, c.Volume * 1e-3f);
        }
    }
}

// The profile's points are where the lathe puts them, around the whole turn; the wall is as thick as asked.
TEST(Procedural_Mesh_Test, A_Lathe_Follows_Its_Profile_And_A_Wave_Lifts_Only_The_Top) {
    auto plain = Lathe_Of({{0, 0}, {0.5f, 0.0f}, {0.7f, 0.6f}}, 32);
    auto walled = plain;
    walled.Thickness = 0.05f;
    const auto mesh = Procedural_Mesh::Lathe(plain);
    EXPECT_NEAR(mesh->Get_Bounds_Max().x, 0.7f, 1e-5f);
    EXPECT_NEAR(mesh->Get_Bounds_Max().y, 0.6f, 1e-5f);
    // Sheet vertices = 33 columns x 4 rows (the corner at (0.5, 0) is sharp: two rows), both faces.
    EXPECT_EQ(mesh->Get_Vertices().size(), 2u * 33u * 4u);
    const auto thick = Procedural_Mesh::Lathe(walled);
    EXPECT_NEAR(thick->Get_Bounds_Min().y, 0.0f, 1e-5f);
    // The inner floor lies one thickness above the outer bottom.
    float floor_top = 1.0f;
    for (const Mesh_Vertex& v : thick->Get_Vertices())
        if (std::hypot(v.Position.x, v.Position.z) < 0.3f && v.Position.y > 0.01f)
            floor_top = std::min(floor_top, v.Position.y);
    EXPECT_NEAR(floor_top, 0.05f, 1e-4f);
    auto wavy = walled;
    wavy.Wave_Count = 6;
    wavy.Wave_Height = 0.05f;
    wavy.Wave_From = 0.3f;
    const auto waved = Procedural_Mesh::Lathe(wavy);
    EXPECT_NEAR(waved->Get_Bounds_Max().y, 0.65f, 2e-3f);
    ASSERT_EQ(waved->Get_Vertices().size(), thick->Get_Vertices().size());
    int lifted = 0;
    for (std::size_t i = 0; i < thick->Get_Vertices().size(); ++i) {
        const glm::vec3 before = thick->Get_Vertices()[i].Position, after = waved->Get_Vertices()[i].Position;
        EXPECT_NEAR(glm::length(glm::vec2(after.x - before.x, after.z - before.z)), 0.0f, 1e-6f);
        if (before.y <= 0.3f) {
            EXPECT_NEAR(after.y, before.y, 1e-6f) << "below wave_from nothing moves";
        }
        lifted += std::abs(after.y - before.y) > 0.01f;
    }
    EXPECT_GT(lifted, 0);
}

} // namespace
