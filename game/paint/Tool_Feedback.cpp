/*
 * Pairs the sauce and powder sounds with one continuous haptic, looking up the audio control again
 * on every call. Both tools share that haptic, so stopping either sound also ends the pulse,
 * whichever of them started it, and pours are expected not to overlap.
 */
#include "game/paint/Tool_Feedback.h"

#include "game/base/Tazu.h"
#include "game/services/Audio_Control.h"

namespace Frosting::Tool_Feedback {

void Start_Sauce() {
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Sauce();
        audio->Play_Haptic_Continuous();
    }
}

void Stop_Sauce() {
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Stop_Sauce();
        audio->Stop_Haptic_Continuous();
    }
}

void Start_Powder() {
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Powder();
        audio->Play_Haptic_Continuous();
    }
}

void Stop_Powder() {
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Stop_Powder();
        audio->Stop_Haptic_Continuous();
    }
}

void Squish() {
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) audio->Play_Squish();
}

} // namespace Frosting::Tool_Feedback
