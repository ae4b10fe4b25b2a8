/*
 * Generates mono sound in memory: Add_Tone and Add_Noise_Burst mix events into a buffer of fixed
 * length, and filtering, reverb, levelling and fades then rework it in place. Times arrive in
 * seconds and To_Samples turns them into indices, so whatever runs past the end of the buffer is
 * cut off. Noise and Biquad keep state between calls, so the order of draws and samples is part of
 * the result.
 */
#include "tools/clipgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Clipgen {

namespace {
constexpr double Two_Pi = 2.0 * std::numbers::pi;
constexpr double Silence = 1e-4; // an envelope below this is inaudible after 16-bit rounding
} // namespace

std::size_t To_Samples(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * Sample_Rate)));
}

Samples Make_Buffer(double seconds) {
    return Samples(To_Samples(seconds), 0.0);
}

double Noise::Unit() {
    State += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's significand; dividing by 2^53 makes the largest result 1 -
    // 2^-53, so 1.0 itself cannot come out.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void Biquad::Set(e_Type type, double frequency, double q) {
    // Held between 10 and 19845 Hz, so w0 stays inside 0..pi and alpha is positive for a positive
    // q, as a stable filter needs. q must not be zero.
    frequency = std::clamp(frequency, 10.0, 0.45 * Sample_Rate);
    const double w0 = Two_Pi * frequency / Sample_Rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double cos_w0 = std::cos(w0);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case e_Type::Low_Pass:
        b0 = (1 - cos_w0) / 2;
        b1 = 1 - cos_w0;
        b2 = b0;
        break;
    case e_Type::High_Pass:
        b0 = (1 + cos_w0) / 2;
        b1 = -(1 + cos_w0);
        b2 = b0;
        break;
    case e_Type::Band_Pass: // 0 dB peak gain
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    B0 = b0 / a0;
    B1 = b1 / a0;
    B2 = b2 / a0;
    A1 = -2 * cos_w0 / a0;
    A2 = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    return y;
}

double Attack_Decay(double t, double attack, double tau) {
    if (t < 0) return 0;
    // An attack of 0 never gets here, since t is then not below it, so nothing is divided by zero
    // and the envelope starts at 1.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void Normalize(Samples& x, double peak) {
    double largest = 0;
    for (double v : x)
        largest = std::max(largest, std::abs(v));
    if (largest <= 0) return;
    const double gain = peak / largest;
    for (double& v : x)
        v *= gain;
}

