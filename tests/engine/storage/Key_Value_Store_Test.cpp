/*
 * Checks the store from the outside: values survive a reopen, groups of writes land whole or not
 * at all, odd keys stay plain data, and an unusable path costs persistence but not the run. The
 * fixture gives each test its own folder, a file path inside it and a list of the lines its stores
 * report. Tests of persistence write through one store, let it close, then read the same file
 * after a fresh open, so a value held only in memory cannot pass.
 */
#include "Temp_Folder.h"
#include "engine/storage/Key_Value_Store.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

using Engine::Key_Value_Store;
using Engine::Write_Group;

namespace {

// Collects what a store reports so that tests can count and search it. The sink points back at
// this object, so the object must stay in place for as long as a store may still report.
struct Error_Lines {
    std::vector<std::string> Lines;
    Key_Value_Store::Error_Sink Sink() {
        // The line arrives as a view, so its text is copied into a string that outlives the call.
        return [this](std::string_view line) { Lines.emplace_back(line); };
    }
};

// Reads the key column with plain SQLite, bypassing the store, so a store that altered a key on
// writing and again on reading would still be caught. The length comes from sqlite3_column_bytes,
// which lets a key with a nul inside come back whole.
std::set<std::string> Raw_Keys(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::set<std::string> keys;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT Key FROM Entries", -1, &query, nullptr), SQLITE_OK);
    while (sqlite3_step(query) == SQLITE_ROW)
        keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                     static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return keys;
}

class Key_Value_Store_Test : public testing::Test {
protected:
    // File is built from Folder.Path, so Folder has to be declared first. Stores live in the test
    // bodies and are gone before the folder is removed.
    Temp_Folder Folder;
    std::filesystem::path File = Folder.Path / "save.db";
    Error_Lines Errors;
};

TEST_F(Key_Value_Store_Test, Values_Survive_Reopen) {
    const std::vector<std::pair<std::string, int>> entries = {
        {"Coins", 42},       {"Current_Level_Index", 1234}, {"Save_Data_Version", 1},
        {"Lowest", INT_MIN}, {"Highest", INT_MAX},          {"Zero", 0}};
    {
        Key_Value_Store store(Errors.Sink());
        ASSERT_TRUE(store.Open(File));
        for (const auto& [key, value] : entries)
            store.Set_Int(key, value);
        store.Set_Int("Coins", 43); // the last write wins
    }
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(File));
    // The fallback -7 is none of the stored values, so a lost key cannot pass for a stored one,
    // not even the key holding 0.
    for (const auto& [key, value] : entries)
        EXPECT_EQ(store.Get_Int(key, -7), key == "Coins" ? 43 : value) << key;
    EXPECT_TRUE(Errors.Lines.empty());
}

TEST_F(Key_Value_Store_Test, Absent_Keys_Read_As_Default_And_Deletes_Persist) {
    {
        Key_Value_Store store(Errors.Sink());
        ASSERT_TRUE(store.Open(File));
        EXPECT_EQ(store.Get_Int("Coins", 0), 0);
        EXPECT_EQ(store.Get_Int("Coins", -5), -5);
        // The two reads above returned their own fallbacks, 0 and -5; neither may have stored an
        // entry as a side effect.
        EXPECT_FALSE(store.Has_Key("Coins"));
        store.Set_Int("Coins", 0);
        EXPECT_TRUE(store.Has_Key("Coins")); // stored zero is not absence
        EXPECT_EQ(store.Get_Int("Coins", -5), 0);
        store.Set_Int("Keep", 9);
        store.Delete_Key("Coins");
        store.Delete_Key("Never_Written"); // harmless
        EXPECT_FALSE(store.Has_Key("Coins"));
    }
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(File));
    EXPECT_FALSE(store.Has_Key("Coins"));
    EXPECT_EQ(store.Get_Int("Coins", 11), 11);
    EXPECT_EQ(store.Get_Int("Keep", 0), 9);
    EXPECT_TRUE(Errors.Lines.empty());
}

TEST_F(Key_Value_Store_Test, Open_Creates_Missing_Folders) {
    // Neither "a" nor "a/b" exists yet, so Open has to make both levels before it can create the
    // file.
    const auto deep = Folder.Path / "a" / "b" / "save.db";
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(deep));
    store.Set_Int("Coins", 3);
    EXPECT_TRUE(std::filesystem::is_regular_file(deep));
    EXPECT_TRUE(store.Is_Open());
}

