// The gallery's photo library: a thumbnail is made once and then read from the cache, under a name that
// changes with the photo; the photo booth's thumbnail, made from the picture in hand, is the one read.
#include "game/ui/Photo_Library.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace Frosting_Test {
namespace {

namespace fs = std::filesystem;
using Frosting::Photo_Entry;
using Frosting::Photo_Library;

Engine::Cpu_Image Plain(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < width * height; ++i)
        texels.insert(texels.end(), {red, 10, 20, 255});
    return Engine::Cpu_Image(width, height, std::move(texels), 1);
}

struct Photo_Library_Test : ::testing::Test {
    fs::path Folder;
    Photo_Library Library;
    void SetUp() override {
        std::random_device seed;
        Folder = fs::temp_directory_path() / ("frosting_library_" + std::to_string(seed()));
        Library.Folder = Folder / "photos";
        Library.Cache_Folder = Folder / "cache";
        Library.Thumbnail_Size = {20, 40};
        fs::create_directories(Library.Folder);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(Folder, error);
    }
    Photo_Entry Only_Photo() {
        std::string problem;
        const auto photos = Library.List(problem);
        EXPECT_EQ(photos.size(), 1u);
        return photos.empty() ? Photo_Entry{} : photos.front();
    }
};

TEST_F(Photo_Library_Test, A_Thumbnail_Is_Made_Once_Scaled_To_Fit_And_Read_Back_From_The_Cache) {
    ASSERT_TRUE(Plain(100, 400, 200).Write_Png(Library.Folder / "Cake.png"));
    const Photo_Entry photo = Only_Photo();
    std::string problem;
    const Engine::Cpu_Image made = Library.Load_Thumbnail(photo, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(made.Get_Width(), 10); // 100 x 400 into 20 x 40: the height limits
    EXPECT_EQ(made.Get_Height(), 40);
    ASSERT_TRUE(fs::exists(Library.Thumbnail_File(photo)));
    // The cached file is what a later load reads: change it and the change is seen.
    ASSERT_TRUE(Plain(10, 40, 7).Write_Png(Library.Thumbnail_File(photo)));
    EXPECT_EQ(Library.Load_Thumbnail(photo, problem).Get_Texel(0, 0).r, 7);
    // Another photo under the same name (other size or time) gets a thumbnail of its own.
    ASSERT_TRUE(Plain(120, 400, 90).Write_Png(Library.Folder / "Cake.png"));
    const Photo_Entry changed = Only_Photo();
    EXPECT_NE(Library.Thumbnail_File(changed), Library.Thumbnail_File(photo));
    EXPECT_EQ(Library.Load_Thumbnail(changed, problem).Get_Texel(0, 0).r, 90);
    Library.Prune_Cache({changed});
    EXPECT_FALSE(fs::exists(Library.Thumbnail_File(photo)));
    EXPECT_TRUE(fs::exists(Library.Thumbnail_File(changed)));
}

TEST_F(Photo_Library_Test, The_Booths_Thumbnail_From_The_Picture_In_Hand_Is_The_One_Read) {
    const fs::path file = Library.Folder / "Cake.png";
    ASSERT_TRUE(Plain(100, 200, 200).Write_Png(file));
    Library.Store_Thumbnail(file, Plain(100, 200, 33)); // what the booth had in memory
    std::string problem;
    const Engine::Cpu_Image thumbnail = Library.Load_Thumbnail(Only_Photo(), problem);
    EXPECT_EQ(thumbnail.Get_Texel(0, 0).r, 33) << "read from the cache, not decoded from the photo";
    EXPECT_EQ(thumbnail.Get_Width(), 20);
}

TEST_F(Photo_Library_Test, Unreadable_Files_Give_A_Reason_And_No_Picture) {
    struct Case {
        std::string Name, Bytes, Reason;
    };
    // The signature and an IHDR chunk cut off before its CRC.
    static constexpr char Cut_Png[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    const std::vector<Case> cases = {
        {"Empty.png", "", "is not a PNG picture"},
        {"Text.png", "hello", "is not a PNG picture"},
        {"Cut.png", std::string(Cut_Png, sizeof Cut_Png - 1), "is damaged"},
    };
    for (const Case& c : cases) {
        std::ofstream(Library.Folder / c.Name, std::ios::binary) << c.Bytes;
        std::string problem;
        const Engine::Cpu_Image image =
            Library.Load_Thumbnail(Photo_Entry{Library.Folder / c.Name, {}, c.Bytes.size()}, problem);
        EXPECT_TRUE(image.Is_Empty()) << c.Name;
        EXPECT_NE(problem.find(c.Reason), std::string::npos) << c.Name << ": " << problem;
    }
}

} // namespace
} // namespace Frosting_Test
