// A save is one write group: a process killed at any moment of a save leaves the previous save or the
// new one on disk, never a mix of their entries.
#include "engine/storage/Key_Value_Store.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct Killed_Writer {
    bool Was_Killed = false;
    int Last_Reported = 0; // the last save that had returned in the writer
};

// Starts the writer, waits for its first finished save, lets it run `delay` more, then kills it.
Killed_Writer Run_And_Kill(const std::filesystem::path& file, std::chrono::microseconds delay) {
    Killed_Writer result;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::string program = SAVE_WRITER_PATH;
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
    pollfd ready{pipe_ends[0], POLLIN, 0};
    if (::poll(&ready, 1, 5000) == 1) { // bounded: a writer that never saves fails below
        const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
        if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.Was_Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe_ends[0]);
    const auto last_end = output.rfind('\n');
    if (last_end != std::string::npos) {
        const auto start = last_end == 0 ? std::string::npos : output.rfind('\n', last_end - 1);
        const auto from = start == std::string::npos ? 0 : start + 1;
        result.Last_Reported = std::stoi(output.substr(from, last_end - from));
    }
    return result;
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
