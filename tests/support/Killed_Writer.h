#pragma once
// Shared by the crash tests: starts a writer program on a store file, kills it with SIGKILL at a chosen
// moment and reads back what it reported. The writer prints one line per finished write: its number.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Test_Support {

struct Killed_Writer {
    bool Was_Killed = false;
    int Exit_Code = -1;
    int Last_Reported = 0; // the last write that had returned in the writer
};

// Runs `program file`, kills it `delay` after its start (or after its first report, when
// `after_first_report`: so that a loaded machine still sees kills mid-run), and collects its reports.
inline Killed_Writer Run_And_Kill(const std::string& program, const std::filesystem::path& file,
                                  std::chrono::microseconds delay, bool after_first_report) {
    Killed_Writer result;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::string path = program;
    std::string store = file.string();
    char* argv[] = {path.data(), store.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        return result;
    }
    std::string output;
    char buffer[4096];
    if (after_first_report) {
        pollfd ready{pipe_ends[0], POLLIN, 0};
        if (::poll(&ready, 1, 5000) == 1) { // bounded: a writer that never reports fails in the test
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
        const auto start = last_end == 0 ? std::string::npos : output.rfind('\n', last_end - 1);
        const auto from = start == std::string::npos ? 0 : start + 1;
        result.Last_Reported = std::stoi(output.substr(from, last_end - from));
    }
    return result;
}

} // namespace Test_Support
