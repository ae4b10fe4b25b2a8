/*
 * Checks pictures on the processor's side: first how an image builds its reduced levels and writes
 * itself to a file, then how rendered targets and the window come back as such images. Rows count
 * from the bottom in memory and from the top in a PNG file, and several tests exist to catch a
 * flip between the two. The image tests need no renderer, while the read-back tests take theirs
 * from the fixture and draw a frame before they read.
 */
#include "Render_Fixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>

using namespace Engine;

namespace {

// Calls texel once for each position, x fastest and y from 0, which is the bottom row, and packs
// the results as four bytes per texel in the order Cpu_Image takes.
Cpu_Image Image_Of(int width, int height, const std::function<glm::u8vec4(int, int)>& texel) {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::u8vec4 t = texel(x, y);
            texels.insert(texels.end(), {t.r, t.g, t.b, t.a});
        }
    return Cpu_Image(width, height, std::move(texels));
}

TEST(Cpu_Image_Test, Reduced_Levels_Halve_Down_To_One_Texel_With_Rounded_Box_Averages) {
    struct Case {
        int Width, Height;
        std::vector<glm::ivec2> Sizes;
    };
    // Each side halves rounding down and stops at 1, and levels go on until both sides are 1: 5x3
    // gives 2x1 and then 1x1, while 8x2 keeps a height of 1 for its last three levels.
    const Case cases[] = {{8, 8, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}},
                          {8, 2, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
                          {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
                          {1, 1, {{1, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        const Cpu_Image image = Image_Of(c.Width, c.Height, [](int, int) { return glm::u8vec4(7); });
        ASSERT_EQ(image.Get_Level_Count(), static_cast<int>(c.Sizes.size()));
        for (int level = 0; level < image.Get_Level_Count(); ++level)
            EXPECT_EQ(glm::ivec2(image.Get_Level(level).Width, image.Get_Level(level).Height),
                      c.Sizes[static_cast<std::size_t>(level)]);
    }
    // Values: each channel its own pattern; (a + b + c + d + 2) / 4.
    const Cpu_Image image = Image_Of(4, 2, [](int x, int y) {
        // Green runs from 0 to 31 and differs at each texel, so a level that mixed the wrong
        // texels or swapped the axes would show.
        return glm::u8vec4(x == 0 && y == 0 ? 255 : 0, static_cast<std::uint8_t>(10 * x + y), 1 + (x & 1),
                           255);
    });
    // Level 1 texel 0 averages (0,0) (1,0) (0,1) (1,1): red 255,0,0,0 -> 64; green 0,10,1,11 -> 6 (22+2)/4;
    // blue 1,2,1,2 -> 2 (6+2)/4; alpha 255.
    EXPECT_EQ(image.Get_Texel(0, 0, 1), glm::u8vec4(64, 6, 2, 255));
    EXPECT_EQ(image.Get_Texel(1, 0, 1), glm::u8vec4(0, 26, 2, 255)); // green 20,30,21,31 -> (102+2)/4
    // Level 2 (1x1) averages level 1 with its single row reused: (64+0+64+0+2)/4 = 32.
    EXPECT_EQ(image.Get_Texel(0, 0, 2), glm::u8vec4(32, 16, 2, 255));
    // The same texel as a colour is its bytes over 255, so 64 becomes about 0.251.
    EXPECT_FLOAT_EQ(image.Get_Color(0, 0, 1).r, 64.0f / 255.0f);
}

TEST(Cpu_Image_Test, Every_Level_Of_A_Noisy_Image_Matches_The_Box_Rule_Texel_By_Texel) {
    // The generator runs on across the three images, so each gets other noise. The order in which
    // the four channel calls run is left open by the language, which does no harm because levels
    // are compared only with each other.
    std::uint32_t seed = 12345;
    auto noise = [&](int, int) {
        // The top eight bits are used because the low bits of such a generator repeat after a few
        // steps.
        auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24); };
        return glm::u8vec4(next(), next(), next(), next());
    };
    // A power of two, two odd sides and a single row. From 37 columns come 18, which read columns
    // 0 to 35, and in the 6x1 image the lower row of each block is read again as its upper one.
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(37, 21), glm::ivec2(6, 1)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const Cpu_Image image = Image_Of(size.x, size.y, noise);
        for (int level = 1; level < image.Get_Level_Count(); ++level) {
            const Image_Level& above = image.Get_Level(level - 1);
            const Image_Level& here = image.Get_Level(level);
            for (int y = 0; y < here.Height; ++y)
                for (int x = 0; x < here.Width; ++x) {
                    // Get clamps to the edge, which is the rule for blocks past an odd edge.
                    const glm::ivec4 sum =
                        glm::ivec4(above.Get(2 * x, 2 * y)) + glm::ivec4(above.Get(2 * x + 1, 2 * y)) +
                        glm::ivec4(above.Get(2 * x, 2 * y + 1)) + glm::ivec4(above.Get(2 * x + 1, 2 * y + 1));
                    // The sum needs the wider integers, as four bytes can reach 1020. The first
                    // mismatch ends the test, which spares a message for each of thousands of
                    // texels.
                    ASSERT_EQ(glm::ivec4(here.Get(x, y)), (sum + 2) / 4)
                        << "level " << level << " at " << x << ", " << y;
                }
        }
    }
}

TEST(Cpu_Image_Test, Png_Files_Start_With_The_Top_Row) {
    const Cpu_Image image = Image_Of(
        2, 2, [](int, int y) { return y == 1 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255); });
    const auto file = std::filesystem::temp_directory_path() / "frosting_render_test" / "rows.png";
    // The test does not create the folder itself, so writing has to work when it is not there yet.
    ASSERT_TRUE(image.Write_Png(file));
    int width = 0, height = 0, channels = 0;
    // Asking for 4 makes the data four bytes per pixel whatever the file holds; channels would
    // tell the file's own count.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 255) << "the first row of the file is our top row (red)";
    // Row 1 starts after 2 pixels of 4 bytes, at byte 8, and blue is the third byte of its first
    // pixel, at 10.
    EXPECT_EQ(data[2 * 4 * 1 + 2], 255) << "the last row is our bottom row (blue)";
    stbi_image_free(data);
    std::filesystem::remove_all(file.parent_path());
}

