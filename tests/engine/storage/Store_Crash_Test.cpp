#include "Temp_Folder.h"
#include "crash_writer/Crash_Groups.h"
#include "engine/storage/Key_Value_Store.h"
#include "tests/support/Killed_Writer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Test_Support::Killed_Writer;

Killed_Writer Run_And_Kill(const std::filesystem::path& file, std::chrono::microseconds delay,
                           bool after_first_commit) {
    return Test_Support::Run_And_Kill(CRASH_WRITER_PATH, file, delay, after_first_commit);
}

std::string Raw_Integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        else
            verdict = sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// The writer is killed at varied moments (during start-up, open, mid-group, mid-commit) over and over
// on the same file. After every kill the file must be intact, hold whole groups only, and hold every
// group whose commit had returned.
TEST(Store_Crash_Test, Killed_Writer_Leaves_Whole_Groups_Only) {
    Temp_Folder folder;
    const auto file = folder.Path / "save.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay_us(0, 30000);
    const auto started = std::chrono::steady_clock::now();
    int kills = 0;
    int mid_run_kills = 0;
    int previous_group = 0;
    // Bounded in count and in time, so a slow (sanitized) build still finishes in seconds.
    while (kills < 80 && std::chrono::steady_clock::now() - started < std::chrono::seconds(4)) {
        // Odd kills time from the start (start-up, open, first groups); even ones from the first commit.
        const bool after_first_commit = kills % 2 == 0;
        const auto delay = std::chrono::microseconds(delay_us(random) / (after_first_commit ? 6 : 1));
        const Killed_Writer writer = Run_And_Kill(file, delay, after_first_commit);
        ASSERT_TRUE(writer.Was_Killed) << "writer ended by itself with code " << writer.Exit_Code;
        ++kills;
        if (!std::filesystem::exists(file)) continue; // killed before it created the file

        ASSERT_EQ(Raw_Integrity(file), "ok") << "after kill " << kills;
        std::vector<std::string> errors;
        Engine::Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
        ASSERT_TRUE(store.Open(file));
        const int group = store.Get_Int("group", 0);
        ASSERT_GE(group, writer.Last_Reported) << "a committed group was lost";
        ASSERT_LE(group, std::max(writer.Last_Reported, previous_group) + 1)
            << "more groups than were written";
        ASSERT_GE(group, previous_group);
        for (int index = 0; index < Crash_Groups::Keys_Per_Group; ++index)
            ASSERT_EQ(store.Get_Int(Crash_Groups::Entry_Key(index), 0), group) << "entry " << index;
        if (group % 2 == 1)
            ASSERT_EQ(store.Get_Int("odd", 0), group);
        else
            ASSERT_FALSE(store.Has_Key("odd"));
        ASSERT_TRUE(errors.empty()) << errors.front();
        if (group > previous_group && writer.Last_Reported > 0) ++mid_run_kills;
        previous_group = group;
    }
    EXPECT_GE(kills, 10);
    // Kills must land while groups are being written, or the test proves little.
    EXPECT_GE(mid_run_kills, kills / 3) << kills << " kills, last group " << previous_group;
}

} // namespace
