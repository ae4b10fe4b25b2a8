// A save is one write group: a process killed at any moment of a save leaves the previous save or the
// new one on disk, never a mix of their entries.
#include "engine/storage/Key_Value_Store.h"
#include "tests/support/Killed_Writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using Test_Support::Killed_Writer;

// Starts the writer, waits for its first finished save, lets it run `delay` more, then kills it.
Killed_Writer Run_And_Kill(const std::filesystem::path& file, std::chrono::microseconds delay) {
    return Test_Support::Run_And_Kill(SAVE_WRITER_PATH, file, delay, true);
}

TEST(Save_Crash_Test, A_Killed_Save_Leaves_A_Whole_Set_Of_Entries) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("frosting_save_crash_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "save.db";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    const auto started = std::chrono::steady_clock::now();
    int kills = 0;
    int previous = 0;
    // Bounded in count and in time, so a slow (sanitized) build still finishes in seconds.
    while (kills < 40 && std::chrono::steady_clock::now() - started < std::chrono::seconds(4)) {
        const Killed_Writer writer = Run_And_Kill(file, std::chrono::microseconds(delay_us(random)));
        ASSERT_TRUE(writer.Was_Killed) << "the writer ended by itself";
        ASSERT_GT(writer.Last_Reported, previous) << "the writer saved nothing";
        ++kills;
        Engine::Key_Value_Store store;
        ASSERT_TRUE(store.Open(file));
        const int coins = store.Get_Int("Coins", -1);
        ASSERT_GE(coins, writer.Last_Reported) << "a finished save was lost";
        ASSERT_EQ(store.Get_Int("Current_Level_Index", -1), coins)
            << "entries of two saves after kill " << kills;
        ASSERT_EQ(store.Get_Int("Save_Data_Version", -1), 1);
        previous = coins;
    }
    EXPECT_GE(kills, 10);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace
