// PNG files read at run time keep their picture the right way up (a texture's first row is the bottom
// one), scale down with their aspect, and refuse what is no PNG or too large to decode.
#include "engine/render/Image_File.h"
#include "engine/render/Texture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;
using Engine::Cpu_Image;
using Engine::Image_File;

struct Image_File_Test : ::testing::Test {
    fs::path Folder;
    void SetUp() override {
        std::random_device seed;
        Folder = fs::temp_directory_path() / ("frosting_image_file_" + std::to_string(seed()));
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }
};

// 2 x 3: the bottom row red, the rest blue.
Cpu_Image Two_By_Three() {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            texels.insert(texels.end(), {static_cast<std::uint8_t>(y == 0 ? 255 : 0), 0,
                                         static_cast<std::uint8_t>(y == 0 ? 0 : 255), 255});
    return Cpu_Image(2, 3, std::move(texels), 1);
}

TEST_F(Image_File_Test, A_Written_Png_Reads_Back_As_The_Same_Picture_And_Texture) {
    ASSERT_TRUE(Two_By_Three().Write_Png(Folder / "a.png"));
    std::string problem;
    const Cpu_Image image = Image_File::Read_Png(Folder / "a.png", problem);
    ASSERT_FALSE(image.Is_Empty()) << problem;
    EXPECT_EQ(image.Get_Level(0).Texels, Two_By_Three().Get_Level(0).Texels);
    const auto texture = Engine::Texture::Load_Png(Folder / "a.png", problem);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Get_Width(), 2);
    EXPECT_EQ(texture->Get_Pixels()[0], 255) << "row 0 is the bottom row";
    EXPECT_EQ(texture->Get_Pixels()[2 * 4 * 2 + 2], 255) << "the top row";
    EXPECT_EQ(Engine::Texture::Load_Png(Folder / "missing.png", problem), nullptr);
    EXPECT_NE(problem.find("cannot open"), std::string::npos) << problem;
}

TEST_F(Image_File_Test, Fit_Within_Keeps_The_Aspect_And_Never_Scales_Up) {
    const Cpu_Image image(400, 100, std::vector<std::uint8_t>(400 * 100 * 4, 128), 1);
    const Cpu_Image fitted = Image_File::Fit_Within(image, {100, 100});
    EXPECT_EQ(fitted.Get_Width(), 100);
    EXPECT_EQ(fitted.Get_Height(), 25);
    EXPECT_EQ(fitted.Get_Texel(50, 10).r, 128);
    EXPECT_EQ(Image_File::Fit_Within(image, {1000, 1000}).Get_Width(), 400);
}

TEST_F(Image_File_Test, A_Header_Claiming_A_Huge_Picture_Is_Refused_Before_Decoding) {
    // A PNG signature, an IHDR for 9000 x 9000 RGBA pixels (324 MB decoded) and an empty data chunk.
    const auto chunk = [](const std::string& type, const std::string& data) {
        const auto size = static_cast<char>(data.size());
        return std::string{0, 0, 0, size} + type + data + std::string(4, '\0'); // stb skips the CRC
    };
    const std::string side{0, 0, 0x23, 0x28};
    const std::string file = std::string("\x89PNG\r\n\x1a\n") +
                             chunk("IHDR", side + side + std::string{8, 6, 0, 0, 0}) + chunk("IDAT", "");
    std::ofstream(Folder / "huge.png", std::ios::binary) << file;
    std::string problem;
    EXPECT_TRUE(Image_File::Read_Png(Folder / "huge.png", problem).Is_Empty());
    EXPECT_NE(problem.find("too large"), std::string::npos) << problem;
}

} // namespace
