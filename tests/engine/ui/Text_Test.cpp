/*
 * Checks how font files are found by name and how a text label turns into a texture and a quad.
 * The locator tests run once against the installed fonts and once against a temporary directory of
 * dummy files. The label tests share one fixture: they change a field of Label, call Draw to build
 * the draw list, and only then read the texture, its version or the render count, since rendering
 * happens while the list is built. The render count is the main evidence that a texture is reused
 * rather than made again.
 */
#include "Ui_Fixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Font_Locator.h"
#include "engine/ui/Ui_Text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace Engine;

namespace {

// Counts the texture's texels with some coverage and checks the colour of the fully covered ones.
struct Coverage {
    int Covered = 0;
    int Opaque_Off_Colour = 0;
};
// Walks the pixels as four bytes each, with alpha last. Texels of partial alpha count as covered
// but their colour is not judged; only those at alpha 255 must match colour exactly.
Coverage Measure(const Texture& texture, glm::u8vec4 colour) {
    Coverage result;
    const auto& pixels = texture.Get_Pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (pixels[i + 3] == 0) continue;
        ++result.Covered;
        if (pixels[i + 3] == 255 &&
            (pixels[i] != colour.r || pixels[i + 1] != colour.g || pixels[i + 2] != colour.b))
            ++result.Opaque_Off_Colour;
    }
    return result;
}

struct Text : Ui_Fixture {
    Canvas* Root = Make_Canvas();
    Ui_Text* Label = nullptr;
    void SetUp() override {
        // The label covers x 100..700 and y 100..300, at canvas scale 1; the alignment and raycast
        // tests rely on these numbers.
        Label = Make_Box(Root->Get_Object(), "Label", {100, 100}, {600, 200})->Add_Component<Ui_Text>();
        Label->Text = "Coins 120";
        Label->Font_Size = 48.0f;
    }
    // Building the list is what brings the label's texture up to date, so a test has to call this
    // after a change and before it looks at Get_Texture.
    Ui_Draw_List Draw() {
        Ui_Draw_List list;
        Ui.Build_Draw_List(list);
        return list;
    }
};

} // namespace

TEST(Font_Locator, Finds_The_Installed_Game_Font_By_Name_Without_Regard_To_Case) {
    const Font_Locator fonts;
    const auto font = fonts.Find_Default();
    ASSERT_FALSE(font.empty()) << "no TrueType font under /usr/share/fonts";
    EXPECT_EQ(font.stem(), "Quicksand-Medium"); // fonts-quicksand is a build dependency
    EXPECT_EQ(fonts.Find("quicksand-bold").filename(), "Quicksand-Bold.ttf");
    EXPECT_TRUE(fonts.Find("No_Such_Font").empty());
    EXPECT_TRUE(fonts.Find("../quicksand/Quicksand-Bold").empty()); // names are never paths
}

TEST(Font_Locator, Falls_Back_To_DejaVu_Then_To_Any_Font) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const fs::path root = fs::temp_directory_path() / ("ui_fonts_" + std::to_string(::getpid()));
    fs::create_directories(root / "sub");
    // The files hold just an "x", so the search has to go by file name and not by content. The
    // upper-case extension must count as a font, and notes.txt must be passed over.
    for (const char* name : {"sub/Zeta.ttf", "Beta.TTF", "notes.txt"})
        std::ofstream(root / name) << "x";
    EXPECT_EQ(Font_Locator({root}).Find_Default().filename(), "Beta.TTF");
    // DejaVuSans wins over Beta.TTF although it lies in a subdirectory, so the preferred name
    // counts for more than the place.
    std::ofstream(root / "sub" / "DejaVuSans.ttf") << "x";
    EXPECT_EQ(Font_Locator({root}).Find_Default().filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(Font_Locator({root / "missing"}).Find_Default().empty());
    // The checks above are EXPECTs, which carry on after a failure, so the directory is removed
    // even when one of them fails.
    fs::remove_all(root);
}

