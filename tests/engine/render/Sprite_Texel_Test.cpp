/*
 * Draws small scenes into off-screen targets, reads the pixels back and compares them with values
 * worked out by hand. The camera shows 4 units from -2 to 2, so a target's size fixes how many
 * texels a unit takes, and row 0 is the lowest y. The tests go from where a sprite lands, through
 * blending and draw order, to the arc shader and to batching. Each test places its camera and
 * sprites first, then renders and reads; a later read in the same test sees the changes made
 * since.
 */
#include "Render_Fixture.h"

#include <cmath>

using namespace Engine;

namespace {

using Sprite_Texel_Test = Render_Fixture;

// A hard disc 1 unit across, 16 texels, seen by a 64x64 camera of half-height 2 (16 texels per unit):
// each sprite texel lands on exactly one target texel, so the picture is the disc test at texel centres.
TEST_F(Sprite_Texel_Test, A_Hard_Disc_Lands_On_Exactly_The_Texels_Whose_Centres_Lie_Inside_It) {
    auto target = Target(64, 64);
    Ortho_Camera(target);
    Sprite_At(Shape(e_Sprite_Shape::Disc, 1.0f, 16), {0.0f, 0.0f}, Color(1.0f, 0.0f, 0.0f, 1.0f));
    const Cpu_Image image = Frame_And_Read(*target);
    ASSERT_EQ(image.Get_Width(), 64);
    int inside = 0;
    for (int v = 0; v < 64; ++v)
        for (int u = 0; u < 64; ++u) {
            // The centre of texel u: u = 0 gives -2 + 0.5 / 16 = -1.96875.
            const float x = -2.0f + (static_cast<float>(u) + 0.5f) * 4.0f / 64.0f;
            const float y = -2.0f + (static_cast<float>(v) + 0.5f) * 4.0f / 64.0f;
            // The radius is 0.5, squared 0.25. No texel centre falls exactly on the circle, so the
            // strict comparison leaves no doubtful texel.
            const bool in = x * x + y * y < 0.25f;
            inside += in;
            const glm::u8vec4 expected = in ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 0, 0);
            ASSERT_EQ(image.Get_Texel(u, v), expected) << "texel " << u << ", " << v;
        }
    EXPECT_GT(inside, 150); // about pi * 8^2 texels
}

// Texel column u, row v of a W x H target of an orthographic camera with half-height 2 covers
// x in [-2 + u*4/W, -2 + (u+1)*4/W) and likewise y: a square exactly one texel big centred there
// lights that texel and no other.
TEST_F(Sprite_Texel_Test, Texel_U_V_Covers_The_Square_The_Formula_Gives) {
    struct Case {
        int Size, U, V;
    };
    // The corners alone would not show swapped axes; a texel such as (3, 12) does, and it also
    // shows rows counted from the wrong end.
    const Case cases[] = {{16, 0, 0}, {16, 15, 15}, {16, 3, 12}, {16, 8, 7}, {32, 0, 31}, {32, 20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size << ": " << c.U << ", " << c.V);
        auto target = Target(c.Size, c.Size);
        Camera* camera = Ortho_Camera(target);
        const float texel = 4.0f / static_cast<float>(c.Size);
        // For size 16 and texel (3, 12) a texel is 0.25 units, so the centre is (-2 + 3.5 * 0.25,
        // -2 + 12.5 * 0.25) = (-1.125, 1.125).
        const glm::vec2 centre{-2.0f + (static_cast<float>(c.U) + 0.5f) * texel,
                               -2.0f + (static_cast<float>(c.V) + 0.5f) * texel};
        Sprite_Renderer* square =
            Sprite_At(Shape(e_Sprite_Shape::Square, texel, 4), centre, Color(0.0f, 1.0f, 0.0f, 1.0f));
        const Cpu_Image image = Frame_And_Read(*target);
        // The scene lives on through the loop, so this case's camera and square must go before the
        // next case, or the old square would be drawn in its picture as well.
        camera->Get_Object().Destroy();
        square->Get_Object().Destroy();
        Run.Flush_Destroyed();
        for (int v = 0; v < c.Size; ++v)
            for (int u = 0; u < c.Size; ++u) {
                const bool lit = u == c.U && v == c.V;
                ASSERT_EQ(image.Get_Texel(u, v), lit ? glm::u8vec4(0, 255, 0, 255) : glm::u8vec4(0))
                    << u << ", " << v;
            }
    }
}

