// Without --content the runner finds the content: share/<game> beside the executable's folder first (an
// unpacked or installed package, any prefix), then the working directory's folder (a source tree).
#include "engine/app/Content_Locator.h"

#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;
using Engine::Content_Locator;

TEST(Content_Locator, Looks_Beside_The_Executable_Then_In_The_Working_Folder_Then_The_Install_Prefix) {
    const auto candidates = Content_Locator::Candidates("content", "frosting", "/opt/x/bin/frosting");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], fs::path("/opt/x/share/frosting"));
    EXPECT_EQ(candidates[1], fs::path("content"));
    EXPECT_EQ(candidates[2].filename(), fs::path("frosting"));
    EXPECT_TRUE(candidates[2].is_absolute());
    // A name that is not one folder is never joined to a path.
    EXPECT_EQ(Content_Locator::Candidates("content", "../etc", "/opt/x/bin/frosting").size(), 1u);
}

TEST(Content_Locator, Finds_The_First_Folder_That_Exists_Else_Gives_The_Default) {
    EXPECT_EQ(Content_Locator::Executable().filename(), fs::path("engine_app_tests"));
    std::random_device seed;
    const fs::path missing = fs::temp_directory_path() / ("frosting_no_content_" + std::to_string(seed()));
    EXPECT_EQ(Content_Locator::Find(missing, "no-such-game"), missing);
    const fs::path here = fs::temp_directory_path() / ("frosting_content_" + std::to_string(seed()));
    fs::create_directories(here);
    EXPECT_EQ(Content_Locator::Find(here, "no-such-game"), here);
    fs::remove_all(here);
}

} // namespace
