/*
 * Plays sound clips through SDL_mixer and keeps a record of what was started and stopped, working
 * on its own clock when no device is open. Load_Clip decodes a file once and caches it; Start
 * gives a source a mixer channel, and Halt takes it back. Channel_Owners links the two sides: a
 * source counts as heard only while it still owns its channel and the mixer is playing it. Sources
 * register through Attach and Detach, so the service can cut their pointers to it when it is
 * destroyed.
 */
#include "engine/audio/Audio_Service.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/audio/Sound_Source.h"
#include "engine/core/Log.h"

namespace Engine {

// Owns one mixer chunk and frees it when the last clip sharing it goes. Copying is deleted because
// two owners would free the same chunk twice.
struct Clip_Data {
    Mix_Chunk* Chunk = nullptr; // null when no device was open at load: the clip is only timed
    explicit Clip_Data(Mix_Chunk* chunk) : Chunk(chunk) {}
    ~Clip_Data() {
        if (Chunk) Mix_FreeChunk(Chunk);
    }
    Clip_Data(const Clip_Data&) = delete;
    Clip_Data& operator=(const Clip_Data&) = delete;
};

namespace {

constexpr int Mix_Rate = 44100;
constexpr int Mix_Buffer_Frames = 1024; // about 23 ms: low enough for taps, cheap for the mixer
constexpr int Max_Channels = 64;

// SDL_mixer's channels are global, so only one service may drive them at a time.
bool Device_Taken = false;

// Only ASCII letters, digits, "_" and "-" pass, up to 128 characters. With no dot or slash
// allowed, a name cannot point outside the clip directory once ".wav" is appended.
bool Is_Valid_Clip_Name(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The mixer converts a clip to the device's format on loading, so its length follows from the open
// device's settings and not from the file's. At 44100 Hz, stereo, 16 bit, a frame is 4 bytes, and
// 176400 bytes last 1 second. Without an open device the query fails and the result is 0.
double Chunk_Seconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0) return 0.0;
    const int frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<double>(chunk.alen) / (static_cast<double>(frame_bytes) * frequency);
}

} // namespace

struct Audio_Service::State {
    bool Device_Open = false;
    std::vector<Sound_Source*> Channel_Owners; // who started what each channel plays
    std::vector<Sound_Source*> Sources;
    std::unordered_map<std::string, Sound_Clip> Clips;
};

