/*
 * Checks what opening does with a file that cannot be used as it is. Damaged or foreign content
 * must be moved aside unchanged and replaced by an empty store, while a file that is merely locked
 * or barred by its permissions must stay where it is and the run goes on in memory. The tests
 * build such files byte by byte from a healthy store or seeded random data, open them, and compare
 * the file, the copy and the reports. The split matters because setting a good save aside would
 * cost the player its values.
 */
#include "Temp_Folder.h"
#include "engine/storage/Key_Value_Store.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Engine::Key_Value_Store;

namespace {

// Yields an empty string when the file does not exist, which the check on the old WAL relies on.
std::string Read_Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the store
// sees the full content.
void Write_Bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same count and seed give the same bytes on every call, so a test can rebuild its expected
// content instead of keeping it.
std::string Random_Bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A healthy store of several pages, closed, as its bytes.
std::string Healthy_Store_Bytes(const std::filesystem::path& file) {
    {
        Key_Value_Store store([](std::string_view) {});
        EXPECT_TRUE(store.Open(file));
        // One group makes the 400 writes a single transaction. It is declared after the store and
        // so ends before it.
        Engine::Write_Group group(store);
        for (int index = 0; index < 400; ++index)
            store.Set_Int("entry-" + std::to_string(index) + std::string(60, 'k'), index);
        EXPECT_TRUE(group.Commit());
    }
    // Read only after the store has closed, when SQLite has brought everything into the main file
    // and no companion file is needed.
    std::string bytes = Read_Bytes(file);
    std::filesystem::remove(file);
    // More than 16384 bytes, so that cutting at 6144 and overwriting bytes 8192 to 12287 both hit
    // real content.
    EXPECT_GT(bytes.size(), 4u * 4096u);
    return bytes;
}

// Asks SQLite itself, apart from the store. A file that cannot be opened or checked never yields
// "ok", since the verdict starts as "no answer".
std::string Integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    std::string verdict = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

// A sound SQLite database that has a table Other but no Entries. It shows that passing an
// integrity check does not make a file a store.
std::string Foreign_Store_Bytes(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE Other (x); INSERT INTO Other VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = Read_Bytes(file);
    std::filesystem::remove(file);
    return bytes;
}

struct Damage_Case {
    std::string Name;
    std::string Bytes;
    std::string Wal_Bytes; // a companion WAL file left next to it, when not empty
};

class Store_Recovery_Test : public testing::Test {
protected:
    Temp_Folder Folder;
    std::filesystem::path File = Folder.Path / "save.db";

