#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"

namespace Engine {
class Audio_Source;
enum class e_Haptic_Kind;
} // namespace Engine

namespace Frosting {

// The one place the game plays its sound effects and haptic pulses through. It decides nothing itself:
// callers say when a sound or pulse is due. Every call is fire-and-forget; an unset source is skipped.
class Audio_Control : public Engine::Component {
public:
    static constexpr double Haptic_Continuous_Interval = 0.12; // seconds between continuous pulses

    Engine::Ref<Engine::Audio_Source> Bell;
    Engine::Ref<Engine::Audio_Source> Button_Click;
    Engine::Ref<Engine::Audio_Source> Confetti;
    Engine::Ref<Engine::Audio_Source> Cheers;
    Engine::Ref<Engine::Audio_Source> Pop;
    Engine::Ref<Engine::Audio_Source> Blob;
    Engine::Ref<Engine::Audio_Source> Ball_Explode;
    Engine::Ref<Engine::Audio_Source> Sauce;
    Engine::Ref<Engine::Audio_Source> Powder;
    Engine::Ref<Engine::Audio_Source> Sprinkle;
    bool Haptic_Continuous_Active = false;
    // The soft squish of icing leaving the bag, with a light haptic tick: at most one per
    // Squish_Interval seconds of game time, however often the paint says it flows.
    Engine::Ref<Engine::Audio_Source> Squish;
    float Squish_Interval = 0.18f;

    // The player's choices (Player_Settings sets them): off, no sound starts (and what sounds stops at
    // once) and no pulse is given.
    void Set_Sound_On(bool on);
    void Set_Haptics_On(bool on);
    bool Is_Sound_On() const { return Sound_On; }
    bool Is_Haptics_On() const { return Haptics_On; }

    static void Declare_Fields(Engine::Field_Table<Audio_Control>& table);

    void Play_Bell();
    void Play_Button_Click();
    void Play_Confetti();
    void Play_Cheers();
    void Play_Pop();
    void Play_Blob();
    void Play_Ball_Explode();
    void Play_Sprinkle();
    void Play_Sauce();
    void Stop_Sauce();
    void Play_Powder();
    void Stop_Powder();
    // A squish and a tick unless one was given less than Squish_Interval ago (each behind its own
    // switch: the limit holds even with sound and haptics off, so turning one on changes no timing).
    void Play_Squish();

    void Play_Haptic_Heavy();
    void Play_Haptic_Medium();
    void Play_Haptic_Success();
    void Play_Haptic_Failure();
    // A medium pulse now and every 0.12 s while the flag stays set. Each call starts its own routine,
    // which ends at its first wake that finds the flag clear.
    void Play_Haptic_Continuous();
    void Stop_Haptic_Continuous();

private:
    void Play_Sound(const Engine::Ref<Engine::Audio_Source>& source);
    void Play_Haptic(Engine::e_Haptic_Kind kind);

    bool Sound_On = true;
    bool Haptics_On = true;
    double Last_Squish = -1e30; // game time of the last squish given
    Engine::Routine Haptic_Continuous();
};

} // namespace Frosting
