/*
 * Checks the shape of partial fills, first from Build_Fill_Quads alone and then for an image on a
 * canvas. One test walks the table in Fill_Cases and compares both the summed area of the quads
 * and a few sample points. It needs both: the area alone would accept a fill on the wrong side,
 * and points alone would miss small gaps or overlaps. The others check texture coordinates within
 * a sprite's part of a texture, and the clamping of the fill amount.
 */
#include "Ui_Fixture.h"

#include "engine/ui/Ui_Fill.h"

#include <vector>

using namespace Engine;

namespace {

// Shoelace formula, positive when the corners run counter-clockwise with y up. The square (0,0)
// (100,0) (100,100) (0,100) sums to 20000 and gives 10000. A repeated corner adds nothing, so a
// triangle stored as a quad still gets its true area.
float Signed_Area(const Ui_Quad& quad) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = quad.Position[i], b = quad.Position[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Inside a convex, counter-clockwise quad (repeated corners allowed), edges included.
bool Inside(const Ui_Quad& quad, glm::vec2 p) {
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = quad.Position[i], b = quad.Position[(i + 1) % 4];
        // A collapsed edge has no direction, so there is no side to test.
        if (a == b) continue;
        const glm::vec2 edge = b - a, to = p - a;
        // The cross product is negative when the point lies to the right of the edge, which is
        // outside for this winding. The small margin keeps points on an edge inside despite
        // rounding.
        if (edge.x * to.y - edge.y * to.x < -1e-3f) return false;
    }
    return true;
}

// In the braces of Fill, the third value is the direction, true for clockwise, and the fourth the
// filled amount. The points are in the coordinates of Rect below.
struct Fill_Case {
    const char* Name;
    Ui_Fill Fill;
    float Area_Fraction;
    std::vector<glm::vec2> Inside_Points;
    std::vector<glm::vec2> Outside_Points;
};

// A 200 x 100 rectangle from the origin: not square, so radial angles are those of its own square.
const Ui_Rect Rect{{0, 0}, {200, 100}};

const std::vector<Fill_Case>& Fill_Cases() {
    using M = e_Fill_Method;
    using O = e_Fill_Origin;
    // Radial angles are taken as if the rectangle were stretched to a square. In
    // radial_top_cw_eighth the 45 degree line thus runs from the centre (100,50) to the corner
    // (200,100). The point (180,95) is (0.8, 0.9) from the centre in half sizes, about 42 degrees
    // from the top and inside; (180,80) is (0.8, 0.6), about 53 degrees and outside.
    static const std::vector<Fill_Case> cases = {
        {"none_ignores_amount", {M::None, O::Left, true, 0.3f}, 1.0f, {{190, 90}}, {}},
        {"horizontal_left", {M::Horizontal, O::Left, true, 0.25f}, 0.25f, {{25, 50}}, {{75, 50}}},
        {"horizontal_right", {M::Horizontal, O::Right, true, 0.25f}, 0.25f, {{175, 50}}, {{125, 50}}},
        {"vertical_bottom", {M::Vertical, O::Bottom, true, 0.5f}, 0.5f, {{100, 25}}, {{100, 75}}},
        {"vertical_top", {M::Vertical, O::Top, true, 0.3f}, 0.3f, {{100, 85}}, {{100, 60}}},
        {"radial_top_cw_quarter",
         {M::Radial_360, O::Top, true, 0.25f},
         0.25f,
         {{150, 75}},
         {{50, 75}, {150, 25}}},
        {"radial_top_cw_eighth",
         {M::Radial_360, O::Top, true, 0.125f},
         0.125f,
         {{180, 95}},
         {{180, 80}, {50, 95}}},
        {"radial_bottom_ccw_half",
         {M::Radial_360, O::Bottom, false, 0.5f},
         0.5f,
         {{150, 20}, {150, 80}},
         {{50, 50}}},
        {"radial_bottom_cw_half",
         {M::Radial_360, O::Bottom, true, 0.5f},
         0.5f,
         {{50, 20}, {50, 80}},
         {{150, 50}}},
        {"radial_left_cw_three_quarters",
         {M::Radial_360, O::Left, true, 0.75f},
         0.75f,
         {{50, 75}, {150, 75}, {150, 25}},
         {{50, 25}}},
        {"radial_right_ccw_full", {M::Radial_360, O::Right, false, 1.0f}, 1.0f, {{10, 10}, {190, 90}}, {}},
        {"radial_empty", {M::Radial_360, O::Top, true, 0.0f}, 0.0f, {}, {{100, 50}}},
        {"horizontal_empty", {M::Horizontal, O::Left, true, 0.0f}, 0.0f, {}, {{1, 50}}},
    };
    return cases;
}

} // namespace