// Each early return leaves Device_Open false, which is a working state and not a failure: sources
// can still be started, timed and recorded. Device_Taken is set only at the end, so a service that
// failed to open does not block the next one.
Audio_Service::Audio_Service(std::filesystem::path clip_directory, Audio_Options options)
    : Clip_Directory(std::move(clip_directory)), Mixer(std::make_unique<State>()) {
    if (!options.Open_Device) {
        Log_Info("Audio: no device requested; sounds are recorded, not heard");
        return;
    }
    if (Device_Taken) {
        Log_Error("Audio: another audio service holds the device; this one is silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log_Info(std::string("Audio: no audio device (") + SDL_GetError() +
                 "); sounds are recorded, not heard");
        return;
    }
    if (Mix_OpenAudio(Mix_Rate, AUDIO_S16SYS, 2, Mix_Buffer_Frames) != 0) {
        Log_Info(std::string("Audio: cannot open the device (") + Mix_GetError() +
                 "); sounds are recorded, not heard");
        // Undone here because the destructor releases nothing when Device_Open is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const int channels = std::clamp(options.Channels, 1, Max_Channels);
    Mix_AllocateChannels(channels);
    // One slot per mixer channel, with the channel number as index; the two must grow together, as
    // Find_Free_Channel does.
    Mixer->Channel_Owners.assign(static_cast<std::size_t>(channels), nullptr);
    Mixer->Device_Open = true;
    Device_Taken = true;
    Log_Info(std::string("Audio: device open (") + SDL_GetCurrentAudioDriver() + ")");
}

Audio_Service::~Audio_Service() {
    // Sources may outlive the service (scene teardown order); they become no-ops.
    for (Sound_Source* source : Mixer->Sources) {
        source->Service = nullptr;
        source->Current = {};
    }
    Mixer->Sources.clear();
    if (!Mixer->Device_Open) return;
    // -1 means every channel. Playback has to end before the chunks it reads from are freed.
    Mix_HaltChannel(-1);
    Mixer->Clips.clear(); // frees the chunks nothing else holds while the mixer is still open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Device_Taken = false;
}

bool Audio_Service::Is_Device_Open() const {
    return Mixer->Device_Open;
}

int Audio_Service::Get_Channel_Count() const {
    return Mixer->Device_Open ? static_cast<int>(Mixer->Channel_Owners.size()) : 0;
}

// Checks the cache and then only that the file exists, without decoding it, so a broken file
// passes here and fails in Load_Clip.
bool Audio_Service::Has_Clip(std::string_view name, std::string& why) const {
    if (!Is_Valid_Clip_Name(name)) {
        why = "sound clip name not allowed: \"" + std::string(name) + "\"";
        return false;
    }
    const std::string key(name);
    if (Mixer->Clips.count(key) > 0) return true;
    const std::filesystem::path file = Clip_Directory / (key + ".wav");
    // With an error_code the file check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return true;
    why = "no sound clip \"" + key + "\" (" + file.string() + ")";
    return false;
}

Sound_Clip Audio_Service::Load_Clip(std::string_view name) {
    if (!Is_Valid_Clip_Name(name)) {
        Log_Error("Sound clip name not allowed: \"" + std::string(name) + "\"");
        return {};
    }
    const std::string key(name);
    // Only successful loads are cached, so a missing or broken clip is tried, and reported, again
    // at each call.
    if (auto found = Mixer->Clips.find(key); found != Mixer->Clips.end()) return found->second;

    const std::filesystem::path file = Clip_Directory / (key + ".wav");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log_Error("Sound clip \"" + key + "\" not found: " + file.string());
        return {};
    }
    Sound_Clip clip;
    clip.Name = key;
    if (Mixer->Device_Open) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log_Error("Cannot load sound clip \"" + key + "\" (" + file.string() + "): " + Mix_GetError());
            return {};
        }
        clip.Length = Chunk_Seconds(*chunk);
        clip.Data = std::make_shared<const Clip_Data>(chunk);
    } else {
        // Without a mixer, decode anyway: a broken file should fail the same way on every machine.
        SDL_AudioSpec wav_format;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV(file.string().c_str(), &wav_format, &buffer, &bytes)) {
            Log_Error("Cannot load sound clip \"" + key + "\" (" + file.string() + "): " + SDL_GetError());
            return {};
        }
        // SDL_LoadWAV leaves the samples in the file's own format, so the length is worked out
        // from the file's header: 44100 bytes of 16-bit mono at 22050 Hz last 1 second. The guard
        // avoids a division by zero.
        const int frame_bytes = SDL_AUDIO_BITSIZE(wav_format.format) / 8 * wav_format.channels;
        clip.Length = frame_bytes > 0 && wav_format.freq > 0
                          ? static_cast<double>(bytes) / (static_cast<double>(frame_bytes) * wav_format.freq)
                          : 0.0;
        SDL_FreeWAV(buffer);
        clip.Data = std::make_shared<const Clip_Data>(nullptr);
    }
    // The cached clip and the returned copy share one Clip_Data, so the samples are not loaded
    // twice.
    Mixer->Clips.emplace(key, clip);
    return clip;
}

void Audio_Service::Stop_All() {
    const auto sources = Mixer->Sources; // a stop never adds or removes sources, but be safe
    for (Sound_Source* source : sources)
        Halt(*source);
}

// Sequence is not reset, so records made after a clear still carry higher numbers than those
// before it.
void Audio_Service::Clear_Records() {
    Played.clear();
    Stopped.clear();
}

void Audio_Service::Attach(Sound_Source& source) {
    Mixer->Sources.push_back(&source);
}

void Audio_Service::Detach(Sound_Source& source) {
    std::erase(Mixer->Sources, &source);
    // Drops the ownership so that no pointer to a destroyed source remains, and so that a new
    // source at the same address is not taken for the owner. The channel itself is not halted
    // here.
    for (auto& owner : Mixer->Channel_Owners)
        if (owner == &source) owner = nullptr;
}