using Read_Back_Test = Render_Fixture;

TEST_F(Read_Back_Test, A_Rendered_Target_Reads_Back_With_Its_Levels_Rows_From_The_Bottom) {
    // Paint the bottom-left quarter of an 8x8 target (x, y in [-2, 0]).
    auto target = Target(8, 8);
    Ortho_Camera(target);
    // The view is 4 units over 8 texels, so the square's edge at 0 falls between texels 3 and 4
    // and no texel is half covered.
    Sprite_At(Shape(e_Sprite_Shape::Square, 2.0f, 4), {-1.0f, -1.0f}, Color(1, 0, 0, 1));
    const Cpu_Image image = Frame_And_Read(*target);
    ASSERT_EQ(image.Get_Level_Count(), 4);
    EXPECT_EQ(image.Get_Texel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.Get_Texel(0, 7), glm::u8vec4(0));
    // Level 1 texel (1, 1) stands for texels 2 and 3 on both axes, the last painted ones; (2, 2)
    // below stands for 4 and 5, the first empty ones.
    EXPECT_EQ(image.Get_Texel(1, 1, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.Get_Texel(2, 2, 1), glm::u8vec4(0));
    EXPECT_EQ(image.Get_Texel(0, 0, 2), glm::u8vec4(255, 0, 0, 255));
    // The last level averages one painted and three empty texels: (255 + 0 + 0 + 0 + 2) / 4 = 64,
    // in alpha as in red.
    EXPECT_EQ(image.Get_Texel(0, 0, 3), glm::u8vec4(64, 0, 0, 64)) << "a quarter painted";
}

TEST_F(Read_Back_Test, The_Request_Interface_Delivers_The_Same_Picture) {
    auto target = Target(4, 4);
    Ortho_Camera(target);
    Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 4), {0.0f, 0.0f}, Color(0, 1, 0, 1));
    Run.Run_Frame();
    int calls = 0;
    Renderer->Request_Read_Back(*target, [&](const Cpu_Image& image) {
        ++calls;
        EXPECT_EQ(image.Get_Texel(3, 3), glm::u8vec4(0, 255, 0, 255));
    });
    // The callback has run once by the time the request returns, with no further frame needed.
    EXPECT_EQ(calls, 1);
}

TEST_F(Read_Back_Test, A_Screenshot_Shows_The_Main_Camera_And_The_Canvas) {
    Scene_Object* view = Scene->Create_Object("View");
    view->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    auto* camera = view->Add_Component<Camera>();
    camera->Clear_Color = Color(0, 0, 1, 1);
    Run.Run_Frame();
    auto texture = std::make_shared<Texture>();
    const std::uint8_t rows[] = {255, 0, 0, 255, 0, 255, 0, 255}; // 1x2, top row first: red over green
    texture->Set_Pixels(1, 2, rows, e_Row_Order::Top_Down);
    // Without blending between the two texels, the samples below read pure red and pure green.
    texture->Filter = e_Texture_Filter::Nearest;
    Renderer->Get_Canvas().Draw_Quad(texture, {10, 10}, {30, 50}, Color(1.0f));
    Renderer->Get_Canvas().Push_Clip({100, 100}, {110, 110});
    // With no texture the quad is plain colour. Without the clip it would also cover the textured
    // quad sampled at (20, 45) and (20, 15).
    Renderer->Get_Canvas().Draw_Quad(nullptr, {0, 0}, {200, 200}, Color(1, 1, 0, 1));
    Renderer->Get_Canvas().Pop_Clip();
    const Cpu_Image shot = Renderer->Capture_Window();
    EXPECT_EQ(shot.Get_Width(), 540);
    EXPECT_EQ(shot.Get_Height(), 960);
    EXPECT_EQ(shot.Get_Texel(300, 300), glm::u8vec4(0, 0, 255, 255)) << "clear colour";
    EXPECT_EQ(shot.Get_Texel(20, 45), glm::u8vec4(255, 0, 0, 255)) << "top of the texture at the top";
    EXPECT_EQ(shot.Get_Texel(20, 15), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(shot.Get_Texel(105, 105), glm::u8vec4(255, 255, 0, 255)) << "inside the clip";
    // The clip is given as two corners. Were the second pair a size, the clip would reach 210 and
    // this texel would be yellow.
    EXPECT_EQ(shot.Get_Texel(150, 150), glm::u8vec4(0, 0, 255, 255)) << "clipped away";
    const auto file = std::filesystem::temp_directory_path() / "frosting_render_test" / "shot.png";
    ASSERT_TRUE(Renderer->Save_Screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove_all(file.parent_path());
}

} // namespace