TEST(Fill_Geometry, Quads_Cover_The_Filled_Part_And_Nothing_Else) {
    for (const Fill_Case& c : Fill_Cases()) {
        Ui_Fill_Quads quads;
        // Only the first count entries of quads belong to this case, so the loops below stop
        // there.
        const int count = Build_Fill_Quads(Rect, {{0, 0}, {1, 1}}, c.Fill, quads);
        float area = 0.0f;
        for (int i = 0; i < count; ++i) {
            const Ui_Quad& quad = quads[static_cast<std::size_t>(i)];
            EXPECT_GE(Signed_Area(quad), 0.0f) << c.Name << " quad " << i << " is not counter-clockwise";
            // Overlapping quads would push the sum above the expected fraction and gaps would pull
            // it below. The winding check comes first because a negative area could cancel an
            // overlap.
            area += Signed_Area(quad);
            // Texture coordinates come from the same place of the rectangle.
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(glm::distance(quad.Uv[k], quad.Position[k] / Rect.Size()), 0.0f, 1e-5f) << c.Name;
        }
        EXPECT_NEAR(area / (Rect.Width() * Rect.Height()), c.Area_Fraction, 1e-4f) << c.Name;
        auto covered = [&](glm::vec2 p) {
            for (int i = 0; i < count; ++i)
                if (Inside(quads[static_cast<std::size_t>(i)], p)) return true;
            return false;
        };
        for (glm::vec2 p : c.Inside_Points)
            EXPECT_TRUE(covered(p)) << c.Name << " (" << p.x << "," << p.y << ")";
        for (glm::vec2 p : c.Outside_Points)
            EXPECT_FALSE(covered(p)) << c.Name << " (" << p.x << "," << p.y << ")";
    }
}

TEST(Fill_Geometry, Texture_Coordinates_Follow_A_Sprite_Sub_Rectangle) {
    Ui_Fill_Quads quads;
    ASSERT_EQ(Build_Fill_Quads(Rect, {{0.5f, 0.0f}, {1.0f, 0.5f}},
                               {e_Fill_Method::Horizontal, e_Fill_Origin::Left, true, 0.5f}, quads),
              1);
    // Corners counter-clockwise from the bottom-left: (0,0) (100,0) (100,100) (0,100).
    EXPECT_EQ(quads[0].Position[2], glm::vec2(100, 100));
    EXPECT_EQ(quads[0].Uv[0], glm::vec2(0.5f, 0.0f));
    // The fill ends halfway across a part that spans 0.5 to 1.0 in u, so u is 0.5 + 0.5 * 0.5 =
    // 0.75. In v the whole height is used, up to 0.5.
    EXPECT_EQ(quads[0].Uv[2], glm::vec2(0.75f, 0.5f));
}

TEST_F(Ui_Fixture, An_Image_Clamps_Its_Fill_Amount_And_Draws_Its_Fill_In_Its_Rectangle) {
    Canvas* canvas = Make_Canvas();
    auto* bar = Make_Box(canvas->Get_Object(), "Bar", {100, 200}, {400, 40})->Add_Component<Ui_Image>();
    bar->Fill_Method = e_Fill_Method::Horizontal;
    // The order matters: the last amount, 0.48, stays set, and the checks on the draw list expect
    // a right edge at 100 + 0.48 * 400 = 292.
    for (auto [given, kept] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.48f, 0.48f}}) {
        bar->Set_Fill_Amount(given);
        EXPECT_FLOAT_EQ(bar->Get_Fill_Amount(), kept) << given;
    }
    Ui_Draw_List list;
    Ui.Build_Draw_List(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Quad.Position[0], glm::vec2(100, 200));
    EXPECT_NEAR(list[0].Quad.Position[2].x, 100 + 0.48f * 400, 1e-3f);
    EXPECT_EQ(list[0].Quad.Position[2].y, 240.0f);
    // An empty fill must leave no item at all, not a quad of zero width.
    bar->Set_Fill_Amount(0.0f);
    list.clear();
    Ui.Build_Draw_List(list);
    EXPECT_TRUE(list.empty());
}
