/*
 * Sample-level sound building blocks. TOscillator and TLfsrNoise are generators that keep their
 * phase or register in members between Next calls. TBiquad is configured with Set and then fed one
 * sample at a time through Process. Most effects change a whole TBuffer in place. Several effects
 * scale by PeakOf, so their shape does not depend on level. Stutter and TapeStop change the
 * buffer's length, while PitchShift and Upsample2x return a new buffer.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

namespace {
// Smooths the step at the phase wrap. Example with dt 0.1: at t 0.05 it returns 1 - 0.25 - 1 =
// -0.25, and at t 0.95 it returns 0.25 - 1 + 1 = 0.25. Away from the wrap it returns 0.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float TOscillator::Next(double frequency) {
    // The clamp keeps dt between 0 and 0.5. A negative frequency freezes the phase, and one above
    // half the sample rate is capped, so one subtraction below always rewraps the phase.
    double dt = std::clamp(frequency / kSampleRate, 0.0, 0.5);
    double out = 0;
    switch (wave) {
        case EWave::Sine: out = std::sin(2.0 * kPi * phase); break;
        case EWave::Saw: out = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case EWave::Pulse: {
            // The pulse rises at phase 0 and falls at duty, so the correction is added at the wrap
            // and subtracted at the phase shifted by duty.
            out = phase < duty ? 1.0 : -1.0;
            out += PolyBlep(phase, dt);
            double shifted = phase - duty;
            if (shifted < 0) shifted += 1.0;
            out -= PolyBlep(shifted, dt);
            // A narrow pulse spends most of its cycle low: take out that offset, or every note's
            // envelope shapes it into a thump and the mix sits off centre.
            out -= 2.0 * duty - 1.0;
            break;
        }
        case EWave::Triangle4: {
            // 16 steps up and down, like a chip's 4-bit triangle.
            double tri = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
            // tri runs 0..1 and is rounded to one of 0..15, then mapped to -1..1. Example: tri 0.5
            // rounds 7.5 to 8, giving 8/7.5 - 1 ≈ 0.067.
            out = std::floor(tri * 15.0 + 0.5) / 7.5 - 1.0;
            break;
        }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(out);
}

float TLfsrNoise::Next() {
    // clock is in steps per second, so one sample may step the register several times or not at
    // all. value holds between steps.
    acc += clock / kSampleRate;
    while (acc >= 1.0) {
        acc -= 1.0;
        // The XOR of the two low bits feeds bit 14, making a 15-bit register. With bits 7 it also
        // goes into bit 6, so the low seven bits cycle as a 7-bit register.
        uint32_t bit = (reg ^ (reg >> 1)) & 1u;
        reg = (reg >> 1) | (bit << 14);
        if (bits == 7) reg = (reg & ~(1u << 6)) | (bit << 6);
        value = (reg & 1u) ? 1.0f : -1.0f;
    }
    return value;
}

void TBiquad::Set(EFilter kind, double frequency, double q, double gainDb) {
    // The frequency is clamped to 10 Hz..0.45*kSampleRate, which keeps w below pi. q is floored at
    // 0.05 so alpha stays finite.
    double f = std::clamp(frequency, 10.0, kSampleRate * 0.45);
    double w = 2.0 * kPi * f / kSampleRate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double a0 = 1, A = std::pow(10.0, gainDb / 40.0);
    switch (kind) {
        case EFilter::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case EFilter::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case EFilter::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case EFilter::Peak:
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
    }
    // Dividing by a0 lets Process use the coefficients without it.
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
}

float TBiquad::Process(float x) {
    // x1, x2, y1 and y2 carry the history between calls, and Set does not clear them.
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
}

void BitCrush(TBuffer& buf, int bits) {
    // Example: bits 4 gives 8 steps, so samples scaled to the peak land on multiples of 1/8, which
    // is 17 levels from -1 to 1. The 1e-9 floor avoids dividing by zero on silence.
    double steps = std::pow(2.0, bits - 1);
    float peak = std::max(PeakOf(buf), 1e-9f);
    for (float& s : buf) s = static_cast<float>(std::floor(s / peak * steps + 0.5) / steps * peak);
}

void SampleHold(TBuffer& buf, double hz) {
    // acc starts at 1, so the first sample is held at once. At hz = kSampleRate/4, every fourth
    // sample is held.
    double acc = 1.0, step = hz / kSampleRate;
    float held = 0;
    for (float& s : buf) {
        acc += step;
        if (acc >= 1.0) acc -= 1.0, held = s;
        s = held;
    }
}

void RingModulate(TBuffer& buf, double hz, double mix) {
    for (size_t i = 0; i < buf.size(); ++i) {
        // mix 0 leaves the buffer as it is, and mix 1 multiplies it fully by the carrier.
        double carrier = std::sin(2.0 * kPi * hz * i / kSampleRate);
        buf[i] = static_cast<float>(buf[i] * (1.0 - mix + mix * carrier));
    }
}

void Echo(TBuffer& buf, double ms, double feedback, double mixDb) {
    int delay = std::max(1, MsToSamples(ms));
    double mix = DbToGain(mixDb);
    TBuffer wet(buf.size(), 0.0f);
    // Each repeat is delayed and scaled by feedback again. The buffer keeps its length, so repeats
    // past the end are lost. mixDb -6 adds them at about 0.5.
    for (size_t i = delay; i < buf.size(); ++i) wet[i] = static_cast<float>(buf[i - delay] + feedback * wet[i - delay]);
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(mix * wet[i]);
}

void Drive(TBuffer& buf, double amount) {
    float peak = PeakOf(buf);
    if (peak <= 0) return;
    double norm = std::tanh(amount);
    // Dividing by tanh(amount) keeps the loudest sample at its original peak.
    for (float& s : buf) s = static_cast<float>(std::tanh(amount * s / peak) / norm * peak);
}

void Flange(TBuffer& buf, double rateHz, double depthMs, double mix) {
    TBuffer dry = buf;
    double depth = depthMs * kSampleRate / 1000.0;
    for (size_t i = 0; i < buf.size(); ++i) {
        // The delay sweeps between 1 and 1+depth samples. Samples whose read point falls before
        // the start keep their dry value.
        double d = 1.0 + depth * 0.5 * (1.0 - std::cos(2.0 * kPi * rateHz * i / kSampleRate));
        double pos = static_cast<double>(i) - d;
        if (pos < 0) continue;
        size_t k = static_cast<size_t>(pos);
        double frac = pos - k;
        double v = dry[k] * (1 - frac) + dry[std::min(k + 1, dry.size() - 1)] * frac;
        buf[i] = static_cast<float>(dry[i] + mix * v);
    }
}

void Compress(TBuffer& buf, double thresholdDb, double ratio) {
    // This is an envelope follower with 3 ms attack and 80 ms release constants.
    double env = 0, attack = std::exp(-1.0 / (0.003 * kSampleRate)), release = std::exp(-1.0 / (0.08 * kSampleRate));
    for (float& s : buf) {
        double a = std::fabs(s);
        env = a > env ? attack * env + (1 - attack) * a : release * env + (1 - release) * a;
        double db = 20.0 * std::log10(std::max(env, 1e-9));
        // Example: threshold -12 dB, ratio 4, envelope -4 dB. The level is 8 dB over, so gain is
        // -8*0.75 = -6 dB.
        if (db > thresholdDb) s = static_cast<float>(s * DbToGain((thresholdDb - db) * (1.0 - 1.0 / ratio)));
    }
}

void AmplitudeModulate(TBuffer& buf, double hz, double depth) {
    for (size_t i = 0; i < buf.size(); ++i) {
        // lfo runs 0..1, so depth 1 drops the level to silence at each LFO peak.
        double lfo = 0.5 * (1.0 + std::sin(2.0 * kPi * hz * i / kSampleRate));
        buf[i] = static_cast<float>(buf[i] * (1.0 - depth * lfo));
    }
}

TBuffer PitchShift(const TBuffer& buf, double semitones) {
    double ratio = std::pow(2.0, semitones / 12.0);
    const double window = 0.040 * kSampleRate;
    TBuffer out(buf.size(), 0.0f);
    auto read = [&](double pos) -> double {
        if (pos < 0) return 0;
        size_t k = static_cast<size_t>(pos);
        // Reads before the start or past the end give 0.
        if (k + 1 >= buf.size()) return 0;
        double frac = pos - k;
        return buf[k] * (1 - frac) + buf[k + 1] * frac;
    };
    for (size_t i = 0; i < buf.size(); ++i) {
        // Two heads half a window apart sweep through the delay line at the new rate.
        double sum = 0;
        for (int head = 0; head < 2; ++head) {
            // Each head's read point lags i by phase*window. The heads are half a cycle apart, so
            // their sin² gains are sin² and cos² and always sum to 1.
            double x = i * (1.0 - ratio) / window + head * 0.5;
            double phase = x - std::floor(x);
            double gain = std::sin(kPi * phase);
            sum += gain * gain * read(static_cast<double>(i) - phase * window);
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

void Stutter(TBuffer& buf, double ms) {
    // The first ms are repeated at the start, which makes the buffer n samples longer.
    size_t n = std::min(buf.size(), static_cast<size_t>(MsToSamples(ms)));
    TBuffer head(buf.begin(), buf.begin() + n);
    buf.insert(buf.begin(), head.begin(), head.end());
}

void TapeStop(TBuffer& buf, double ms) {
    size_t n = std::min(buf.size(), static_cast<size_t>(MsToSamples(ms)));
    if (n < 2) return;
    size_t start = buf.size() - n;
    TBuffer tail(buf.begin() + start, buf.end());
    TBuffer slowed;
    double pos = 0;
    while (pos < tail.size() - 1) {
        size_t k = static_cast<size_t>(pos);
        double frac = pos - k;
        slowed.push_back(static_cast<float>(tail[k] * (1 - frac) + tail[k + 1] * frac));
        // The step falls from 1 to 0.5 across the tail, so the tail slows and lowers in pitch. It
        // ends about 2·ln2 ≈ 1.39 times its old length.
        pos += 1.0 - 0.5 * (pos / tail.size());
    }
    buf.resize(start);
    buf.insert(buf.end(), slowed.begin(), slowed.end());
}

TBuffer Upsample2x(const std::vector<float>& in) {
    // The taps form a windowed sinc with x in half steps. Every even offset except the centre
    // lands on a zero of the sinc, so the original samples pass through unchanged at even indices
    // and only the odd ones are interpolated.
    constexpr int kTaps = 31, kHalf = kTaps / 2;
    double taps[kTaps];
    for (int k = 0; k < kTaps; ++k) {
        double x = (k - kHalf) / 2.0;
        double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
        double blackman = 0.42 - 0.5 * std::cos(2 * kPi * k / (kTaps - 1)) + 0.08 * std::cos(4 * kPi * k / (kTaps - 1));
        taps[k] = sinc * blackman;
    }
    std::vector<double> stuffed(in.size() * 2, 0.0);
    for (size_t i = 0; i < in.size(); ++i) stuffed[2 * i] = in[i];
    TBuffer out(stuffed.size(), 0.0f);
    for (size_t i = 0; i < stuffed.size(); ++i) {
        double sum = 0;
        for (int k = 0; k < kTaps; ++k) {
            long j = static_cast<long>(i) + k - kHalf;
            if (j >= 0 && j < static_cast<long>(stuffed.size())) sum += taps[k] * stuffed[j];
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

// offset may be negative or run past the end of dst. Samples falling outside dst are dropped, and
// dst never grows.
void MixInto(TBuffer& dst, const TBuffer& src, int offset, double gain) {
    for (size_t i = 0; i < src.size(); ++i) {
        long j = offset + static_cast<long>(i);
        if (j >= 0 && j < static_cast<long>(dst.size())) dst[j] += static_cast<float>(src[i] * gain);
    }
}

void TrimLeadingSilence(TBuffer& buf) {
    // The floor is 0.3% of the peak, and up to 44 samples before the first louder one are kept. On
    // a silent buffer the floor is 0, so nothing is trimmed.
    float floorLevel = PeakOf(buf) * 0.003f;
    size_t first = 0;
    while (first < buf.size() && std::fabs(buf[first]) < floorLevel) ++first;
    first = first > 44 ? first - 44 : 0;
    buf.erase(buf.begin(), buf.begin() + static_cast<long>(first));
}

float PeakOf(const TBuffer& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace synth