    std::vector<Damage_Case> Cases() {
        // Both builders use File as scratch space and remove it again, so the path is free when a
        // test writes its first case.
        const std::string healthy = Healthy_Store_Bytes(File);
        std::string torn_page = healthy;
        // Overwrites the third 4096-byte page. The file keeps its length and a valid header, so
        // the harm shows only when that page is looked at.
        torn_page.replace(2 * 4096, 4096, Random_Bytes(4096, 2));
        return {
            {"garbage", Random_Bytes(8192, 1), {}},
            {"text", "Coins=12\nCurrent_Level_Index=3\n", {}},
            {"header only", healthy.substr(0, 60), {}},
            {"truncated", healthy.substr(0, 4096 + 2048), {}},
            {"torn page", torn_page, {}},
            {"foreign store", Foreign_Store_Bytes(File), {}},
            {"garbage with a WAL", Random_Bytes(4096, 3), Random_Bytes(5000, 4)},
        };
    }
};

TEST_F(Store_Recovery_Test, Damaged_File_Is_Kept_Aside_And_Replaced_By_An_Empty_Store) {
    for (const auto& damage : Cases()) {
        SCOPED_TRACE(damage.Name);
        Write_Bytes(File, damage.Bytes);
        const auto wal = std::filesystem::path(File.native() + "-wal");
        if (!damage.Wal_Bytes.empty()) Write_Bytes(wal, damage.Wal_Bytes);

        std::vector<std::string> errors;
        {
            Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
            EXPECT_TRUE(store.Open(File));
            EXPECT_TRUE(store.Is_Open());
            // The whole recovery gives one report, on a single line and naming the file, however
            // many steps it took.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(File.string()), std::string::npos) << errors[0];

            const auto aside = store.Damaged_Copy();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside.parent_path(), File.parent_path());
            EXPECT_EQ(aside.filename().string().rfind("save.db.damaged-", 0), 0u) << aside;
            // Compared inside EXPECT_TRUE, so a mismatch prints this message and not kilobytes of
            // raw bytes.
            EXPECT_TRUE(Read_Bytes(aside) == damage.Bytes) << "the damaged file is not kept as it was";
            // The old WAL is never replayed into the fresh store (SQLite may have discarded it already).
            if (!damage.Wal_Bytes.empty()) {
                EXPECT_FALSE(Read_Bytes(wal) == damage.Wal_Bytes);
            }

            // The game goes on: empty store, ordinary defaults, writes kept.
            EXPECT_FALSE(store.Has_Key("Coins"));
            EXPECT_EQ(store.Get_Int("Save_Data_Version", 0), 0);
            store.Set_Int("Coins", 21);
        }
        // The second open shows that the replacement is a proper store: it keeps the 21, sets
        // nothing aside, and leaves the shared error list at the one line from before.
        Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
        EXPECT_TRUE(store.Open(File));
        EXPECT_EQ(store.Get_Int("Coins", 0), 21);
        EXPECT_TRUE(store.Damaged_Copy().empty());
        EXPECT_EQ(errors.size(), 1u);
        store.Close();
        EXPECT_EQ(Integrity(File), "ok");
        // Only the main file is cleared for the next case. Earlier copies stay in the folder, so
        // each later case must find a name for its own beside them.
        std::filesystem::remove(File);
    }
}

TEST_F(Store_Recovery_Test, Repeated_Damage_Keeps_Every_Copy) {
    std::vector<std::filesystem::path> copies;
    // Each round damages the same path with a different seed, 10 to 12. If a later copy replaced
    // an earlier one, the comparison after the loop would find the wrong bytes under the earlier
    // name.
    for (unsigned round = 0; round < 3; ++round) {
        Write_Bytes(File, Random_Bytes(4096, 10 + round));
        Key_Value_Store store([](std::string_view) {});
        EXPECT_TRUE(store.Open(File));
        copies.push_back(store.Damaged_Copy());
    }
    for (unsigned round = 0; round < 3; ++round)
        EXPECT_TRUE(Read_Bytes(copies[round]) == Random_Bytes(4096, 10 + round)) << copies[round];
}

// A file another process holds locked is healthy: the store works in memory and leaves the file alone.
TEST_F(Store_Recovery_Test, Locked_File_Is_Not_Taken_For_Damage) {
    {
        Key_Value_Store store([](std::string_view) {});
        ASSERT_TRUE(store.Open(File));
        store.Set_Int("Coins", 5);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(File.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the lock after the COMMIT, so the file stays blocked
    // until the holder is closed, with no transaction left open.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> errors;
    {
        Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
        EXPECT_FALSE(store.Open(File));
        EXPECT_TRUE(store.Damaged_Copy().empty());
        store.Set_Int("Coins", 9); // kept for this run only
        EXPECT_EQ(store.Get_Int("Coins", 0), 9);
    }
    // The lock has to go before the checks below, because the last store must be able to open the
    // file.
    sqlite3_close(holder);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path), {}), 1) << "only save.db";
    Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
    ASSERT_TRUE(store.Open(File));
    // The 5 from before the lock, not the 9 set while the store ran in memory: nothing is written
    // back later.
    EXPECT_EQ(store.Get_Int("Coins", 0), 5);
}

