// The clips made of many small events: confetti crackle, cheering, sprinkles, and the two pour loops.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/clipgen/Clip_Recipes.h"

namespace Engine::Clipgen {

namespace {

constexpr double Two_Pi = 2.0 * std::numbers::pi;
// Noise is drawn one value per statement throughout: the order in which a compiler evaluates function
// arguments or the operands of + is unspecified, and the clips must be the same whoever builds them.

// A sawtooth with its jumps smoothed (PolyBLEP), so high voices do not alias into a whistle.
class Saw {
public:
    double Next(double frequency) {
        const double step = frequency / Sample_Rate;
        Phase += step;
        if (Phase >= 1) Phase -= 1;
        double value = 2 * Phase - 1;
        if (Phase < step) {
            const double t = Phase / step;
            value -= t + t - t * t - 1;
        } else if (Phase > 1 - step) {
            const double t = (Phase - 1) / step;
            value -= t * t + t + t + 1;
        }
        return value;
    }

private:
    double Phase = 0;
};

// One voice of the crowd: "yeah!" glides from an "e" to an "a" while the pitch lifts and sags.
void Add_Cheer_Voice(Samples& x, Noise& noise) {
    const double start = noise.Range(0.0, 0.18);
    const double length = noise.Range(0.75, 1.15);
    const double pitch = noise.Range(190, 430);
    const double vibrato_rate = noise.Range(4.5, 6.5);
    const double loudness = noise.Range(0.5, 1.0);
    Saw saw;
    Biquad formants[3];
    double vibrato_phase = noise.Range(0, Two_Pi);
    const std::size_t first = To_Samples(start);
    const std::size_t last = std::min(x.size(), first + To_Samples(length));
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / Sample_Rate;
        const double vowel = std::min(1.0, t / 0.16); // 0: "e", 1: "a"
        formants[0].Set(Biquad::e_Type::Band_Pass, 320 + 430 * vowel, 6);
        formants[1].Set(Biquad::e_Type::Band_Pass, 2200 - 1000 * vowel, 8);
        formants[2].Set(Biquad::e_Type::Band_Pass, 2900 - 350 * vowel, 9);
        vibrato_phase += Two_Pi * vibrato_rate / Sample_Rate;
        const double contour = 1.0 + 0.3 * std::min(1.0, t / 0.2) - 0.25 * std::max(0.0, t - 0.2) / length;
        const double frequency = pitch * contour * (1 + 0.025 * std::sin(vibrato_phase));
        const double source = saw.Next(frequency) + 0.25 * noise.White(); // a little breath
        const double voiced = 1.0 * formants[0].Process(source) + 0.6 * formants[1].Process(source) +
                              0.3 * formants[2].Process(source);
        const double envelope = std::min(1.0, t / 0.06) * std::min(1.0, (length - t) / 0.3);
        x[i] += loudness * envelope * voiced;
    }
}

void Add_Clap(Samples& x, double start, double loudness, Noise& noise) {
    // A hand clap is a few reflections a few milliseconds apart, then a slightly longer tail.
    const double centre = noise.Range(1000, 1800);
    for (int k = 0; k < 3; ++k)
        Add_Noise_Burst(x,
                        {.Start = start + 0.006 * k,
                         .Centre = centre,
                         .Q = 1.2,
                         .Attack = 0.0003,
                         .Tau = 0.003,
                         .Amplitude = loudness * 0.8},
                        noise);
    Add_Noise_Burst(x,
                    {.Start = start + 0.018,
                     .Centre = centre,
                     .Q = 1.2,
                     .Attack = 0.0005,
                     .Tau = 0.012,
                     .Amplitude = loudness},
                    noise);
}

} // namespace

Samples Make_Confetti() {
    // A party popper: a soft pop, then paper crackle thinning out as the pieces settle.
    Samples x = Make_Buffer(1.4);
    Noise noise(0xC0FE77);
    Add_Tone(x, {.Frequency = 180,
                 .End_Frequency = 90,
                 .Glide = 0.04,
                 .Attack = 0.001,
                 .Tau = 0.03,
                 .Amplitude = 0.6});
    Add_Noise_Burst(x, {.Centre = 1500, .Q = 0.6, .Attack = 0.0005, .Tau = 0.02, .Amplitude = 0.9}, noise);
    Biquad rustle_filter(Biquad::e_Type::High_Pass, 3000, 0.7);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        x[i] += 0.12 * Attack_Decay(t - 0.01, 0.03, 0.35) * rustle_filter.Process(noise.White());
    }
    for (int k = 0; k < 150; ++k) {
        // Exponentially distributed times: dense at the burst, sparse later.
        const double t = 0.02 - 0.4 * std::log(1 - 0.96 * noise.Unit());
        if (t > 1.2) continue;
        const double loudness = noise.Range(0.15, 0.6) * std::exp(-t / 0.8);
        Add_Noise_Burst(x,
                        {.Start = t,
                         .Centre = noise.Range(2000, 7500),
                         .Q = noise.Range(2, 6),
                         .Attack = 0.0002,
                         .Tau = noise.Range(0.0008, 0.003),
                         .Amplitude = loudness},
                        noise);
    }
    Biquad round_off(Biquad::e_Type::Low_Pass, 8500, 0.7); // paper, not hiss
    for (double& v : x)
        v = round_off.Process(v);
    Add_Reverb(x, 0.12, 0.3);
    Normalize(x, 0.7);
    Fade_Edges(x, 0.0, 0.2);
    return x;
}

