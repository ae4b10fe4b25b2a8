// Pattern sprites (a union of placed shapes) and lettering: what they cover, and how content names them.
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/render/Render_Types.h"
#include "engine/render/Sprite.h"
#include "engine/render/Stroke_Font.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 4 x 4 pattern: a point of the quad in scene units at scale 1 to the -1..1 of Shape_Alpha.
float Alpha_At(const Sprite& sprite, glm::vec2 at) {
    // Half the size is the distance from the centre to an edge: on a 4 x 4 sprite the point (1,
    // 0.5) becomes (0.5, 0.25).
    return sprite.Shape_Alpha(at / (sprite.Size * 0.5f));
}

// Probes points just inside and just outside each part's edge. The expected alphas are exactly 0
// or 1, so the edges must be hard to within 0.02 units.
TEST(Sprite_Pattern_Test, A_Pattern_Covers_The_Union_Of_Its_Parts_Each_Placed_Sized_And_Turned) {
    Sprite sprite;
    sprite.Shape = e_Sprite_Shape::Pattern;
    sprite.Size = {4.0f, 4.0f};
    Sprite_Part disc;
    disc.Shape = e_Sprite_Shape::Disc;
    disc.Position = {-1.0f, 0.0f};
    // Size is the full width, so the radius is 0.3: of the probes above the centre, 0.28 is inside
    // and 0.32 outside.
    disc.Size = {0.6f, 0.6f};
    Sprite_Part bar; // 1 x 0.2, turned upright
    bar.Shape = e_Sprite_Shape::Square;
    bar.Position = {1.0f, 0.5f};
    bar.Size = {1.0f, 0.2f};
    // After the quarter turn the bar covers x from 0.9 to 1.1 and y from 0 to 1.
    bar.Rotation = 90.0f;
    sprite.Parts = {disc, bar};
    struct Case {
        glm::vec2 At;
        float Alpha;
    };
    // The point (1.3, 0.5) would lie in the bar if its turn were ignored, and (1, 0.95) would lie
    // outside it, so together they prove the rotation. The origin lies between the two parts and
    // must stay empty.
    const Case cases[] = {{{-1.0f, 0.0f}, 1.0f}, {{-1.0f, 0.28f}, 1.0f}, {{-1.0f, 0.32f}, 0.0f},
                          {{0.0f, 0.0f}, 0.0f},  {{1.0f, 0.95f}, 1.0f},  {{1.0f, 0.05f}, 1.0f},
                          {{1.3f, 0.5f}, 0.0f},  {{1.5f, 0.5f}, 0.0f},   {{1.08f, 0.5f}, 1.0f},
                          {{1.12f, 0.5f}, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(Alpha_At(sprite, c.At), c.Alpha) << c.At.x << ", " << c.At.y;
}

// "I" is a vertical stroke with a bar at top and bottom: in the stroke, beside it, and the bars.
TEST(Sprite_Pattern_Test, Lettering_Draws_The_Stroke_Font_As_Tall_As_The_Part) {
    Sprite sprite;
    sprite.Shape = e_Sprite_Shape::Pattern;
    sprite.Size = {4.0f, 4.0f};
    Sprite_Part text;
    text.Shape = e_Sprite_Shape::Text;
    // A lower-case letter, expected to give the strokes of the capital with its two bars.
    text.Text = "i";
    text.Size = {1.0f, 1.2f}; // letters 1.2 tall: one grid unit is 0.2
    // Stroke is a share of the letter height: 0.1 * 1.2 = 0.12, or 0.06 to each side of the line.
    // So x = 0.05 is covered and x = 0.1 is not.
    text.Stroke = 0.1f;       // 0.12 wide
    sprite.Parts = {text};
    EXPECT_EQ(Alpha_At(sprite, {0.0f, 0.0f}), 1.0f);
    EXPECT_EQ(Alpha_At(sprite, {0.05f, 0.3f}), 1.0f);
    EXPECT_EQ(Alpha_At(sprite, {0.1f, 0.0f}), 0.0f);
    EXPECT_EQ(Alpha_At(sprite, {0.19f, 0.6f}), 1.0f); // the top bar spans x from -0.2 to 0.2
    EXPECT_EQ(Alpha_At(sprite, {0.19f, 0.3f}), 0.0f);
    // The top bar is centred on y = 0.6 and reaches 0.06 above it, to 0.66, so 0.7 is past the
    // letter.
    EXPECT_EQ(Alpha_At(sprite, {0.0f, 0.7f}), 0.0f);
    // Four letters take three advances and the last letter's own width, with no gap counted after
    // it.
    EXPECT_FLOAT_EQ(Stroke_Font::Line_Width("LOVE"), 3 * Stroke_Font::Advance + Stroke_Font::Glyph_Width);
    // Unknown characters draw nothing; a line of them covers nothing.
    EXPECT_GT(Stroke_Font::Distance("~", {0.0f, 0.0f}, 1.0f), 1e6f);
}

// Gives each test a content folder of its own under the temporary directory, named after the test
// so that two tests do not share files. Library stays null until Load is called, so a test must
// load before it asks for an asset.
struct Sprite_Content_Test : ::testing::Test {
    std::filesystem::path Root =
        std::filesystem::temp_directory_path() /
        ("frosting_sprite_pattern_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Runtime Run;
    Content_Library* Library = nullptr;
    // The stream is a temporary, closed at the end of its statement, so the whole text is on disk
    // before the library is installed on the folder.
    void Load(const std::string& assets) {
        std::filesystem::create_directories(Root / "assets");
        std::ofstream(Root / "assets/Sprites.json") << assets;
        Library = &Install_Content(Run, Root);
        Register_Render_Types(Run);
    }
    void TearDown() override { std::filesystem::remove_all(Root); }
};

// One asset file holds two good sprites and two faulty ones. The good ones are read and checked
// field by field; the faulty ones must fail by themselves, without keeping the others from
// loading.
TEST_F(Sprite_Content_Test, Patterns_And_Text_Are_Read_With_Their_Parts_And_Faults_Are_Named) {
    Log_Capture log;
    Log_Set_Console(false);
    Load(R"({
      "Openings": {"kind": "sprite", "shape": "pattern", "size": 4, "resolution": 64, "parts": [
          {"shape": "star", "position": [0.5, -0.5], "size": 0.8, "rotation": 30, "star_points": 6},
          {"shape": "text", "text": "HI", "position": [0, 1], "size": [1, 0.6], "stroke": 0.3}]},
      "Sign": {"kind": "sprite", "shape": "text", "text": "YUM", "size": [3, 1]},
      "Nested": {"kind": "sprite", "shape": "pattern", "parts": [{"shape": "pattern"}]},
      "Bad_Part": {"kind": "sprite", "shape": "pattern", "parts": [{"shape": "disc", "radius": 1}]}
    })");
    auto openings = Library->Get<Sprite>("Openings");
    ASSERT_NE(openings, nullptr);
    ASSERT_EQ(openings->Parts.size(), 2u);
    EXPECT_EQ(openings->Parts[0].Shape, e_Sprite_Shape::Star);
    EXPECT_EQ(openings->Parts[0].Position, glm::vec2(0.5f, -0.5f));
    // A single number in the file sets both axes.
    EXPECT_EQ(openings->Parts[0].Size, glm::vec2(0.8f));
    EXPECT_EQ(openings->Parts[0].Rotation, 30.0f);
    EXPECT_EQ(openings->Parts[0].Star_Points, 6);
    EXPECT_EQ(openings->Parts[1].Text, "HI");
    EXPECT_EQ(openings->Parts[1].Stroke, 0.3f);
    EXPECT_EQ(Alpha_At(*openings, {0.5f, -0.5f}), 1.0f);
    auto sign = Library->Get<Sprite>("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->Text, "YUM");
    std::string error;
    // One bad part rejects the whole sprite: the result is null and the error gives the part's
    // index and the key at fault. Only that piece of the message is compared, so text around it
    // may differ.
    EXPECT_EQ(Library->Load_Asset("Nested", error), nullptr);
    EXPECT_NE(error.find("\"parts\"[0]: \"shape\": a pattern's part cannot be a pattern"), std::string::npos)
        << error;
    EXPECT_EQ(Library->Load_Asset("Bad_Part", error), nullptr);
    EXPECT_NE(error.find("\"parts\"[0]: \"radius\": unknown key"), std::string::npos) << error;
    Log_Set_Console(true);
}

} // namespace
