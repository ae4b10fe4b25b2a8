#include "Temp_Folder.h"
#include "crash_writer/Crash_Groups.h"
#include "engine/storage/Key_Value_Store.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Killed_Writer {
    bool Was_Killed = false;
    int Exit_Code = -1;
    int Last_Reported = 0; // the last group whose commit had returned in the writer
};

// Runs the writer on `file`, kills it `delay` after its start (or after its first commit, when
// `after_first_commit`: so that a loaded machine still sees kills mid-run), and collects its reports.
Killed_Writer Run_And_Kill(const std::filesystem::path& file, std::chrono::microseconds delay,
                           bool after_first_commit) {
    Killed_Writer result;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::string program = CRASH_WRITER_PATH;
    std::string store = file.string();
    char* argv[] = {program.data(), store.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        return result;
    }
    std::string output;
    char buffer[4096];
    if (after_first_commit) {
        pollfd ready{pipe_ends[0], POLLIN, 0};
        if (::poll(&ready, 1, 5000) == 1) { // bounded: a writer that never commits fails below
            const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
            if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.Was_Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) result.Exit_Code = WEXITSTATUS(status);

    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe_ends[0]);
    const auto last_end = output.rfind('\n');
    if (last_end != std::string::npos) {
        const auto start = output.rfind('\n', last_end - 1);
        const auto from = start == std::string::npos ? 0 : start + 1;
        result.Last_Reported = std::stoi(output.substr(from, last_end - from));
    }
    return result;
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