// Asks the mixer and not the owner table, since a finished sound leaves its owner entry behind.
// When all channels are busy their number doubles up to the limit, so 40 becomes 64, and the first
// new channel is returned. The result is -1 when 64 are already playing.
int Audio_Service::Find_Free_Channel() {
    auto& owners = Mixer->Channel_Owners;
    for (std::size_t i = 0; i < owners.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (owners.size() >= static_cast<std::size_t>(Max_Channels)) return -1;
    const auto grown = std::min<std::size_t>(owners.size() * 2, Max_Channels);
    const int first_new = static_cast<int>(owners.size());
    Mix_AllocateChannels(static_cast<int>(grown));
    owners.resize(grown, nullptr);
    return first_new;
}

void Audio_Service::Start(Sound_Source& source) {
    auto& current = source.Current;
    // Both values must be read before Current is reset, because Is_Sounding judges by it.
    const bool restart = Is_Sounding(source);
    const int previous_channel = current.Channel;
    current = {};
    current.Active = true;
    current.Clip = source.Clip;
    current.Looping = source.Looping;
    current.Started_At = Now;
    // Recorded before a channel is sought, so a start is listed even when the sound cannot be
    // heard. Record reads Current, which therefore has to be filled first.
    Record(Played, source);

    Mix_Chunk* chunk = Mixer->Device_Open ? source.Clip.Data->Chunk : nullptr;
    if (!chunk) return; // timed on the service clock only
    // A restart reuses its channel: Mix_PlayChannel on a busy channel replaces what it plays.
    const int channel = restart && previous_channel >= 0 ? previous_channel : Find_Free_Channel();
    if (channel < 0) {
        Log_Error("Audio: all " + std::to_string(Max_Channels) + " channels busy; \"" +
                  source.Clip.Get_Name() + "\" not heard");
        return;
    }
    // Scales the volume to the mixer's range, whose top is 128: 0.5 becomes 64. It is set before
    // playing because the channel may still hold the level of its last sound.
    Mix_Volume(channel, static_cast<int>(std::lround(source.Volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, source.Looping ? -1 : 0) < 0) {
        Log_Error("Audio: cannot play \"" + source.Clip.Get_Name() + "\": " + Mix_GetError());
        return;
    }
    // Overwrites whichever source used the channel before; that source then no longer counts as
    // sounding, even though its Current still names this channel.
    Mixer->Channel_Owners[static_cast<std::size_t>(channel)] = &source;
    current.Channel = channel;
}

// A sound that has already ended by itself is only cleared, so Stopped lists just those cut short.
// The record is made before Current is reset, because it takes the clip name from there.
void Audio_Service::Halt(Sound_Source& source) {
    if (!Is_Sounding(source)) {
        source.Current = {};
        return;
    }
    if (source.Current.Channel >= 0) {
        Mix_HaltChannel(source.Current.Channel);
        Mixer->Channel_Owners[static_cast<std::size_t>(source.Current.Channel)] = nullptr;
    }
    Record(Stopped, source);
    source.Current = {};
}

bool Audio_Service::Is_Sounding(const Sound_Source& source) const {
    const auto& current = source.Current;
    if (!current.Active) return false;
    // The owner test comes first because the channel may have passed to another source since;
    // asking the mixer alone would report that source's sound as this one's.
    if (current.Channel >= 0)
        return Mixer->Channel_Owners[static_cast<std::size_t>(current.Channel)] == &source &&
               Mix_Playing(current.Channel);
    // Without a channel the clock decides: a 1.5 second clip started at 10.0 sounds until Now
    // reaches 11.5, and a looping one until it is halted.
    return current.Looping || Now < current.Started_At + current.Clip.Get_Length();
}

// Without the check, a source whose sound has ended could change the volume of another one now
// using its old channel.
void Audio_Service::Apply_Volume(const Sound_Source& source) {
    if (Is_Sounding(source) && source.Current.Channel >= 0)
        Mix_Volume(source.Current.Channel, static_cast<int>(std::lround(source.Volume * MIX_MAX_VOLUME)));
}

// Both lists draw on the same Sequence, so starts and stops made at the same time can still be put
// in order. Past Record_Limit the oldest entry is dropped.
void Audio_Service::Record(std::deque<Sound_Record>& list, const Sound_Source& source) {
    list.push_back({source.Current.Clip.Get_Name(), ++Sequence, Now, source.Current.Looping, source.Volume});
    if (list.size() > Record_Limit) list.pop_front();
}

} // namespace Engine
