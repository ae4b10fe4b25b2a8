/*
 * Checks how the data and pictures folders are chosen from the environment, with a table of
 * settings and expected paths for each. Variables are changed through a scoped object that puts
 * the old value back, so one case does not leak into the next. The paths are compared as text, so
 * none of the folders has to exist.
 */
#include "engine/storage/Data_Directory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sets or clears one environment variable for the life of the object.
class Env_Override {
public:
    // The old value is copied before the variable is changed, since the text getenv points to may
    // not survive setenv. The name is kept as a bare pointer and must outlive the object, as the
    // literals used here do.
    Env_Override(const char* name, std::optional<std::string> value) : Name(name) {
        if (const char* old = std::getenv(name)) Old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty Old means the variable was not set, so it is removed again rather than set to an
    // empty string.
    ~Env_Override() {
        if (Old)
            ::setenv(Name, Old->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    // A copy would restore the variable a second time, perhaps after a newer override.
    Env_Override(const Env_Override&) = delete;
    Env_Override& operator=(const Env_Override&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};

// Asks the user database, not HOME, and gives an empty string if there is no entry or no folder in
// it.
std::string Password_Home() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// nullopt removes the variable, while "" sets it to empty; the rule must treat both alike.
struct Env_Case {
    std::optional<std::string> Xdg_Data_Home;
    std::optional<std::string> Home;
    std::string Expected; // "<pw>" stands for the user database's home folder
};

TEST(Data_Directory_Test, Follows_The_Xdg_Rule) {
    const std::vector<Env_Case> cases = {
        {"/xdg/data", "/home/cook", "/xdg/data/frosting"},
        {"/xdg/data/", "/home/cook", "/xdg/data/frosting"},
        {std::nullopt, "/home/cook", "/home/cook/.local/share/frosting"},
        {"", "/home/cook", "/home/cook/.local/share/frosting"},              // empty counts as unset
        {"relative/data", "/home/cook", "/home/cook/.local/share/frosting"}, // relative is invalid
        {std::nullopt, std::nullopt, "<pw>/.local/share/frosting"},
        {"", "", "<pw>/.local/share/frosting"},
        {"/xdg/data", std::nullopt, "/xdg/data/frosting"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.Xdg_Data_Home.value_or("(unset)") + " | " + entry.Home.value_or("(unset)"));
        // Both overrides end with the loop pass, before the next case sets its own.
        Env_Override xdg("XDG_DATA_HOME", entry.Xdg_Data_Home);
        Env_Override home("HOME", entry.Home);
        std::string expected = entry.Expected;
        if (expected.rfind("<pw>", 0) == 0) {
            ASSERT_FALSE(Password_Home().empty());
            // Drops the four characters of "<pw>" and keeps the rest, "/.local/share/frosting".
            expected = Password_Home() + expected.substr(4);
        }
        EXPECT_EQ(Engine::Default_Data_Directory("frosting").lexically_normal(),
                  std::filesystem::path(expected).lexically_normal());
    }
}

TEST(Data_Directory_Test, App_Name_Must_Be_One_Folder_Name) {
    Env_Override xdg("XDG_DATA_HOME", "/xdg/data");
    // The explicit length 5 keeps the zero byte inside the name; without it the string would end
    // at "nul", an acceptable name.
    const std::vector<std::string> bad_names = {
        "", ".", "..", "../escape", "a/b", "/abs", std::string("nul\0x", 5)};
    for (const auto& name : bad_names)
        EXPECT_TRUE(Engine::Default_Data_Directory(name).empty()) << name;
    // A space is fine, as the name is still one folder.
    EXPECT_EQ(Engine::Default_Data_Directory("my game"), std::filesystem::path("/xdg/data/my game"));
}

} // namespace

TEST(Data_Directory_Test, Pictures_Go_Into_Xdg_Pictures_Else_Home_Pictures) {
    struct Case {
        std::optional<std::string> Xdg_Pictures;
        std::string Expected;
    };
    const Case cases[] = {
        {"/media/photos", "/media/photos/Frosting"},
        {std::nullopt, "/home/cook/Pictures/Frosting"},
        {"", "/home/cook/Pictures/Frosting"},
        {"photos", "/home/cook/Pictures/Frosting"}, // relative is invalid
    };
    // HOME stays fixed for the whole test; only the pictures variable changes from case to case.
    Env_Override home("HOME", "/home/cook");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Xdg_Pictures.value_or("(unset)"));
        Env_Override pictures("XDG_PICTURES_DIR", entry.Xdg_Pictures);
        EXPECT_EQ(Engine::Default_Pictures_Directory("Frosting").lexically_normal(),
                  std::filesystem::path(entry.Expected));
    }
    // HOME is still set here, so it is the name that makes the result empty.
    EXPECT_TRUE(Engine::Default_Pictures_Directory("../x").empty());
}