TEST_F(Text, Renders_The_Text_In_Its_Tint) {
    Label->Tint = {1.0f, 0.0f, 0.0f, 1.0f};
    const Ui_Draw_List list = Draw();
    ASSERT_EQ(list.size(), 1u);
    const Texture& texture = Label->Get_Texture();
    // The draw item refers to the label's own texture object, not to a copy of it.
    EXPECT_EQ(list[0].Image.get(), &texture);
    // About the font size high; several glyphs wide.
    EXPECT_GE(texture.Get_Height(), 48);
    EXPECT_LE(texture.Get_Height(), 80);
    EXPECT_GT(texture.Get_Width(), 4 * 48);
    const Coverage coverage = Measure(texture, {255, 0, 0, 255});
    // At least a tenth of the texels must carry ink; without this a blank texture would pass the
    // colour check below.
    EXPECT_GT(coverage.Covered, texture.Get_Width() * texture.Get_Height() / 10);
    EXPECT_EQ(coverage.Opaque_Off_Colour, 0);
}

TEST_F(Text, The_Texture_Is_Rendered_Again_Only_When_Something_Drawn_Changes) {
    Draw();
    EXPECT_EQ(Label->Get_Render_Count(), 1u);
    const std::uint64_t version = Label->Get_Texture().Get_Version();
    Draw();
    // Whole frames passing must not cause a render either, any more than a repeated Draw does.
    Runtime.Run_Frames(3);
    Draw();
    EXPECT_EQ(Label->Get_Render_Count(), 1u);
    EXPECT_EQ(Label->Get_Texture().Get_Version(), version);

    struct Step {
        const char* What;
        std::function<void()> Change;
        // Total since the label was made, not the renders of this step alone.
        std::uint64_t Renders_After;
    };
    // The steps build on each other, so their order matters: a new step that renders raises the
    // expected count of each step after it. Setting an equal text, the alpha or the position
    // leaves the count as it was.
    const Step steps[] = {
        {"text", [&] { Label->Text = "Coins 121"; }, 2},
        {"same text", [&] { Label->Text = "Coins 121"; }, 2},
        {"size", [&] { Label->Font_Size = 60.0f; }, 3},
        {"tint",
         [&] {
             Label->Tint = {0.2f, 0.4f, 0.6f, 1.0f};
         },
         4},
        {"opacity only", [&] { Label->Set_Alpha(0.5f); }, 4},
        {"position only",
         [&] { Label->Get_Object().Get_Component<Rect_Layout>()->Anchored_Position.x += 50; }, 4},
        {"font", [&] { Label->Font = "Quicksand-Bold"; }, 5},
        {"canvas scale (window resize)",
         [&] {
             Ui.Set_Screen_Size({540, 960});
         },
         6},
    };
    for (const Step& step : steps) {
        step.Change();
        // The first Draw takes up the change; the second shows that it is not rendered once more.
        Draw();
        Draw();
        EXPECT_EQ(Label->Get_Render_Count(), step.Renders_After) << step.What;
    }
    EXPECT_NE(Label->Get_Texture().Get_Version(), version);
}

TEST_F(Text, Pixel_Size_Follows_The_Canvas_Scale) {
    Draw();
    const int full = Label->Get_Texture().Get_Height();
    Ui.Set_Screen_Size({540, 960}); // scale 0.5
    Draw();
    // Half the window gives half the pixel height; the tolerance of 2 leaves room for rounding to
    // whole texels.
    EXPECT_NEAR(Label->Get_Texture().Get_Height(), full / 2, 2);
}

