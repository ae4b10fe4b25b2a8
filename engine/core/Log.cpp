/*
 * Sends each log line to the console, to the opened files and to the live captures, all held in
 * one shared state. Log_Info and Log_Error both go through Log_Write, and a Log_Capture is
 * registered in that state for as long as it lives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

struct Log_State {
    std::shared_ptr<spdlog::logger> Console;
    std::vector<std::shared_ptr<spdlog::logger>> Files;
    std::vector<Log_Capture*> Captures;
    bool Console_On = true;

    Log_State() {
        Console = spdlog::stdout_color_mt("console");
        Console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

Log_State& State() {
    // Built on the first call, so code that runs before main can log too.
    static Log_State state;
    return state;
}

} // namespace

void Log_Write(e_Log_Level level, std::string_view line) {
    auto& state = State();
    const auto spd_level = level == e_Log_Level::Error ? spdlog::level::err : spdlog::level::info;
    if (state.Console_On) state.Console->log(spd_level, "{}", line);
    for (auto& file : state.Files) {
        file->log(spd_level, "{}", line);
        // Flushing after each line keeps the file current if the process ends abruptly.
        file->flush();
    }
    for (auto* capture : state.Captures)
        capture->Captured.push_back({level, std::string(line)});
}

void Log_Info(std::string_view line) {
    Log_Write(e_Log_Level::Info, line);
}
void Log_Error(std::string_view line) {
    Log_Write(e_Log_Level::Error, line);
}

bool Log_Open_File(const std::filesystem::path& file) {
    try {
        std::filesystem::create_directories(file.parent_path());
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string());
        // Constructed directly, the logger does not enter spdlog's registry, so several files can
        // share this name.
        auto logger = std::make_shared<spdlog::logger>("file", sink);
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        State().Files.push_back(std::move(logger));
        return true;
    } catch (const std::exception& error) {
        Log_Error(std::string("Cannot open log file ") + file.string() + ": " + error.what());
        return false;
    }
}

void Log_Set_Console(bool enabled) {
    State().Console_On = enabled;
}

Log_Capture::Log_Capture() {
    // The state holds this address, which is why a capture cannot be copied and must deregister in
    // its destructor.
    State().Captures.push_back(this);
}
Log_Capture::~Log_Capture() {
    std::erase(State().Captures, this);
}

bool Log_Capture::Contains(std::string_view text, e_Log_Level level) const {
    return std::any_of(Captured.begin(), Captured.end(), [&](const Line& line) {
        return line.Level == level && line.Text.find(text) != std::string::npos;
    });
}

int Log_Capture::Count(std::string_view text) const {
    // Unlike Contains, this compares the whole line and ignores the level: "disk" does not count
    // "disk full".
    return static_cast<int>(
        std::count_if(Captured.begin(), Captured.end(), [&](const Line& line) { return line.Text == text; }));
}

} // namespace Engine