TEST_F(Store_Recovery_Test, Empty_File_Is_A_Fresh_Store_Not_Damage) {
    Write_Bytes(File, "");
    std::vector<std::string> errors;
    Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
    EXPECT_TRUE(store.Open(File));
    // Unlike in the damage cases, the existing file is used as it is, with no copy and no report.
    EXPECT_TRUE(store.Damaged_Copy().empty());
    EXPECT_TRUE(errors.empty());
    store.Set_Int("Coins", 1);
    EXPECT_EQ(store.Get_Int("Coins", 0), 1);
}

// Runs body as an unprivileged user: root reads and writes any file whatever its mode, so a
// permission case needs a process that the mode binds. Returns whether body passed.
template <class Body> bool As_Unprivileged_User(Body body) {
    // An ordinary user is already bound by the modes, so body runs in this process. The result
    // then also covers failures from earlier in the same test.
    if (::geteuid() != 0) {
        body();
        return !testing::Test::HasFailure();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, since a process that has given up root may no longer change
        // it. Code 2 makes a failed switch count as a failure. The child leaves through _exit, so
        // the fixture's destructor does not run there and remove the folder the parent still
        // needs.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Failures recorded in the child do not reach the parent's test result, so the exit code
    // carries them. A child ended by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A good save that the process may not read or write is no damage: it stays where it is, byte for byte,
// the run goes on in memory (from its values when they can be read), and the error says what is wrong.
TEST_F(Store_Recovery_Test, A_Good_Save_Behind_A_Wrong_Permission_Is_Left_Untouched) {
    struct Case {
        const char* Name;
        mode_t File_Mode;
        mode_t Folder_Mode;
        const char* Problem;
        int Coins_Read; // what the run starts from
    };
    // Every mode gives owner, group and others the same rights, so a case behaves alike for the
    // file's owner and for the unprivileged child. A read-only folder matters although the file is
    // writable, because SQLite creates its companion files beside the database.
    const Case cases[] = {
        {"unreadable", 0000, 0777, "cannot read it", 0},
        {"read-only file", 0444, 0777, "cannot write it", 40},
        {"read-only folder", 0666, 0555, "cannot write its folder", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            Key_Value_Store store([](std::string_view) {});
            ASSERT_TRUE(store.Open(File));
            store.Set_Int("Coins", 40);
        }
        const std::string before = Read_Bytes(File);
        ::chmod(File.c_str(), c.File_Mode);
        ::chmod(Folder.Path.c_str(), c.Folder_Mode);
        EXPECT_TRUE(As_Unprivileged_User([&] {
            std::vector<std::string> errors;
            Key_Value_Store store([&](std::string_view line) { errors.emplace_back(line); });
            EXPECT_FALSE(store.Open(File));
            EXPECT_TRUE(store.Damaged_Copy().empty());
            // An ASSERT in here leaves only this lambda; the failure still reaches the caller
            // through HasFailure.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(File.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.Problem), std::string::npos) << errors[0];
            // Where the file could be read, the run starts from the stored 40; the unreadable one
            // starts from nothing and gives the default 0.
            EXPECT_EQ(store.Get_Int("Coins", 0), c.Coins_Read);
            store.Set_Int("Coins", 41); // kept for the run, not written
            EXPECT_EQ(store.Get_Int("Coins", 0), 41);
        }));
        ::chmod(Folder.Path.c_str(), 0755);
        ::chmod(File.c_str(), 0644);
        // The modes have been restored by now. This read, the reopening below and the removal of
        // the folder depend on that.
        EXPECT_TRUE(Read_Bytes(File) == before) << "the good save was changed";
        std::size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder.Path)) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
            ++entries;
        }
        EXPECT_EQ(entries, 1u) << "a file was left beside the save";
        Key_Value_Store store([](std::string_view) {});
        ASSERT_TRUE(store.Open(File));
        // Still 40: the 41 set during the run in memory never reached the file.
        EXPECT_EQ(store.Get_Int("Coins", 0), 40);
        store.Close();
        std::filesystem::remove(File);
    }
}

} // namespace