TEST_F(Key_Value_Store_Test, Committed_Group_Lands_Whole) {
    {
        Key_Value_Store store(Errors.Sink());
        ASSERT_TRUE(store.Open(File));
        // Written before the group starts, so that the delete inside the group has a stored entry
        // to remove.
        store.Set_Int("Gone", 1);
        Write_Group group(store);
        store.Set_Int("Coins", 5);
        store.Set_Int("Current_Level_Index", 2);
        store.Delete_Key("Gone");
        EXPECT_EQ(store.Get_Int("Coins", 0), 5); // the group's own reads see its writes
        EXPECT_TRUE(group.Commit());
        // The depth falls to 0 at Commit itself, while the group object is still in scope.
        EXPECT_EQ(store.Group_Depth(), 0);
    }
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(File));
    EXPECT_EQ(store.Get_Int("Coins", 0), 5);
    EXPECT_EQ(store.Get_Int("Current_Level_Index", 0), 2);
    EXPECT_FALSE(store.Has_Key("Gone"));
}

// Each way of leaving a group without committing it must leave the stored values as they were.
TEST_F(Key_Value_Store_Test, Group_Left_Without_Commit_Leaves_No_Trace) {
    enum class e_Leave { Scope_Exit, Cancel_Call, Store_Closed, Store_Destroyed };
    for (const e_Leave leave :
         {e_Leave::Scope_Exit, e_Leave::Cancel_Call, e_Leave::Store_Closed, e_Leave::Store_Destroyed}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // Each round starts without a file, so nothing written in the round before, such as
        // "After", can satisfy or upset the checks.
        std::filesystem::remove(File);
        {
            Key_Value_Store store(Errors.Sink());
            ASSERT_TRUE(store.Open(File));
            store.Set_Int("Coins", 1);
            store.Set_Int("Keep", 7);
            // Only the scope exit case uses the guard object. The others call Begin_Group
            // directly, so that the cancel, the close or the store's destruction is what ends the
            // group.
            if (leave == e_Leave::Scope_Exit) {
                Write_Group group(store);
                store.Set_Int("Coins", 2);
                store.Set_Int("New", 3);
                store.Delete_Key("Keep");
            } else {
                store.Begin_Group();
                store.Set_Int("Coins", 2);
                store.Set_Int("New", 3);
                store.Delete_Key("Keep");
                if (leave == e_Leave::Cancel_Call) store.Cancel_Group();
                if (leave == e_Leave::Store_Closed) store.Close();
            }
            // In the other two cases the store is either closed or still inside its open group,
            // where a read would see the group's own writes, so only the reopened file is checked.
            if (leave == e_Leave::Scope_Exit || leave == e_Leave::Cancel_Call) {
                EXPECT_EQ(store.Get_Int("Coins", 0), 1);
                EXPECT_FALSE(store.Has_Key("New"));
                EXPECT_EQ(store.Group_Depth(), 0);
                store.Set_Int("After", 4); // the store goes on writing normally
            }
        }
        // The first store is destroyed by now, which is the very way of leaving that
        // Store_Destroyed tries.
        Key_Value_Store store(Errors.Sink());
        ASSERT_TRUE(store.Open(File));
        EXPECT_EQ(store.Get_Int("Coins", 0), 1);
        EXPECT_EQ(store.Get_Int("Keep", 0), 7);
        EXPECT_FALSE(store.Has_Key("New"));
        const bool wrote_after = leave == e_Leave::Scope_Exit || leave == e_Leave::Cancel_Call;
        EXPECT_EQ(store.Has_Key("After"), wrote_after);
    }
    EXPECT_TRUE(Errors.Lines.empty());
}

// An inner group can be undone alone, but its commit is only provisional: the write is kept if
// every group around it commits too.
TEST_F(Key_Value_Store_Test, Nested_Groups_Commit_With_The_Outermost) {
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(File));
    {
        Write_Group outer(store);
        store.Set_Int("Outer", 1);
        {
            Write_Group cancelled(store);
            store.Set_Int("Inner_Cancelled", 1);
        }
        {
            Write_Group kept(store);
            store.Set_Int("Inner_Kept", 1);
            EXPECT_TRUE(kept.Commit());
        }
        // Two inner groups have ended, one cancelled and one committed, and each took the depth
        // from 2 back to 1 without ending the outer one.
        EXPECT_EQ(store.Group_Depth(), 1);
        EXPECT_TRUE(outer.Commit());
    }
    {
        Write_Group outer(store);
        Write_Group inner(store);
        store.Set_Int("Dropped_With_Outer", 1);
        EXPECT_TRUE(inner.Commit()); // outer leaves without committing: inner's write goes too
    }
    // Reopening makes the checks below read what reached the file, not what the store still held.
    store.Close();
    ASSERT_TRUE(store.Open(File));
    EXPECT_TRUE(store.Has_Key("Outer"));
    EXPECT_TRUE(store.Has_Key("Inner_Kept"));
    EXPECT_FALSE(store.Has_Key("Inner_Cancelled"));
    EXPECT_FALSE(store.Has_Key("Dropped_With_Outer"));
    EXPECT_TRUE(Errors.Lines.empty());
}