// Red at alpha 0.6 over opaque blue: red is 0.6 * 255 = 153, blue is 0.4 * 255 = 102, and alpha is
// 0.6 + 0.4 = 1, so the target stays opaque.
TEST_F(Sprite_Texel_Test, The_Sprite_Colour_Tints_And_Alpha_Blends_Over_The_Clear_Colour) {
    auto target = Target(8, 8);
    Camera* camera = Ortho_Camera(target);
    camera->Clear_Color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 4), {0.0f, 0.0f}, Color(1.0f, 0.0f, 0.0f, 0.6f));
    const glm::u8vec4 texel = Frame_And_Read(*target).Get_Texel(4, 4);
    EXPECT_NEAR(texel.r, 153, 1);
    EXPECT_EQ(texel.g, 0);
    EXPECT_NEAR(texel.b, 102, 1);
    EXPECT_EQ(texel.a, 255);
}

// The colour ends up weighted by coverage: each white layer adds 0.5 and keeps half of what was
// there, 0.5 and then 0.75, so red equals alpha at 0.75 * 255, about 191.
TEST_F(Sprite_Texel_Test, Alpha_Accumulates_As_Coverage_Over_A_Transparent_Target) {
    auto target = Target(8, 8);
    Ortho_Camera(target);
    auto square = Shape(e_Sprite_Shape::Square, 4.0f, 4);
    Sprite_At(square, {0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
    Sprite_At(square, {0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
    const glm::u8vec4 texel = Frame_And_Read(*target).Get_Texel(4, 4);
    EXPECT_NEAR(texel.a, 191, 1); // 1 - 0.5 * 0.5
    EXPECT_NEAR(texel.r, 191, 1); // white over transparent black, twice
}

TEST_F(Sprite_Texel_Test, Later_Enabled_Sprites_Draw_Over_Earlier_Ones_And_Sorting_Order_Comes_First) {
    auto target = Target(8, 8);
    Ortho_Camera(target);
    auto square = Shape(e_Sprite_Shape::Square, 4.0f, 4);
    // Made first and so drawn first: the red square hides it until its sorting order is raised
    // above the other's default.
    Sprite_Renderer* top = Sprite_At(square, {0.0f, 0.0f}, Color(0.0f, 0.0f, 1.0f, 1.0f));
    Sprite_At(square, {0.0f, 0.0f}, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Frame_And_Read(*target).Get_Texel(4, 4), glm::u8vec4(255, 0, 0, 255));
    top->Set_Sorting_Order(1);
    EXPECT_EQ(Frame_And_Read(*target).Get_Texel(4, 4), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Sprite_Texel_Test, The_Sprite_Size_Rule_Holds_For_A_Paint_Drop_And_Scales_With_The_Node) {
    // A 0.24 drop at scale 1 seen at 100 texels per unit is 24 texels across; at scale 2, 48.
    auto target = Target(400, 400);
    Ortho_Camera(target);
    Sprite_Renderer* drop = Sprite_At(Shape(e_Sprite_Shape::Disc, 0.24f, 128), {0.0f, 0.0f});
    // Counts the texels of one row that are at least half covered. Row 200 runs through the drop's
    // middle, so the count is its diameter; the checks allow one texel for the edge.
    auto width_of_row = [&](const Cpu_Image& image, int row) {
        int count = 0;
        for (int u = 0; u < 400; ++u)
            count += image.Get_Texel(u, row).a > 127;
        return count;
    };
    EXPECT_NEAR(width_of_row(Frame_And_Read(*target), 200), 24, 1);
    drop->Get_Node().Set_Local_Scale(glm::vec3(2.0f));
    EXPECT_NEAR(width_of_row(Frame_And_Read(*target), 200), 48, 1);
}

} // namespace

namespace {

using Sprite_Arc_Test = Render_Fixture;

// The countdown ring's shader: "_Arc2" degrees clockwise from the top are drawn, set on the renderer's
// own copy of its material.
TEST_F(Sprite_Arc_Test, Arc2_Draws_That_Many_Degrees_Clockwise_From_The_Top) {
    auto target = Target(8, 8);
    Ortho_Camera(target);
    auto look = std::make_shared<Material>(Find_Builtin_Shader("Sprite_Arc"));
    Sprite_Renderer* ring = Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 8), {0.0f, 0.0f});
    ring->Set_Material(look);
    struct Case {
        float Arc;
        bool Top_Right, Bottom_Right, Bottom_Left, Top_Left;
    };
    // Row 6 is near the top and row 1 near the bottom. The four texels read lie at (1.25, 1.25)
    // and its mirror points, in the middle of each quarter and so well away from the arc's edges
    // at multiples of 90 degrees.
    const Case cases[] = {{360.0f, true, true, true, true},
                          {90.0f, true, false, false, false},
                          {180.0f, true, true, false, false},
                          {270.0f, true, true, true, false},
                          {0.0f, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arc);
        // The arc is set on the renderer's own copy, so the material it was given still holds 360
        // at the end, even though the last case sets 0.
        ring->Get_Own_Material()->Set_Float("_Arc2", c.Arc);
        const Cpu_Image image = Frame_And_Read(*target);
        EXPECT_EQ(image.Get_Texel(6, 6).a == 255, c.Top_Right);
        EXPECT_EQ(image.Get_Texel(6, 1).a == 255, c.Bottom_Right);
        EXPECT_EQ(image.Get_Texel(1, 1).a == 255, c.Bottom_Left);
        EXPECT_EQ(image.Get_Texel(1, 6).a == 255, c.Top_Left);
    }
    EXPECT_FLOAT_EQ(look->Get_Float("_Arc2"), 360.0f) << "the shared material keeps its value";
}

} // namespace

namespace {

using Sprite_Batch_Test = Render_Fixture;

// Position and colour vary from drop to drop without breaking the batch; the star has a different
// texture and needs a second draw.
TEST_F(Sprite_Batch_Test, Sprites_Sharing_Material_And_Texture_Are_One_Instanced_Draw) {
    auto target = Target(64, 64);
    Ortho_Camera(target);
    auto drop = Shape(e_Sprite_Shape::Disc, 0.24f, 32);
    for (int i = 0; i < 100; ++i)
        Sprite_At(drop, {-1.8f + 0.036f * static_cast<float>(i), 0.02f * static_cast<float>(i % 7)},
                  Color(1.0f, 0.1f * static_cast<float>(i % 10), 0.5f, 0.8f));
    auto star = Shape(e_Sprite_Shape::Star, 0.5f, 32);
    Sprite_At(star, {0.0f, 1.0f});
    const Cpu_Image instanced = Frame_And_Read(*target);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Draw_Calls, 2u) << "the drops, then the star";
    EXPECT_EQ(Renderer->Get_Frame_Stats().Instanced_Draws, 2u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Sprites, 101u);

    Renderer->Get_Options().Instancing = false;
    Run.Get_Changes().Bump_Mask(1u); // force a redraw of the same scene
    const Cpu_Image one_by_one = Frame_And_Read(*target);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Draw_Calls, 101u);
    // The drops are see-through and overlap, 0.036 apart and 0.24 wide, so the picture depends on
    // their order. Equal texels show that instancing keeps the order of the single draws.
    EXPECT_EQ(one_by_one.Get_Level(0).Texels, instanced.Get_Level(0).Texels) << "the same picture either way";
}

} // namespace