Samples Make_Cheers() {
    // A small happy crowd: a dozen voices, claps and a soft murmur, glued by a room.
    Samples x = Make_Buffer(1.5);
    Noise noise(0xC4EE25);
    for (int k = 0; k < 12; ++k)
        Add_Cheer_Voice(x, noise);
    for (int k = 0; k < 28; ++k) {
        const double when = noise.Range(0.08, 1.15);
        const double loudness = noise.Range(0.2, 0.55);
        Add_Clap(x, when, loudness, noise);
    }
    Biquad murmur_filter(Biquad::e_Type::Band_Pass, 900, 0.8);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        const double envelope = std::min(1.0, t / 0.2) * std::max(0.0, 1.0 - t / 1.4);
        x[i] += 0.15 * envelope * murmur_filter.Process(noise.White());
    }
    Add_Reverb(x, 0.2, 0.4);
    Normalize(x, 0.7);
    Fade_Edges(x, 0.01, 0.25);
    return x;
}

Samples Make_Sprinkle_Rattle() {
    // Hard little sprinkles landing: bright pings, each with a tick, some bouncing once.
    Samples x = Make_Buffer(0.75);
    Noise noise(0x5991);
    for (int k = 0; k < 70; ++k) {
        const double t = 0.01 + 0.4 * std::pow(noise.Unit(), 1.6);
        const double loudness = noise.Range(0.2, 1.0) * (1.0 - 0.5 * t / 0.41);
        const double pitch = noise.Range(2500, 7000);
        for (int bounce = 0; bounce < 2; ++bounce) {
            const double when = t + bounce * noise.Range(0.04, 0.12);
            const double level = loudness * (bounce ? 0.35 : 1.0);
            Add_Tone(x, {.Start = when,
                         .Frequency = pitch,
                         .End_Frequency = pitch,
                         .Attack = 0.0002,
                         .Tau = noise.Range(0.003, 0.008),
                         .Amplitude = 0.35 * level});
            Add_Noise_Burst(x,
                            {.Start = when,
                             .Centre = 5000,
                             .Q = 1.0,
                             .Attack = 0.0001,
                             .Tau = 0.0008,
                             .Amplitude = 0.3 * level},
                            noise);
        }
    }
    Add_Reverb(x, 0.1, 0.2);
    Normalize(x, 0.65);
    Fade_Edges(x, 0.0, 0.15);
    return x;
}

Samples Make_Sauce_Loop() {
    // Thick sauce running from a bottle: a low, slowly breathing flow with bubbles gurgling through it.
    constexpr double loop_seconds = 1.0, fade_seconds = 0.1;
    Samples x = Make_Buffer(loop_seconds + fade_seconds);
    Noise noise(0x5A0CE);
    Biquad flow(Biquad::e_Type::Low_Pass, 650, 0.9);
    Biquad stream(Biquad::e_Type::Band_Pass, 1400, 0.8);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        // Whole cycles per loop, so the breathing keeps its rhythm across the seam.
        const double breathing = 1.0 + 0.25 * std::sin(Two_Pi * 2 * t) + 0.15 * std::sin(Two_Pi * 3 * t + 1);
        const double flow_noise = noise.White();
        const double stream_noise = noise.White();
        x[i] = breathing * (0.8 * flow.Process(flow_noise) + 0.1 * stream.Process(stream_noise));
    }
    for (int k = 0; k < 16; ++k) {
        const double from = noise.Range(260, 700);
        const double tau = noise.Range(0.015, 0.04);
        Add_Tone(x, {.Start = noise.Range(0.0, loop_seconds + fade_seconds - 0.05),
                     .Frequency = from,
                     .End_Frequency = from * 1.4,
                     .Glide = 2.5 * tau,
                     .Attack = 0.004,
                     .Tau = tau,
                     .Amplitude = noise.Range(0.08, 0.22)});
    }
    Samples loop = Make_Seamless_Loop(x, To_Samples(loop_seconds), To_Samples(fade_seconds));
    Normalize(loop, 0.55);
    return loop;
}

Samples Make_Powder_Loop() {
    // A shaker at four shakes a second (so exactly four fit the loop), accents alternating back and
    // forth, over a faint sifting hiss.
    constexpr double loop_seconds = 1.0, fade_seconds = 0.08, shake_period = 0.25;
    Samples x = Make_Buffer(loop_seconds + fade_seconds);
    Noise noise(0x90D3);
    // Centred well below the sibilant band, and the top rounded off, so a long shake never hisses.
    Biquad grains(Biquad::e_Type::Band_Pass, 4300, 0.9);
    Biquad hiss(Biquad::e_Type::High_Pass, 5500, 0.7);
    Biquad round_off(Biquad::e_Type::Low_Pass, 9000, 0.7);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        const double in_shake = std::fmod(t, shake_period);
        const bool forward = static_cast<int>(t / shake_period) % 2 == 0;
        const double shake = (forward ? 1.0 : 0.7) * Attack_Decay(in_shake - 0.005, 0.018, 0.06);
        const double sparkle = noise.Unit() < 0.02 ? 1.8 : 1.0; // single grains clicking against the lid
        const double grain_noise = noise.White();
        const double hiss_noise = noise.White();
        x[i] = round_off.Process(shake * sparkle * grains.Process(grain_noise) +
                                 0.06 * hiss.Process(hiss_noise));
    }
    Samples loop = Make_Seamless_Loop(x, To_Samples(loop_seconds), To_Samples(fade_seconds));
    Normalize(loop, 0.5);
    return loop;
}

} // namespace Engine::Clipgen
