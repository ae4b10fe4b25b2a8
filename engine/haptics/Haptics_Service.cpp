/*
 * Plays short vibration patterns through SDL and keeps a bounded record of them, with or without a
 * device. Play sends a pattern's first step at once and queues the rest; Update sends later steps
 * as they fall due and then looks after the device. Both stamp with Now, which only Update
 * advances, so Update has to be called regularly. Device holds the SDL handles, and Send picks
 * whichever one is open.
 */
#include "engine/haptics/Haptics_Service.h"

#include <SDL.h>
#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Close to the phones' impact and notification feedbacks: success rises in two taps, failure is three
// quick buzzes ending on the strongest.
constexpr std::array<Haptic_Step, 1> Heavy_Pattern = {{{0.0, 1.0f, 80}}};
constexpr std::array<Haptic_Step, 1> Medium_Pattern = {{{0.0, 0.6f, 40}}};
// Steps hold offset, strength and duration in milliseconds. Offsets must start at 0 and not
// decrease: Play sends the first step without reading its offset, and Update stops at the first
// step not yet due.
constexpr std::array<Haptic_Step, 2> Success_Pattern = {{{0.0, 0.5f, 40}, {0.12, 0.9f, 60}}};
constexpr std::array<Haptic_Step, 3> Failure_Pattern = {{{0.0, 0.8f, 50}, {0.1, 0.8f, 50}, {0.2, 1.0f, 70}}};
constexpr std::array<Haptic_Step, 1> Light_Tick_Pattern = {{{0.0, 0.25f, 12}}};

constexpr double Rescan_Interval = 2.0;
constexpr double Due_Slack = 1e-9; // a pulse due "now" is not missed by rounding

Uint16 Motor(float strength) {
    // Strength 0.5 gives 32767. The clamp keeps the result within 16 bits, where an out-of-range
    // conversion would be undefined.
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

template <class T> void Push_Limited(std::deque<T>& list, T entry) {
    // Adds first and then drops the oldest entry, so the list never stays above Record_Limit.
    list.push_back(entry);
    if (list.size() > Haptics_Service::Record_Limit) list.pop_front();
}

} // namespace

// At most one of Controller and Haptic is open. Subsystem is true only once SDL has started, and
// Update makes no SDL call without it.
struct Haptics_Service::Device {
    bool Subsystem = false;
    SDL_GameController* Controller = nullptr;
    SDL_Haptic* Haptic = nullptr;
    std::string Name;
    // This and the count below mean "not scanned yet"; the constructor replaces both before Update
    // can compare them.
    double Last_Scan = -1e30;
    int Last_Joystick_Count = -1;

    bool Is_Open() const { return Controller || Haptic; }

    void Close() {
        if (Controller) SDL_GameControllerClose(Controller);
        if (Haptic) SDL_HapticClose(Haptic);
        // Clearing the handles makes a second Close harmless and lets Update search again.
        Controller = nullptr;
        Haptic = nullptr;
        Name.clear();
    }

    // Takes the first controller that can rumble and tries separate haptic devices only if there
    // is none.
    void Scan() {
        Last_Joystick_Count = SDL_NumJoysticks();
        for (int i = 0; i < Last_Joystick_Count && !Controller; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* controller = SDL_GameControllerOpen(i);
            if (controller && SDL_GameControllerHasRumble(controller)) {
                Controller = controller;
                const char* name = SDL_GameControllerName(controller);
                Name = name ? name : "game controller";
            } else if (controller) {
                // Opened only to ask about rumble, so it must be closed again or the handle leaks.
                SDL_GameControllerClose(controller);
            }
        }
        for (int i = 0; i < SDL_NumHaptics() && !Is_Open(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            // Rumble has to be initialized here, because Send later plays it without further
            // setup.
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
                SDL_HapticRumbleInit(haptic) == 0) {
                Haptic = haptic;
                const char* name = SDL_HapticName(i);
                Name = name ? name : "haptic device";
            } else if (haptic) {
                SDL_HapticClose(haptic);
            }
        }
        if (Is_Open()) Log_Info("Haptics: pulses go to " + Name);
    }
};

Haptics_Service::Haptics_Service(Haptics_Options options) : Output(std::make_unique<Device>()) {
    // Subsystem stays false, so pulses are still timed and recorded but reach no device.
    if (!options.Use_Devices) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log_Info(std::string("Haptics: no controller support (") + SDL_GetError() +
                 "); pulses are recorded only");
        return;
    }
    Output->Subsystem = true;
    Output->Scan();
    Output->Last_Scan = Now;
}

