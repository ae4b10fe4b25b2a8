#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

// The platform's standard impact and notification feedbacks, and a light selection tick (the phones'
// selection-changed feedback: a barely felt tap for small continuous events).
enum class e_Haptic_Kind { Heavy_Impact, Medium_Impact, Success, Failure, Light_Tick };

// One pulse of a pattern: when it starts after the pattern began, how strong, how long.
struct Haptic_Step {
    double Offset = 0.0;   // seconds
    float Strength = 1.0f; // 0..1
    int Duration_Ms = 40;
};

struct Haptic_Record {
    e_Haptic_Kind Kind;
    double Time; // service clock when asked for
};

// A pulse as sent to the device (or as it would have been, without one).
struct Haptic_Pulse {
    e_Haptic_Kind Kind;
    double Time; // service clock when sent
    float Strength;
    int Duration_Ms;
};

struct Haptics_Options {
    bool Use_Devices = true; // false: never open a controller or haptic device
};

// One-shot haptic pulses. Heavy impact is one strong ~80 ms pulse, medium one lighter ~40 ms pulse;
// success and failure are short patterns whose later pulses are sent from Update, never from a thread
// or a wait. Sent to the first game controller with rumble, else the first SDL haptic device with
// rumble, when there is one; always recorded. Never blocks, never throws. Main thread only.
class Haptics_Service final : public Service {
public:
    explicit Haptics_Service(Haptics_Options options = {});
    ~Haptics_Service() override;
    Haptics_Service(const Haptics_Service&) = delete;
    Haptics_Service& operator=(const Haptics_Service&) = delete;

    static std::span<const Haptic_Step> Get_Pattern(e_Haptic_Kind kind);

    // Records the request and sends the pattern's first pulse at once; nothing while disabled.
    void Play(e_Haptic_Kind kind);
    // The player's switch: disabled, requests are dropped and patterns under way stop at once.
    void Set_Enabled(bool enabled);
    bool Is_Enabled() const { return Enabled; }
    // Advances the clock (seconds) and sends every pulse now due, each once, in order. Without a
    // device, looks for one that was plugged in (at most every two seconds).
    void Update(double now);
    double Get_Time() const { return Now; }
    // Patterns with pulses still to send.
    std::size_t Get_Running_Count() const { return Running.size(); }

    bool Has_Device() const;
    std::string Get_Device_Name() const;

    // The latest requests and pulses, oldest first, at most Record_Limit of each.
    static constexpr std::size_t Record_Limit = 512;
    const std::deque<Haptic_Record>& Get_Recorded() const { return Recorded; }
    const std::deque<Haptic_Pulse>& Get_Pulses() const { return Pulses; }
    void Clear_Records();

private:
    bool Enabled = true;
    struct Device; // the SDL controller or haptic device, defined with the library calls
    struct Running_Pattern {
        e_Haptic_Kind Kind;
        double Start;
        std::size_t Next_Step;
    };

    void Send(e_Haptic_Kind kind, const Haptic_Step& step);

    std::unique_ptr<Device> Output;
    double Now = 0.0;
    std::vector<Running_Pattern> Running;
    std::deque<Haptic_Record> Recorded;
    std::deque<Haptic_Pulse> Pulses;
};

} // namespace Engine
