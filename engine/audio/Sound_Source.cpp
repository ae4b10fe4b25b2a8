/*
 * Keeps the settings of one sound and leaves the playing itself to the audio service. The
 * constructor attaches the source to the service and the destructor halts and detaches it; with a
 * null Service, playing and stopping do nothing.
 */
#include "engine/audio/Sound_Source.h"

#include <algorithm>

#include "engine/audio/Audio_Service.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// NaN becomes silence rather than reaching the mixer.
float Clamp_Volume(float volume) {
    // NaN fails the comparison and so takes the 0 branch with the negatives: -0.5 gives 0, 1.7
    // gives 1.
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
} // namespace

Sound_Source::Sound_Source(Audio_Service& service, Sound_Clip clip, float volume, bool looping)
    : Service(&service), Clip(std::move(clip)), Volume(Clamp_Volume(volume)), Looping(looping) {
    Service->Attach(*this);
}

Sound_Source::~Sound_Source() {
    if (!Service) return;
    Service->Halt(*this);
    Service->Detach(*this);
}

void Sound_Source::Set_Clip(Sound_Clip clip) {
    Clip = std::move(clip);
    // A new clip gets its own error line if it is empty too.
    Warned = false;
}

void Sound_Source::Set_Volume(float volume) {
    Volume = Clamp_Volume(volume);
    if (Service) Service->Apply_Volume(*this);
}

void Sound_Source::Play() {
    if (!Service) return;
    if (!Clip) {
        if (!Warned) Log_Error("Sound source has no clip; nothing to play");
        Warned = true;
        return;
    }
    Service->Start(*this);
}

void Sound_Source::Stop() {
    if (Service) Service->Halt(*this);
}

bool Sound_Source::Is_Playing() const {
    return Service && Service->Is_Sounding(*this);
}

} // namespace Engine