Haptics_Service::~Haptics_Service() {
    // Handles are closed while their subsystem still runs. The flags passed to quit must match
    // those of the constructor, as SDL counts users per subsystem.
    Output->Close();
    if (Output->Subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

std::span<const Haptic_Step> Haptics_Service::Get_Pattern(e_Haptic_Kind kind) {
    switch (kind) {
    case e_Haptic_Kind::Heavy_Impact:
        return Heavy_Pattern;
    case e_Haptic_Kind::Medium_Impact:
        return Medium_Pattern;
    case e_Haptic_Kind::Success:
        return Success_Pattern;
    case e_Haptic_Kind::Failure:
        return Failure_Pattern;
    case e_Haptic_Kind::Light_Tick:
        return Light_Tick_Pattern;
    }
    return {};
}

void Haptics_Service::Set_Enabled(bool enabled) {
    Enabled = enabled;
    // Drops steps still to come; a pulse already handed to the driver runs out by itself.
    if (!enabled) Running.clear();
}

void Haptics_Service::Play(e_Haptic_Kind kind) {
    if (!Enabled) return;
    Push_Limited(Recorded, Haptic_Record{kind, Now});
    const auto pattern = Get_Pattern(kind);
    if (pattern.empty()) return;
    Send(kind, pattern[0]);
    // Continues at step 1, since step 0 has just gone out. For Failure, steps 1 and 2 then fall
    // due 0.1 and 0.2 after Now.
    if (pattern.size() > 1) Running.push_back({kind, Now, 1});
}

void Haptics_Service::Update(double now) {
    Now = now;
    for (auto& running : Running) {
        const auto pattern = Get_Pattern(running.Kind);
        // A loop, so a late call catches up: if Failure is next updated 0.25 after its start, both
        // remaining steps go out in this call.
        while (running.Next_Step < pattern.size() &&
               running.Start + pattern[running.Next_Step].Offset <= Now + Due_Slack)
            Send(running.Kind, pattern[running.Next_Step++]);
    }
    // Finished patterns are removed after the loop, so the iteration above is not disturbed.
    std::erase_if(Running, [](const Running_Pattern& running) {
        return running.Next_Step >= Get_Pattern(running.Kind).size();
    });

    if (!Output->Subsystem) return;
    if (Output->Controller && !SDL_GameControllerGetAttached(Output->Controller)) {
        Log_Info("Haptics: " + Output->Name + " was unplugged");
        Output->Close();
    }
    // Joystick counts change only as the platform's events are pumped, so this stays cheap.
    if (!Output->Is_Open() && Now - Output->Last_Scan >= Rescan_Interval) {
        // Set even when the count turns out unchanged, which limits the check to once per
        // Rescan_Interval. Devices are opened again only if the count differs.
        Output->Last_Scan = Now;
        if (SDL_NumJoysticks() != Output->Last_Joystick_Count) Output->Scan();
    }
}

bool Haptics_Service::Has_Device() const {
    return Output->Is_Open();
}

std::string Haptics_Service::Get_Device_Name() const {
    return Output->Name;
}

void Haptics_Service::Clear_Records() {
    // Empties the history only; patterns in Running carry on and add new pulses.
    Recorded.clear();
    Pulses.clear();
}

void Haptics_Service::Send(e_Haptic_Kind kind, const Haptic_Step& step) {
    // Recorded before any output, so the list shows what was asked for, not what a device played.
    Push_Limited(Pulses, Haptic_Pulse{kind, Now, step.Strength, step.Duration_Ms});
    // On a controller, strength 0.5 drives the low motor at 0.25 (16383) and the high one at 0.5
    // (32767).
    const auto duration = static_cast<Uint32>(step.Duration_Ms);
    // Both calls hand the effect to the driver and return; a failing device is ignored (fire and forget).
    if (Output->Controller) {
        // The high-frequency motor carries the sharp tap; the low one adds weight to strong pulses.
        SDL_GameControllerRumble(Output->Controller, Motor(step.Strength * step.Strength),
                                 Motor(step.Strength), duration);
    } else if (Output->Haptic) {
        SDL_HapticRumblePlay(Output->Haptic, std::clamp(step.Strength, 0.0f, 1.0f), duration);
    }
}

} // namespace Engine