TEST_F(Key_Value_Store_Test, Unpaired_Group_Calls_Are_Reported_Not_Fatal) {
    Key_Value_Store store(Errors.Sink());
    ASSERT_TRUE(store.Open(File));
    EXPECT_FALSE(store.Commit_Group());
    store.Cancel_Group();
    // One report for each call made without an open group; the write that follows shows the store
    // is still usable.
    EXPECT_EQ(Errors.Lines.size(), 2u);
    store.Set_Int("Coins", 1);
    EXPECT_EQ(store.Get_Int("Coins", 0), 1);
}

// Keys are data, never SQL: each is stored byte for byte and touches no other entry.
TEST_F(Key_Value_Store_Test, Keys_Are_Bound_Not_Spliced) {
    // The list mixes quotes, statement ends, comment marks, LIKE and GLOB wildcards, a line break,
    // non-ASCII text and a nul. The last key is built with an explicit length of 10, since a plain
    // literal would end at "nul".
    const std::vector<std::string> keys = {
        "'; DROP TABLE Entries; --",
        "Coins') ; DELETE FROM Entries; --",
        "\" OR 1=1 --",
        "a'b\"c`d",
        "%_*?[]",
        "Save_Data_Version\nCoins",
        "Münze 🎂",
        "",
        std::string("nul\0inside", 10),
    };
    {
        Key_Value_Store store(Errors.Sink());
        ASSERT_TRUE(store.Open(File));
        // The listed keys get 1, 2, 3 and so on, well below 100, so an entry overwritten by one of
        // them would show.
        store.Set_Int("Coins", 100);
        int value = 1;
        for (const auto& key : keys)
            store.Set_Int(key, value++);
        value = 1;
        for (const auto& key : keys)
            EXPECT_EQ(store.Get_Int(key, 0), value++) << key;
        EXPECT_EQ(store.Get_Int("Coins", 0), 100);
        // This key was never stored. Spliced between single quotes, it would turn the condition
        // true for every row and empty the table.
        store.Delete_Key("' OR 1=1 --");
        EXPECT_EQ(store.Get_Int("Coins", 0), 100);
    }
    // Compared as whole sets: a key that was cut short, merged with another or left over fails, as
    // does a missing one.
    std::set<std::string> expected(keys.begin(), keys.end());
    expected.insert("Coins");
    EXPECT_EQ(Raw_Keys(File), expected);
    EXPECT_TRUE(Errors.Lines.empty());
}

TEST_F(Key_Value_Store_Test, Unopened_Store_Reads_Defaults_And_Reports_Writes) {
    Key_Value_Store store(Errors.Sink());
    EXPECT_FALSE(store.Is_Open());
    EXPECT_EQ(store.Get_Int("Coins", 8), 8);
    EXPECT_FALSE(store.Has_Key("Coins"));
    store.Set_Int("Coins", 1);
    // Exactly one line: the two reads on the unopened store stay silent, and only the write is
    // reported, with its key.
    ASSERT_EQ(Errors.Lines.size(), 1u);
    EXPECT_NE(Errors.Lines[0].find("Coins"), std::string::npos);
}

// When nothing can be kept on disk the store still works for the run, and the path is left alone.
TEST_F(Key_Value_Store_Test, Unusable_Path_Falls_Back_To_Memory) {
    // Two obstacles: a path whose parent is an ordinary file, so no folder can be made there, and
    // a path that is itself a folder with something in it.
    const auto blocker = Folder.Path / "blocker";
    { std::ofstream(blocker) << "a file where a folder should be"; }
    const auto dir_in_the_way = Folder.Path / "dir.db";
    std::filesystem::create_directories(dir_in_the_way / "inside");
    for (const auto& file : {blocker / "save.db", dir_in_the_way}) {
        SCOPED_TRACE(file.string());
        // The list belongs to the fixture and is shared by both rounds, so it is emptied to make
        // the count of 1 hold for each.
        Errors.Lines.clear();
        Key_Value_Store store(Errors.Sink());
        EXPECT_FALSE(store.Open(file));
        EXPECT_FALSE(store.Is_Open());
        ASSERT_EQ(Errors.Lines.size(), 1u);
        EXPECT_NE(Errors.Lines[0].find(file.string()), std::string::npos);
        // After a failed Open, unlike on a store never opened, a write is kept in memory and adds
        // no further report, although Is_Open is false.
        store.Set_Int("Coins", 6);
        EXPECT_EQ(store.Get_Int("Coins", 0), 6);
        EXPECT_EQ(Errors.Lines.size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir_in_the_way / "inside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

} // namespace
