/*
 * Turns each report into one JSON line, keeps the record in memory, logs the line and queues it
 * for a file. Initialize, Send_Event and Send_Progression only fill in a record; Report stamps the
 * time and does the rest. Flush moves the queue to the file, which it opens at first need and
 * which stays open until destruction. Failures end inside the service, because its public calls
 * are noexcept and an escaping exception would end the program. No lock guards the shared queue,
 * so calls must not overlap between threads.
 */
#include "engine/analytics/Analytics_Service.h"

#include "engine/core/Log.h"
#include "engine/core/Persistent_Files.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json; // keeps field and parameter order as sent

constexpr const char* File_Name = "analytics.jsonl";

// The result is still in seconds, rounded to three decimals: 1.23456 becomes 1235 / 1000 = 1.235.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

std::string To_Line(const Analytics_Record& record) {
    Json line;
    switch (record.Kind) {
    case e_Analytics_Kind::Initialize:
        line["kind"] = "initialize";
        break;
    case e_Analytics_Kind::Event: {
        line["kind"] = "event";
        line["name"] = record.Name;
        // A default Json is null; starting from an object makes an event without parameters write
        // {} instead.
        Json params = Json::object();
        for (const auto& [key, value] : record.Params)
            params[key] = value;
        line["params"] = std::move(params);
        break;
    }
    case e_Analytics_Kind::Progression:
        line["kind"] = "progression";
        line["status"] = To_String(record.Status);
        line["progression_01"] = record.Progression_01;
        line["progression_02"] = record.Progression_02;
        break;
    }
    line["time"] = Milliseconds(record.Time);
    // Parameters come from game text: replace bytes that are not UTF-8 instead of throwing.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes all of `bytes` or nothing: a partial append (disk full) is cut off again, so the file never
// holds half a line for the next append to run into.
bool Append_All(int file, const std::string& bytes, std::string& problem) {
    // The size before the first write is the point to cut back to. This holds only while nobody
    // else appends to the file during the call.
    struct stat before {};
    if (::fstat(file, &before) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // One write may take fewer bytes than asked: of 100 bytes it may take 60, and the next pass
    // then offers the remaining 40.
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (wrote < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could spin forever. errno is read only for a
        // negative result, and before ftruncate can change it.
        if (wrote <= 0) {
            problem = wrote < 0 ? std::strerror(errno) : "nothing written";
            if (done > 0 && ::ftruncate(file, before.st_size) != 0)
                problem += " (and a partial line remains)";
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

const char* To_String(e_Progression_Status status) {
    switch (status) {
    case e_Progression_Status::Start:
        return "start";
    case e_Progression_Status::Complete:
        return "complete";
    case e_Progression_Status::Fail:
        return "fail";
    }
    return "unknown";
}

Analytics_Service::Analytics_Service(Analytics_Settings settings) : Settings(std::move(settings)) {
    // Report calls the clock without checking it, so an empty one must be replaced here. The start
    // time is captured by value and outlives the constructor.
    if (!Settings.Clock) {
        const auto start = std::chrono::steady_clock::now();
        Settings.Clock = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
}

Analytics_Service::~Analytics_Service() {
    // Must come before the close, since it may still write to the file or even open it.
    Flush();
    if (File >= 0) ::close(File);
}

void Analytics_Service::Info(std::string_view line) const noexcept {
    try {
        if (Settings.Info_Sink)
            Settings.Info_Sink(line);
        else
            Log_Info(line);
    } catch (...) {
    }
}

void Analytics_Service::Error(std::string_view line) const noexcept {
    try {
        if (Settings.Error_Sink)
            Settings.Error_Sink(line);
        else
            Log_Error(line);
    } catch (...) {
    }
}

void Analytics_Service::Initialize() noexcept {
    if (Initialized) return;
    Initialized = true;
    Analytics_Record record;
    record.Kind = e_Analytics_Kind::Initialize;
    Report(std::move(record));
}

void Analytics_Service::Send_Event(const std::string& name, Analytics_Params params) noexcept {
    try {
        Analytics_Record record;
        record.Kind = e_Analytics_Kind::Event;
        record.Name = name;
        record.Params = std::move(params);
        Report(std::move(record));
    } catch (...) { // out of memory while copying: the report is lost, the game goes on
    }
}

void Analytics_Service::Send_Progression(e_Progression_Status status, const std::string& progression_01,
                                         const std::string& progression_02) noexcept {
    if (!Initialized && !Warned_Uninitialized) {
        Warned_Uninitialized = true;
        Error("Analytics: progression sent before Initialize()");
    }
    try {
        Analytics_Record record;
        record.Kind = e_Analytics_Kind::Progression;
        record.Status = status;
        record.Progression_01 = progression_01;
        record.Progression_02 = progression_02;
        Report(std::move(record));
    } catch (...) {
    }
}

void Analytics_Service::Report(Analytics_Record record) noexcept {
    try {
        record.Time = Settings.Clock();
        // Made before the record is moved into Recorded, which would leave its strings
        // unspecified.
        const std::string line = To_Line(record);
        Recorded.push_back(std::move(record));
        Info("Analytics: " + line);
        // Without a folder the queue stays empty, so Flush returns at once and never opens a file.
        if (!Settings.Directory.empty()) Pending += line + '\n';
    } catch (...) {
    }
}

void Analytics_Service::Write_Failed(const std::string& problem) noexcept {
    // Dropping the lines keeps the queue from growing for as long as the file cannot be written.
    Pending.clear();
    if (Failing) return;
    Failing = true;
    try {
        Error("Analytics: cannot write " + (Settings.Directory / File_Name).string() + ": " + problem +
              " (reports are kept in the log only)");
    } catch (...) {
    }
}

void Analytics_Service::Flush() noexcept {
    if (Pending.empty()) return;
    try {
        if (File < 0) {
            std::error_code error;
            // An error here does not stop the attempt; whether the open succeeds decides. If it
            // fails too, the folder's error is reported first, as the likelier cause.
            std::filesystem::create_directories(Settings.Directory, error);
            const auto path = Settings.Directory / File_Name;
            File = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (File < 0) {
                Write_Failed(error ? error.message() : std::strerror(errno));
                return;
            }
        }
        std::string problem;
        // The descriptor stays open after a failed append, so the next flush tries the same file
        // again.
        if (!Append_All(File, Pending, problem)) {
            Write_Failed(problem);
            return;
        }
        Pending.clear();
        Failing = false;
        Persist_Files();
    } catch (...) {
        Write_Failed("out of memory");
    }
}

} // namespace Engine
