/*
 * Feeds made-up command lines to Parse_App_Options and checks the filled options, the exit
 * decision and the error line. The caller passes its own flags and commands next to the runner's
 * options, so the tests cover both what a user types and what a game declares. Exit_Now tells the
 * program to stop, and Exit_Code says why: 0 after help, 2 for a bad command line, 1 for a bad
 * flag declared by the game. Options left out stay empty, so that other code can choose a default.
 */
#include "engine/app/App_Options.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

const std::vector<App_Flag> Game_Flags = {{"--autoplay", "let a bot play"}, {"--mute-all", "no sound"}};

Parse_Result Parse(std::vector<const char*> argv, App_Options& options,
                   const std::vector<App_Flag>& flags = Game_Flags) {
    // Element 0 of argv is the program's name, so one is put in front; without it the first real
    // argument would take that place.
    argv.insert(argv.begin(), "game");
    // The parser takes the char** that main gets. The cast drops const from string literals, which
    // may be read but must not be written.
    return Parse_App_Options(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), options,
                             "Test game: for the tests", flags);
}

TEST(App_Options, Parses_The_Runner_Options_And_The_Game_Flags_Given) {
    App_Options options;
    const Parse_Result result = Parse({"--headless", "--fixed-dt", "0.02", "--seed", "7", "--frames", "30",
                                       "--data-dir", "/tmp/x", "--autoplay"},
                                      options);
    EXPECT_FALSE(result.Exit_Now);
    EXPECT_TRUE(options.Headless);
    EXPECT_FLOAT_EQ(options.Fixed_Dt, 0.02f);
    EXPECT_EQ(options.Seed, 7u);
    EXPECT_EQ(options.Frames, 30u);
    // Left out, so the optional is empty; --frames and --seconds can't be given together.
    EXPECT_FALSE(options.Seconds);
    EXPECT_EQ(options.Data_Dir, "/tmp/x");
    EXPECT_TRUE(options.Has_Flag("--autoplay"));
    EXPECT_FALSE(options.Has_Flag("--mute-all")) << "not given";
    // Only flags that were given are stored, not the whole declared list.
    EXPECT_EQ(options.Flags.size(), 1u);
}

TEST(App_Options, The_Window_Size_Is_Width_By_Height_In_A_Sane_Range) {
    App_Options options;
    EXPECT_FALSE(Parse({"--window-size", "1280x720"}, options).Exit_Now);
    EXPECT_EQ(options.Window_Size, (std::pair{1280, 720}));
    App_Options unset;
    EXPECT_FALSE(Parse({}, unset).Exit_Now);
    EXPECT_FALSE(unset.Window_Size) << "the platform's default";
    // In turn: a missing side three times, a width that is too small, a height that is too large,
    // a negative number, a stray space, and letters.
    for (const char* bad : {"1280", "x720", "1280x", "12x720", "1280x99999", "-1x5", "1280 x720", "axb"})
        EXPECT_FALSE(Parse_Window_Size(bad)) << bad;
}

TEST(App_Options, Frames_In_Flight_Is_A_Small_Count_Or_Left_To_The_Renderer) {
    App_Options none;
    EXPECT_FALSE(Parse({"--frames-in-flight", "0"}, none).Exit_Now);
    // 0 is a real choice and not the same as leaving the option out: an empty optional would not
    // equal 0.
    EXPECT_EQ(none.Frames_In_Flight, 0);
    App_Options unset;
    EXPECT_FALSE(Parse({}, unset).Exit_Now);
    EXPECT_FALSE(unset.Frames_In_Flight) << "the renderer's default";
}

TEST(App_Options, Rejects_A_Bad_Command_Line_With_One_Error_Line) {
    // The first entry is spelled out as a vector so that the element type of the list can be
    // deduced; the others then convert to it.
    for (std::vector<const char*> bad : {std::vector<const char*>{"--fixed-dt", "-1"},
                                         {"--window-size", "big"},
                                         {"--frames-in-flight", "17"},
                                         {"--frames-in-flight", "-1"},
                                         {"--frames", "3", "--seconds", "2"},
                                         {"--bogus"},
                                         {"--input-script", "/no/such/file.json"}}) {
        SCOPED_TRACE(bad[0]);
        Log_Capture log;
        App_Options options;
        const Parse_Result result = Parse(bad, options);
        EXPECT_TRUE(result.Exit_Now);
        EXPECT_EQ(result.Exit_Code, 2);
        ASSERT_EQ(log.Lines().size(), 1u);
        // rfind with start position 0 matches only at the beginning, so a result of 0 means the
        // text starts with the prefix.
        EXPECT_EQ(log.Lines()[0].Text.rfind("Bad command line: ", 0), 0u) << log.Lines()[0].Text;
    }
    // A game's flag is the game's: the runner alone does not know it.
    Log_Capture log;
    App_Options options;
    // The empty flag list replaces the default one, so the same --autoplay that parsed in the
    // first test is now unknown.
    EXPECT_EQ(Parse({"--autoplay"}, options, {}).Exit_Code, 2);
    EXPECT_TRUE(log.Contains("--autoplay", e_Log_Level::Error));
}