TEST_F(Text, The_Quad_Sits_At_The_Alignment_Inside_The_Rectangle) {
    // The label's box from SetUp, written as its min and max corners.
    const Ui_Rect rect{{100, 100}, {700, 300}};
    struct Case {
        e_Text_Alignment Alignment;
        glm::vec2 Anchor;  // normalised point of the rectangle
        glm::vec2 Of_Quad; // the same normalised point of the quad
    };
    const Case cases[] = {
        {e_Text_Alignment::Upper_Left, {0, 1}, {0, 1}},
        {e_Text_Alignment::Middle_Center, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {e_Text_Alignment::Lower_Right, {1, 0}, {1, 0}},
        {e_Text_Alignment::Upper_Center, {0.5f, 1}, {0.5f, 1}},
        {e_Text_Alignment::Middle_Left, {0, 0.5f}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        Label->Alignment = c.Alignment;
        const Ui_Draw_List list = Draw();
        ASSERT_EQ(list.size(), 1u);
        // Corners 0 and 2 of the quad are opposite ones, its min and its max.
        const Ui_Rect quad{list[0].Quad.Position[0], list[0].Quad.Position[2]};
        // One texel covers one window pixel, so the text is not resampled at this scale.
        EXPECT_EQ(quad.Size(),
                  glm::vec2(Label->Get_Texture().Get_Width(), Label->Get_Texture().Get_Height()));
        // Compares the same normalised point on both rectangles: for Lower_Right, the quad's
        // bottom-right corner must meet the one at (700, 100). Half a pixel is allowed, as a 201
        // wide quad centred in 600 would start at 299.5.
        const glm::vec2 gap = rect.Point_At(c.Anchor) - quad.Point_At(c.Of_Quad);
        EXPECT_LE(std::abs(gap.x), 0.5f) << static_cast<int>(c.Alignment);
        EXPECT_LE(std::abs(gap.y), 0.5f) << static_cast<int>(c.Alignment);
    }
}

TEST_F(Text, Shrink_To_Fit_Renders_A_Text_Too_Wide_For_Its_Rectangle_Smaller_And_Leaves_One_That_Fits) {
    Draw();
    const int short_height = Label->Get_Texture().Get_Height();
    Label->Shrink_To_Fit = true;
    Draw();
    EXPECT_EQ(Label->Get_Texture().Get_Height(), short_height) << "a text that fits keeps its size";

    Label->Text = "Skipped Frosting_2026-12-25_07-40-12_a_long_name.png: unreadable";
    Label->Shrink_To_Fit = false;
    Draw();
    const Ui_Rect box = Label->Get_Object().Get_Component<Rect_Layout>()->Get_Screen_Rect();
    // If the text fitted by itself, the shrinking checks below would prove nothing, so the test
    // stops here.
    ASSERT_GT(static_cast<float>(Label->Get_Texture().Get_Width()), box.Size().x)
        << "the case needs a long text";
    const int full_height = Label->Get_Texture().Get_Height();

    Label->Shrink_To_Fit = true;
    const Ui_Draw_List list = Draw();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_LE(static_cast<float>(Label->Get_Texture().Get_Width()), box.Size().x);
    // Together with the line above, the fitted width must lie between 480 and 600 for this 600
    // wide box.
    EXPECT_GT(static_cast<float>(Label->Get_Texture().Get_Width()), 0.8f * box.Size().x)
        << "no smaller than needed";
    // A lower height shows that the glyphs were rendered smaller, not cut off or squeezed in width
    // alone.
    EXPECT_LT(Label->Get_Texture().Get_Height(), full_height);
    EXPECT_GE(list[0].Quad.Position[0].x, box.Min.x);
    EXPECT_LE(list[0].Quad.Position[2].x, box.Max.x);
    // The count is read here instead of being written as a number, so the test does not depend on
    // how many renders the fitting takes.
    const std::uint64_t renders = Label->Get_Render_Count();
    Draw();
    EXPECT_EQ(Label->Get_Render_Count(), renders) << "the fitted texture is kept";
}

TEST_F(Text, Empty_Text_Draws_Nothing) {
    // Cleared before the first Draw, so a render count of 0 means that no texture was ever
    // rendered for it.
    Label->Text.clear();
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(Label->Get_Render_Count(), 0u);
    // Hits go by the label's rectangle and not by its ink: (150, 150) lies inside the box, and the
    // label is hit though it draws nothing.
    EXPECT_EQ(Ui.Raycast({150, 150}), Label);
}
