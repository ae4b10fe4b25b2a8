#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class e_Log_Level { Info, Error };

// The engine log: information and error lines to the console and, once opened, to a log file.
void Log_Info(std::string_view line);
void Log_Error(std::string_view line);
// Adds a file sink (created with its folder); returns false with an error line when it cannot be opened.
bool Log_Open_File(const std::filesystem::path& file);
// Keeps console output quiet (tests); file sinks and captures still receive every line.
void Log_Set_Console(bool enabled);

// Receives every line while alive: tests use it to see what was logged.
class Log_Capture {
public:
    Log_Capture();
    ~Log_Capture();
    Log_Capture(const Log_Capture&) = delete;
    Log_Capture& operator=(const Log_Capture&) = delete;
    struct Line {
        e_Log_Level Level;
        std::string Text;
    };
    const std::vector<Line>& Lines() const { return Captured; }
    bool Contains(std::string_view text, e_Log_Level level) const;
    int Count(std::string_view text) const;
    void Clear() { Captured.clear(); }

private:
    friend void Log_Write(e_Log_Level, std::string_view);
    std::vector<Line> Captured;
};

} // namespace Engine
