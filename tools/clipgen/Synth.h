#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for synthesising sound effects in code: a seeded noise source, filters,
// envelopes, a light reverb and the loop maker. Everything works on mono doubles at Sample_Rate.
namespace Engine::Clipgen {

constexpr int Sample_Rate = 44100;
using Samples = std::vector<double>;

std::size_t To_Samples(double seconds);
Samples Make_Buffer(double seconds);

// Deterministic on every platform (splitmix64 on raw bits; the standard distributions are not).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : State(seed) {}
    // Uniform in [0, 1).
    double Unit();
    double Range(double min, double max) { return min + (max - min) * Unit(); }
    // Uniform white noise in [-1, 1).
    double White() { return Range(-1.0, 1.0); }

private:
    std::uint64_t State;
};

// RBJ cookbook biquad; Set may be called every sample for sweeps (the state is kept).
class Biquad {
public:
    enum class e_Type { Low_Pass, High_Pass, Band_Pass };
    Biquad() = default;
    Biquad(e_Type type, double frequency, double q) { Set(type, frequency, q); }
    void Set(e_Type type, double frequency, double q);
    double Process(double x);

private:
    double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

// Attack rising linearly to 1, then an exponential decay with time constant tau (seconds).
double Attack_Decay(double t, double attack, double tau);

// x scaled so that its largest magnitude is peak.
void Normalize(Samples& x, double peak);
// Linear fades so a one-shot starts and ends exactly on zero.
void Fade_Edges(Samples& x, double fade_in, double fade_out);
double Soft_Clip(double x, double drive);

// A sine whose frequency glides exponentially from frequency to end_frequency over glide seconds,
// under Attack_Decay(attack, tau), mixed in from start (seconds). Stops when it has died away.
struct Tone {
    double Start = 0;
    double Frequency = 440;
    double End_Frequency = 440;
    double Glide = 0.05;
    double Attack = 0.001;
    double Tau = 0.05;
    double Amplitude = 1;
};
void Add_Tone(Samples& x, const Tone& tone);

// A short burst of band-passed noise: the grain behind clicks, crackles and rattles.
struct Noise_Burst {
    double Start = 0;
    double Centre = 3000;
    double Q = 1.5;
    double Attack = 0.0005;
    double Tau = 0.004;
    double Amplitude = 1;
};
void Add_Noise_Burst(Samples& x, const Noise_Burst& burst, Noise& noise);

// Schroeder room (four combs, two all-passes) mixed in at mix; room 0..1 sets the decay.
void Add_Reverb(Samples& x, double mix, double room);

// Makes a loop of loop_length samples from source (at least loop_length + fade_length long): the
// source's tail is cross-faded into its head with equal power, so the end runs into the start like any
// two neighbouring samples; then the loop is rotated to start on its quietest rising zero crossing.
Samples Make_Seamless_Loop(const Samples& source, std::size_t loop_length, std::size_t fade_length);

} // namespace Engine::Clipgen
