#pragma once
#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class e_Progression_Status { Start, Complete, Fail };
enum class e_Analytics_Kind { Initialize, Event, Progression };

using Analytics_Params = std::vector<std::pair<std::string, std::string>>;

// One report as it was sent.
struct Analytics_Record {
    e_Analytics_Kind Kind = e_Analytics_Kind::Event;
    std::string Name;                                          // events only
    Analytics_Params Params;                                   // events only, in the order given
    e_Progression_Status Status = e_Progression_Status::Start; // progressions only
    std::string Progression_01;                                // progressions only
    std::string Progression_02;                                // progressions only
    double Time = 0.0;                                         // seconds since start, from the clock
};

struct Analytics_Settings {
    // Folder of the "analytics.jsonl" file (created when missing); empty: no file.
    std::filesystem::path Directory;
    // Seconds since start for each report (the runtime's real time suits); empty: a steady clock started
    // when the service is made.
    std::function<double()> Clock;
    // Where each report goes as an information line, and a write failure as an error line; empty: the
    // engine log.
    std::function<void(std::string_view)> Info_Sink;
    std::function<void(std::string_view)> Error_Sink;
};

// Event and progression analytics kept on the device. Fire-and-forget: nothing throws or waits. Each
// report is kept in memory (Get_Recorded), logged as an information line, and queued as one JSON line
// for "analytics.jsonl"; queued lines reach the file in one append per Flush() (the runner calls it at
// the end of every frame) and at destruction. A failing file (no folder, disk full) is reported once per
// run of failures and its lines are dropped; memory and log keep everything.
//
// File lines, one JSON object each, fields in this order:
//   {"kind":"initialize","time":T}
//   {"kind":"event","name":N,"params":{K:V,...},"time":T}            params in the order sent
//   {"kind":"progression","status":"start"|"complete"|"fail","progression_01":A,"progression_02":B,"time":T}
// T is seconds since start, rounded to milliseconds. A repeated parameter key keeps its first place and
// its last value in the file (the memory list keeps both). Bytes that are not UTF-8 are written as U+FFFD.
class Analytics_Service : public Service {
public:
    explicit Analytics_Service(Analytics_Settings settings = {});
    ~Analytics_Service() override;
    Analytics_Service(const Analytics_Service&) = delete;
    Analytics_Service& operator=(const Analytics_Service&) = delete;

    // Starts the progression session; later calls do nothing. A progression sent before it is still
    // reported, with one error line.
    void Initialize() noexcept;
    bool Is_Initialized() const { return Initialized; }

    void Send_Event(const std::string& name, Analytics_Params params) noexcept;
    void Send_Progression(e_Progression_Status status, const std::string& progression_01,
                          const std::string& progression_02) noexcept;

    // Appends the queued lines to the file in one write.
    void Flush() noexcept;

    const std::vector<Analytics_Record>& Get_Recorded() const { return Recorded; }

private:
    void Report(Analytics_Record record) noexcept;
    void Write_Failed(const std::string& problem) noexcept;
    void Info(std::string_view line) const noexcept;
    void Error(std::string_view line) const noexcept;

    Analytics_Settings Settings;
    std::vector<Analytics_Record> Recorded;
    std::string Pending;  // JSON lines not yet in the file
    int File = -1;        // descriptor of analytics.jsonl once opened
    bool Failing = false; // the last write failed; the next failure is not reported again
    bool Initialized = false;
    bool Warned_Uninitialized = false;
};

const char* To_String(e_Progression_Status status);

} // namespace Engine
