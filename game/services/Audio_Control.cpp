/*
 * Gates sounds and haptic pulses behind two switches. The Play methods for sounds pass through
 * Play_Sound, which checks Sound_On, and pulses pass through Play_Haptic, which checks Haptics_On
 * and then looks for the service. Stopping a source skips the switch. Two calls depend on time:
 * Play_Squish limits itself by game time, and the continuous pulse is a routine that runs while a
 * flag is set.
 */
#include "game/services/Audio_Control.h"

#include "engine/audio/Audio_Service.h"
#include "engine/audio/Audio_Source.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics_Service.h"

namespace Frosting {
namespace {

void Play(const Engine::Ref<Engine::Audio_Source>& source) {
    if (source) source->Play();
}

void Stop(const Engine::Ref<Engine::Audio_Source>& source) {
    if (source) source->Stop();
}

} // namespace

void Audio_Control::Declare_Fields(Engine::Field_Table<Audio_Control>& table) {
    table.Add("Bell", &Audio_Control::Bell)
        .Add("Button_Click", &Audio_Control::Button_Click)
        .Add("Confetti", &Audio_Control::Confetti)
        .Add("Cheers", &Audio_Control::Cheers)
        .Add("Pop", &Audio_Control::Pop)
        .Add("Blob", &Audio_Control::Blob)
        .Add("Ball_Explode", &Audio_Control::Ball_Explode)
        .Add("Sauce", &Audio_Control::Sauce)
        .Add("Powder", &Audio_Control::Powder)
        .Add("Sprinkle", &Audio_Control::Sprinkle)
        .Add("Squish", &Audio_Control::Squish)
        .Add_In_Range("Squish_Interval", &Audio_Control::Squish_Interval, 0.02f, 5.0f);
}

void Audio_Control::Play_Bell() {
    Play_Sound(Bell);
}
void Audio_Control::Play_Button_Click() {
    Play_Sound(Button_Click);
}
void Audio_Control::Play_Confetti() {
    Play_Sound(Confetti);
}
void Audio_Control::Play_Cheers() {
    Play_Sound(Cheers);
}
void Audio_Control::Play_Pop() {
    Play_Sound(Pop);
}
void Audio_Control::Play_Blob() {
    Play_Sound(Blob);
}
void Audio_Control::Play_Ball_Explode() {
    Play_Sound(Ball_Explode);
}
void Audio_Control::Play_Sprinkle() {
    Play_Sound(Sprinkle);
}
void Audio_Control::Play_Sauce() {
    Play_Sound(Sauce);
}
void Audio_Control::Stop_Sauce() {
    Stop(Sauce);
}
void Audio_Control::Play_Powder() {
    Play_Sound(Powder);
}
void Audio_Control::Stop_Powder() {
    Stop(Powder);
}

void Audio_Control::Play_Squish() {
    const double now = Get_Runtime().Get_Time().Game_Time;
    // A hair of slack, so a squish due on a frame boundary is not put off a whole frame by rounding.
    if (now - Last_Squish < static_cast<double>(Squish_Interval) - 1e-6) return;
    // Recorded only when a squish is let through, so refused calls do not push the next one back.
    // With 0.18 s and a squish at 10.00, a call at 10.10 is refused and one at 10.18 passes.
    Last_Squish = now;
    Play_Sound(Squish);
    Play_Haptic(Engine::e_Haptic_Kind::Light_Tick);
}

void Audio_Control::Play_Sound(const Engine::Ref<Engine::Audio_Source>& source) {
    if (Sound_On) Play(source);
}

void Audio_Control::Set_Sound_On(bool on) {
    // Turning sound on starts nothing: a loop stopped by switching off stays silent until its Play
    // method is called again.
    Sound_On = on;
    if (on) return;
    // Loops (sauce, powder) would go on sounding: everything stops now.
    if (auto* audio = Get_Runtime().Find_Service<Engine::Audio_Service>()) audio->Stop_All();
}

void Audio_Control::Set_Haptics_On(bool on) {
    Haptics_On = on;
    // The service is told as well as the flag kept; Play_Haptic tests the flag itself, so pulses
    // from here stay off even if the service was not found at this point.
    if (auto* haptics = Get_Runtime().Find_Service<Engine::Haptics_Service>()) haptics->Set_Enabled(on);
}

// Without a haptics service (a silent run) a pulse is simply not given.
void Audio_Control::Play_Haptic(Engine::e_Haptic_Kind kind) {
    if (!Haptics_On) return;
    if (auto* haptics = Get_Runtime().Find_Service<Engine::Haptics_Service>()) haptics->Play(kind);
}

void Audio_Control::Play_Haptic_Heavy() {
    Play_Haptic(Engine::e_Haptic_Kind::Heavy_Impact);
}
void Audio_Control::Play_Haptic_Medium() {
    Play_Haptic(Engine::e_Haptic_Kind::Medium_Impact);
}
void Audio_Control::Play_Haptic_Success() {
    Play_Haptic(Engine::e_Haptic_Kind::Success);
}
void Audio_Control::Play_Haptic_Failure() {
    Play_Haptic(Engine::e_Haptic_Kind::Failure);
}

void Audio_Control::Play_Haptic_Continuous() {
    // Set before the routine starts, because its loop tests the flag first and would end without a
    // single pulse.
    Haptic_Continuous_Active = true;
    Start_Routine(Haptic_Continuous());
}

void Audio_Control::Stop_Haptic_Continuous() {
    // Only clears the flag; the routine notices when its current wait ends, and gives no further
    // pulse then.
    Haptic_Continuous_Active = false;
}

Engine::Routine Audio_Control::Haptic_Continuous() {
    // The switch is not tested here: with haptics off the loop keeps its rhythm and Play_Haptic
    // drops each pulse, so switching on midway brings the pulses back at the next beat.
    while (Haptic_Continuous_Active) {
        Play_Haptic_Medium();
        co_await Engine::Wait_Seconds{Haptic_Continuous_Interval};
    }
}

} // namespace Frosting
