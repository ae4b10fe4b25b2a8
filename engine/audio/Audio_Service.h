#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Sound_Clip.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Sound_Source;

struct Audio_Options {
    bool Open_Device = true; // false: never touch the audio device (tools, silent runs)
    int Channels = 16;       // mixing channels to begin with; more are added when all are busy
};

// One play or one stop, kept for tests and the debug view.
struct Sound_Record {
    std::string Clip_Name;
    std::uint64_t Sequence = 0; // one counter for plays and stops, so both lists merge in order
    double Time = 0.0;          // the service clock (Update) at that moment
    bool Looping = false;
    float Volume = 1.0f;
};

// Sound effects on SDL_mixer. Opens the audio device when created; if there is none (or another
// service holds it) it goes on silently: clips still load, sources still "play" for their clip's length
// on the service clock, and everything is recorded just the same. Main thread only; never throws.
class Audio_Service final : public Service {
public:
    explicit Audio_Service(std::filesystem::path clip_directory, Audio_Options options = {});
    ~Audio_Service() override;
    Audio_Service(const Audio_Service&) = delete;
    Audio_Service& operator=(const Audio_Service&) = delete;

    bool Is_Device_Open() const;
    const std::filesystem::path& Get_Clip_Directory() const { return Clip_Directory; }
    // Mixing channels now allocated (0 without a device).
    int Get_Channel_Count() const;

    // The clip <name>.wav of the clip directory, loaded once and shared. A name is letters, digits,
    // '_' and '-' only. A bad name, a missing file or an undecodable one gives an error line and an
    // empty clip.
    Sound_Clip Load_Clip(std::string_view name);
    // Whether Load_Clip would find the clip: a clip name whose file is in the clip folder (or that is
    // loaded already); false with the reason.
    bool Has_Clip(std::string_view name, std::string& why) const;

    // Sets the service clock (seconds): record times and, without a device, when one-shots end.
    void Update(double now) { Now = now; }
    double Get_Time() const { return Now; }

    // Stops every playing source (each recorded as a stop).
    void Stop_All();

    // The latest plays and stops, oldest first, at most Record_Limit of each.
    static constexpr std::size_t Record_Limit = 512;
    const std::deque<Sound_Record>& Get_Played() const { return Played; }
    const std::deque<Sound_Record>& Get_Stopped() const { return Stopped; }
    void Clear_Records();

private:
    friend class Sound_Source;
    struct State; // mixer and channel bookkeeping, defined with the library calls

    void Attach(Sound_Source& source);
    void Detach(Sound_Source& source);
    void Start(Sound_Source& source);
    void Halt(Sound_Source& source);
    bool Is_Sounding(const Sound_Source& source) const;
    void Apply_Volume(const Sound_Source& source);
    int Find_Free_Channel();
    void Record(std::deque<Sound_Record>& list, const Sound_Source& source);

    std::filesystem::path Clip_Directory;
    std::unique_ptr<State> Mixer;
    double Now = 0.0;
    std::uint64_t Sequence = 0;
    std::deque<Sound_Record> Played;
    std::deque<Sound_Record> Stopped;
};

} // namespace Engine
