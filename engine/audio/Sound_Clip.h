#pragma once
#include <memory>
#include <string>

namespace Engine {

struct Clip_Data; // the decoded samples; known only to the audio service

// A loaded sound clip: a cheap, shareable handle. An empty handle (a clip that failed to load) plays
// nothing. The samples stay alive while any handle or playing source holds them.
class Sound_Clip {
public:
    Sound_Clip() = default;

    bool Is_Valid() const { return Data != nullptr; }
    explicit operator bool() const { return Is_Valid(); }
    // The name the clip was loaded by; empty for an empty handle.
    const std::string& Get_Name() const { return Name; }
    // Seconds of sound.
    double Get_Length() const { return Length; }

    friend bool operator==(const Sound_Clip& a, const Sound_Clip& b) { return a.Data == b.Data; }

private:
    friend class Audio_Service;
    std::string Name;
    double Length = 0.0;
    std::shared_ptr<const Clip_Data> Data;
};

} // namespace Engine