TEST(App_Options, A_Game_Flag_Must_Be_A_New_Long_Name) {
    // No dashes, one dash, dashes alone, three dashes, and two names the runner already uses.
    for (const char* name : {"autoplay", "-a", "--", "---x", "--headless", "--seed"}) {
        SCOPED_TRACE(name);
        Log_Capture log;
        App_Options options;
        // The command line is empty, so the error comes from the declared flag alone; that is why
        // the code is 1 and not the user's 2.
        const Parse_Result result = Parse({}, options, {{name, "a flag"}});
        EXPECT_TRUE(result.Exit_Now);
        EXPECT_EQ(result.Exit_Code, 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Text.rfind("Bad game flag \"" + std::string(name) + "\": ", 0), 0u)
            << log.Lines()[0].Text;
    }
}

TEST(App_Options, The_Help_Shows_The_Game_Description_And_Flags) {
    App_Options options;
    testing::internal::CaptureStdout();
    const Parse_Result result = Parse({"--help"}, options);
    // Ends the capture before the checks, so their own failure output reaches the console.
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.Exit_Now);
    EXPECT_EQ(result.Exit_Code, 0);
    EXPECT_EQ(help.rfind("Test game: for the tests", 0), 0u) << help;
    for (const char* text : {"--autoplay", "let a bot play", "--mute-all", "no sound", "--headless"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

} // namespace

namespace {

// Like Parse, but also declares two content commands in the parser's last argument.
Parse_Result Parse_Commands(std::vector<const char*> argv, App_Options& options) {
    argv.insert(argv.begin(), "game");
    return Parse_App_Options(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), options,
                             "Test game", Game_Flags,
                             {{"--check-content", "check"}, {"--list-content", "list"}});
}

TEST(App_Options, A_Content_Command_Takes_An_Optional_Folder_That_Becomes_The_Content_Folder) {
    // The cases below keep pointers into this string, so it must outlive them. It also has to name
    // a folder that exists, since a missing one is rejected.
    const std::string here = FROSTING_SOURCE_DIR;
    struct Case {
        std::vector<const char*> Argv;
        std::string Command;
        std::filesystem::path Content;
    };
    // The folder may follow the command or come from --content. In the third case the next word is
    // an option, so it is not taken as the folder and the default "content" stays.
    for (const Case& c : {Case{{"--check-content", here.c_str()}, "--check-content", here},
                          Case{{"--content", here.c_str(), "--check-content"}, "--check-content", here},
                          Case{{"--check-content", "--headless"}, "--check-content", "content"},
                          Case{{"--headless"}, "", "content"}}) {
        SCOPED_TRACE(c.Argv.size());
        App_Options options;
        EXPECT_FALSE(Parse_Commands(c.Argv, options).Exit_Now);
        EXPECT_EQ(options.Command, c.Command);
        EXPECT_EQ(options.Content_Dir, c.Content);
    }
    // A folder that doesn't exist, and two commands at once; each gives one error line and code 2.
    for (std::vector<const char*> bad : {std::vector<const char*>{"--check-content", "/no/such/folder"},
                                         {"--check-content", "--list-content"}}) {
        SCOPED_TRACE(bad.back());
        Log_Capture log;
        App_Options options;
        EXPECT_EQ(Parse_Commands(bad, options).Exit_Code, 2);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

} // namespace

namespace {

// A counted game option takes a positive whole number; one not given reads as the fallback, and is
// neither a flag nor a count.
TEST(App_Options, A_Counted_Game_Option_Takes_A_Positive_Number) {
    // The third field, "N", makes --loops take a number; --autoplay has none and stays a plain
    // flag.
    const std::vector<App_Flag> flags = {{"--autoplay", "let a bot play"}, {"--loops", "times", "N"}};
    App_Options given;
    EXPECT_FALSE(Parse({"--autoplay", "--loops", "3", "--synchronous-reads"}, given, flags).Exit_Now);
    // The second argument is the fallback, used only when the option was left out, as in the next
    // case.
    EXPECT_EQ(given.Get_Count("--loops", 1), 3u);
    EXPECT_FALSE(given.Has_Flag("--loops"));
    EXPECT_TRUE(given.Synchronous_Reads);
    App_Options left_out;
    EXPECT_FALSE(Parse({"--autoplay"}, left_out, flags).Exit_Now);
    EXPECT_EQ(left_out.Get_Count("--loops", 1), 1u);
    EXPECT_FALSE(left_out.Synchronous_Reads);
    // Zero, a negative number and a word: none is a positive whole number.
    for (const char* bad : {"0", "-2", "two"}) {
        App_Options options;
        Log_Capture capture;
        const Parse_Result result = Parse({"--loops", bad}, options, flags);
        EXPECT_TRUE(result.Exit_Now) << bad;
        EXPECT_NE(result.Exit_Code, 0) << bad;
    }
}

} // namespace
