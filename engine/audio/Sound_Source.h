#pragma once

#include "engine/audio/Sound_Clip.h"

namespace Engine {

class Audio_Service;

// Something that plays one clip: volume 0..1, looping or once. Main thread only.
//  - Play() starts the clip from its beginning; playing a source that is already playing restarts it
//    (one play is recorded, no stop).
//  - Stop() stops it; stopping a source that is silent (never played, finished, already stopped) does
//    nothing and is not recorded. It never touches a sound another source plays.
//  - Clip and looping apply from the next Play(); volume applies at once.
// A source may outlive its service; from then on every call does nothing.
class Sound_Source {
public:
    explicit Sound_Source(Audio_Service& service, Sound_Clip clip = {}, float volume = 1.0f,
                          bool looping = false);
    ~Sound_Source(); // stops the sound (recorded as a stop if it was playing)
    Sound_Source(const Sound_Source&) = delete;
    Sound_Source& operator=(const Sound_Source&) = delete;

    void Set_Clip(Sound_Clip clip);
    const Sound_Clip& Get_Clip() const { return Clip; }
    // Clamped to 0..1 (NaN: 0).
    void Set_Volume(float volume);
    float Get_Volume() const { return Volume; }
    void Set_Looping(bool looping) { Looping = looping; }
    bool Is_Looping() const { return Looping; }

    void Play();
    void Stop();
    bool Is_Playing() const;

private:
    friend class Audio_Service;

    Audio_Service* Service;
    Sound_Clip Clip;
    float Volume;
    bool Looping;
    bool Warned = false; // one error line per source, not one per frame

    // The current play: kept apart from the settings above, which may change while it sounds.
    struct Play_State {
        bool Active = false; // started and not stopped (it may have finished by itself)
        int Channel = -1;    // mixer channel, or -1 when no device plays it
        Sound_Clip Clip;     // keeps the samples alive while they play
        bool Looping = false;
        double Started_At = 0.0;
    } Current;
};

} // namespace Engine
