// The one-shots made mostly of tones: bell, click, pop, chocolate blob, balloon burst, squish.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/clipgen/Clip_Recipes.h"

namespace Engine::Clipgen {

Samples Make_Bell() {
    // A small bright bell (A5). Bell partials are not harmonic; the higher ones die away first, which
    // is what makes a strike sound like metal rather than an organ.
    Samples x = Make_Buffer(1.4);
    constexpr double fundamental = 880.0;
    struct Partial {
        double Ratio, Amplitude, Tau;
    };
    constexpr Partial partials[] = {
        {0.5, 0.22, 0.70}, {1.0, 1.00, 0.55},  {1.0016, 0.45, 0.50}, // a slow beat gives shimmer
        {2.0, 0.45, 0.32}, {2.76, 0.30, 0.20}, {4.07, 0.16, 0.11},   {5.40, 0.09, 0.07},
    };
    for (const auto& p : partials)
        Add_Tone(x, {.Frequency = fundamental * p.Ratio,
                     .End_Frequency = fundamental * p.Ratio,
                     .Attack = 0.0015,
                     .Tau = p.Tau,
                     .Amplitude = p.Amplitude});
    Noise noise(0xBE11);
    Add_Noise_Burst(x, {.Centre = 6000, .Q = 1.0, .Tau = 0.002, .Amplitude = 0.15}, noise); // the striker
    Normalize(x, 0.7);
    Fade_Edges(x, 0.0, 0.15);
    return x;
}

Samples Make_Click() {
    // A soft, woody button click: a bright tick over a short rounded body.
    Samples x = Make_Buffer(0.09);
    Noise noise(0xC11C);
    Add_Noise_Burst(x, {.Centre = 3800, .Q = 2.0, .Attack = 0.0003, .Tau = 0.0025, .Amplitude = 0.7}, noise);
    Add_Tone(x, {.Frequency = 1900,
                 .End_Frequency = 1600,
                 .Glide = 0.01,
                 .Attack = 0.0004,
                 .Tau = 0.009,
                 .Amplitude = 0.5});
    Add_Tone(x, {.Frequency = 720,
                 .End_Frequency = 620,
                 .Glide = 0.02,
                 .Attack = 0.0008,
                 .Tau = 0.014,
                 .Amplitude = 0.45});
    Normalize(x, 0.6);
    Fade_Edges(x, 0.0, 0.02);
    return x;
}

Samples Make_Pop() {
    // A cartoon "bloop": a tone falling fast in pitch, with a small transient at the front.
    Samples x = Make_Buffer(0.25);
    Noise noise(0x9099);
    Add_Tone(x, {.Frequency = 950,
                 .End_Frequency = 260,
                 .Glide = 0.045,
                 .Attack = 0.001,
                 .Tau = 0.045,
                 .Amplitude = 1.0});
    Add_Tone(x, {.Frequency = 1900,
                 .End_Frequency = 520,
                 .Glide = 0.045,
                 .Attack = 0.001,
                 .Tau = 0.02,
                 .Amplitude = 0.18});
    Add_Noise_Burst(x, {.Centre = 2500, .Q = 0.8, .Attack = 0.0002, .Tau = 0.0015, .Amplitude = 0.35}, noise);
    Normalize(x, 0.75);
    Fade_Edges(x, 0.0, 0.04);
    return x;
}

Samples Make_Chocolate_Blob() {
    // Thick liquid: bubbles whose pitch rises as they close, softened by a low-pass, over a dull thud.
    Samples x = Make_Buffer(0.6);
    Add_Tone(x, {.Frequency = 85,
                 .End_Frequency = 60,
                 .Glide = 0.08,
                 .Attack = 0.004,
                 .Tau = 0.06,
                 .Amplitude = 0.6});
    struct Bubble {
        double Start, From, To, Tau, Amplitude;
    };
    constexpr Bubble bubbles[] = {
        {0.000, 210, 430, 0.075, 1.00},
        {0.150, 360, 640, 0.045, 0.50},
        {0.270, 520, 820, 0.035, 0.30},
    };
    for (const auto& b : bubbles)
        Add_Tone(x, {.Start = b.Start,
                     .Frequency = b.From,
                     .End_Frequency = b.To,
                     .Glide = 2.5 * b.Tau,
                     .Attack = 0.008,
                     .Tau = b.Tau,
                     .Amplitude = b.Amplitude});
    Biquad soften(Biquad::e_Type::Low_Pass, 2200, 0.7);
    for (double& v : x)
        v = soften.Process(v);
    Normalize(x, 0.75);
    Fade_Edges(x, 0.0, 0.08);
    return x;
}

Samples Make_Balloon_Burst() {
    // A bang: a very fast noise burst whose brightness falls away, a low thump, and the flap of the
    // torn rubber just after; a touch of room makes it sound like it happened somewhere.
    Samples x = Make_Buffer(0.7);
    Noise noise(0xBA11);
    Biquad darken;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        darken.Set(Biquad::e_Type::Low_Pass, 800 + 9000 * std::exp(-t / 0.05), 0.7);
        const double envelope = Attack_Decay(t, 0.0003, 0.022) + 0.18 * Attack_Decay(t, 0.0003, 0.12);
        x[i] = envelope * darken.Process(noise.White());
    }
    Add_Tone(
        x,
        {.Frequency = 75, .End_Frequency = 45, .Glide = 0.1, .Attack = 0.001, .Tau = 0.07, .Amplitude = 0.8});
    for (double start : {0.035, 0.06, 0.09})
        Add_Noise_Burst(
            x, {.Start = start, .Centre = 450, .Q = 2.5, .Attack = 0.001, .Tau = 0.008, .Amplitude = 0.25},
            noise);
    for (double& v : x)
        v = Soft_Clip(v, 1.6);
    Add_Reverb(x, 0.15, 0.3);
    Normalize(x, 0.72); // a surprise, not a fright: as loud as the pop at its peak
    Fade_Edges(x, 0.0, 0.15);
    return x;
}

Samples Make_Squish() {
    // Icing pressed out of a bag: a soft, wet "shlp". Breathy noise through a resonance that opens and
    // closes like a mouth (the squelch), over a small low bubble, with every edge rounded off: it plays
    // several times a second while icing flows, so it must sit under everything else and never click.
    Samples x = Make_Buffer(0.17);
    Noise noise(0x501D);
    Biquad mouth;
    Biquad soften(Biquad::e_Type::Low_Pass, 2400, 0.6);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / Sample_Rate;
        const double u = std::min(1.0, t / 0.15);
        const double opening = std::sin(std::numbers::pi * u); // 0 -> 1 -> 0 over the squish
        mouth.Set(Biquad::e_Type::Band_Pass, 380 + 900 * opening, 2.2);
        const double envelope = Attack_Decay(t, 0.018, 0.05);
        const double breath = noise.White();
        x[i] = envelope * mouth.Process(breath);
    }
    Add_Tone(x, {.Start = 0.01,
                 .Frequency = 170,
                 .End_Frequency = 260,
                 .Glide = 0.06,
                 .Attack = 0.012,
                 .Tau = 0.03,
                 .Amplitude = 0.35});
    for (double& v : x)
        v = soften.Process(v);
    Normalize(x, 0.45);
    Fade_Edges(x, 0.004, 0.04);
    return x;
}

} // namespace Engine::Clipgen