void Fade_Edges(Samples& x, double fade_in, double fade_out) {
    const std::size_t n = x.size();
    const std::size_t in = std::min(n, To_Samples(fade_in));
    const std::size_t out = std::min(n, To_Samples(fade_out));
    for (std::size_t i = 0; i < in; ++i)
        x[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i)
        x[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

double Soft_Clip(double x, double drive) {
    return std::tanh(x * drive) / std::tanh(drive);
}

void Add_Tone(Samples& x, const Tone& tone) {
    const std::size_t first = To_Samples(tone.Start);
    const double ratio = tone.End_Frequency / tone.Frequency;
    double phase = 0;
    for (std::size_t i = first; i < x.size(); ++i) {
        const double t = static_cast<double>(i - first) / Sample_Rate;
        const double envelope = Attack_Decay(t, tone.Attack, tone.Tau);
        // The envelope is also near zero as the attack begins, so only the decay may end the tone.
        // That happens about 9.2 tau after the attack: 0.46 s for a tau of 0.05.
        if (t > tone.Attack && envelope < Silence) break;
        const double glide = tone.Glide > 0 ? std::min(1.0, t / tone.Glide) : 1.0;
        // Interpolating the exponent gives equal pitch steps in equal times: halfway from 950 to
        // 260 Hz the tone is at about 497 Hz.
        const double frequency = tone.Frequency * std::pow(ratio, glide);
        phase += Two_Pi * frequency / Sample_Rate;
        x[i] += tone.Amplitude * envelope * std::sin(phase);
    }
}

void Add_Noise_Burst(Samples& x, const Noise_Burst& burst, Noise& noise) {
    Biquad filter(Biquad::e_Type::Band_Pass, burst.Centre, burst.Q);
    const std::size_t first = To_Samples(burst.Start);
    // Band-passing takes energy away; scale back so Amplitude means roughly the peak.
    const double gain = 1.0 + 0.5 * burst.Q;
    for (std::size_t i = first; i < x.size(); ++i) {
        const double t = static_cast<double>(i - first) / Sample_Rate;
        const double envelope = Attack_Decay(t, burst.Attack, burst.Tau);
        // Stopping here also stops the draws from noise, so a change of Tau can shift the values
        // that later events get from the same generator.
        if (t > burst.Attack && envelope < Silence) break;
        x[i] += burst.Amplitude * gain * envelope * filter.Process(noise.White());
    }
}

namespace {

class Comb {
public:
    Comb(std::size_t length, double feedback) : Line(length, 0.0), Feedback(feedback) {}
    double Process(double x) {
        const double out = Line[Index];
        Damped = 0.7 * out + 0.3 * Damped; // a little high-frequency loss, like a real room
        // The weights in Damped sum to 1, so a trip round the line is scaled by at most Feedback,
        // and the echoes die out while that is below 1.
        Line[Index] = x + Damped * Feedback;
        Index = (Index + 1) % Line.size();
        return out;
    }

private:
    Samples Line;
    double Feedback;
    double Damped = 0;
    std::size_t Index = 0;
};

class All_Pass {
public:
    explicit All_Pass(std::size_t length) : Line(length, 0.0) {}
    double Process(double x) {
        const double delayed = Line[Index];
        const double out = delayed - 0.5 * x;
        Line[Index] = x + 0.5 * delayed;
        Index = (Index + 1) % Line.size();
        return out;
    }

private:
    Samples Line;
    std::size_t Index = 0;
};

} // namespace

void Add_Reverb(Samples& x, double mix, double room) {
    // Clamping room keeps the feedback within 0.6..0.9; a room of 0.3 gives 0.69. The buffer is
    // not lengthened, so it needs spare time at the end for the tail.
    const double feedback = 0.6 + 0.3 * std::clamp(room, 0.0, 1.0);
    // Mutually prime delays (in samples at 44.1 kHz) so the echoes do not pile up on one pitch.
    Comb combs[] = {{1116, feedback}, {1188, feedback}, {1277, feedback}, {1356, feedback}};
    All_Pass passes[] = {All_Pass(556), All_Pass(441)};
    for (double& v : x) {
        double wet = 0;
        for (auto& comb : combs)
            wet += comb.Process(v);
        wet *= 0.25;
        for (auto& pass : passes)
            wet = pass.Process(wet);
        v = (1 - mix) * v + mix * wet;
    }
}

Samples Make_Seamless_Loop(const Samples& source, std::size_t loop_length, std::size_t fade_length) {
    Samples loop(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(loop_length));
    for (std::size_t i = 0; i < fade_length; ++i) {
        const double a = (static_cast<double>(i) + 0.5) / static_cast<double>(fade_length);
        // At i = 0 this is almost wholly source[loop_length], the natural successor of the loop's
        // last sample. The squared weights sum to 1, which holds the level of noise steady.
        // fade_length must not exceed loop_length.
        loop[i] = source[i] * std::sin(a * std::numbers::pi / 2) +
                  source[loop_length + i] * std::cos(a * std::numbers::pi / 2);
    }
    // The loop is now periodic, so any rotation stays seamless; start where the wave crosses zero
    // upwards with the smallest step, so the file also starts and ends near silence.
    std::size_t best = 0;
    double best_step = 1e30;
    for (std::size_t k = 1; k < loop_length; ++k) {
        // One side is negative and the other is not, so a small step means both lie near zero; the
        // rotation makes them the last and first samples. With no crossing, best stays 0 and
        // nothing moves.
        if (loop[k - 1] < 0 && loop[k] >= 0) {
            const double step = loop[k] - loop[k - 1];
            if (step < best_step) {
                best_step = step;
                best = k;
            }
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
    return loop;
}

} // namespace Engine::Clipgen
