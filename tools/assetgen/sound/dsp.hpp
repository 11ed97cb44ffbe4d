#pragma once
// The synthesiser's building blocks: band-limited oscillators, chip noise, biquad filters and the
// effects that run over a whole buffer. Everything runs at one rate, in mono float buffers.
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using TBuffer = std::vector<float>;

inline int MsToSamples(double ms) { return static_cast<int>(ms * kSampleRate / 1000.0 + 0.5); }
double DbToGain(double db);

enum class EWave { Sine, Pulse, Saw, Triangle4 };

// One oscillator; the phase runs from 0 to 1. Pulse and saw are band-limited with PolyBLEP.
class TOscillator {
public:
    TOscillator(EWave wave, double duty) : wave(wave), duty(duty) {}
    float Next(double frequency);

private:
    EWave wave;
    double duty;
    double phase = 0;
};

// Noise as old sound chips made it: a 15-bit or 7-bit shift register stepped at a clock rate.
class TLfsrNoise {
public:
    TLfsrNoise(int bits, double clock) : bits(bits), clock(clock) {}
    float Next();

private:
    int bits;
    double clock;
    double acc = 0;
    uint32_t reg = 0x7fff;
    float value = 1;
};

enum class EFilter { LowPass, HighPass, BandPass, Peak };

// A second-order filter (the audio cookbook forms); the band-pass has 0 dB at its centre.
class TBiquad {
public:
    void Set(EFilter kind, double frequency, double q, double gainDb = 0);
    float Process(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Whole-buffer effects.
void BitCrush(TBuffer& buf, int bits);
void SampleHold(TBuffer& buf, double hz);
void RingModulate(TBuffer& buf, double hz, double mix);
void Echo(TBuffer& buf, double ms, double feedback, double mixDb);
void Drive(TBuffer& buf, double amount);  // tanh saturation, level kept at the input's peak
void Flange(TBuffer& buf, double rateHz, double depthMs, double mix);
void Compress(TBuffer& buf, double thresholdDb, double ratio);
void AmplitudeModulate(TBuffer& buf, double hz, double depth);
// Changes pitch without changing length (two crossfaded read heads over a delay line).
TBuffer PitchShift(const TBuffer& buf, double semitones);
void Stutter(TBuffer& buf, double ms);     // repeats the first ms once
void TapeStop(TBuffer& buf, double ms);    // the last ms slows from rate 1 to 0.5
TBuffer Upsample2x(const std::vector<float>& in);  // 31-tap windowed sinc
void MixInto(TBuffer& dst, const TBuffer& src, int offset, double gain);
float PeakOf(const TBuffer& buf);
// Drops what comes before the sound first reaches -50 dB under its peak, keeping 1 ms of lead-in.
void TrimLeadingSilence(TBuffer& buf);

}  // namespace synth
