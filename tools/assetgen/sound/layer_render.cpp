/*
 * Turns one recipe layer into samples and adds it into the sound's mix. RenderLayer picks the
 * onsets (from at=, every=, until= and copies=, or with sync=1 those of the layer before) and
 * calls RenderInstance for each. RenderInstance renders the source through RenderTone,
 * RenderNoise, RenderFormant or RenderSpeech, applies the envelope, and runs ApplyEffects. TPitch
 * gives a frequency per sample and must be stepped once per sample, because its vibrato phase
 * accumulates. Every random draw comes from the one TPcg32 passed down, in call order.
 */
#include "layer_render.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "envelope.hpp"
#include "speech.hpp"

namespace synth {

namespace {
struct TFormants {
    double f1, f2, f3;
};

// Centre frequencies in Hz of the three formants for each vowel name; any other name is an error
// naming the layer.
TFormants VowelFormants(const std::string& vowel, const std::string& where) {
    if (vowel == "oo") return {300, 870, 2240};
    if (vowel == "oh") return {500, 900, 2400};
    if (vowel == "ah") return {800, 1200, 2500};
    if (vowel == "ee") return {280, 2250, 2900};
    if (vowel == "eh") return {550, 1770, 2500};
    throw std::runtime_error(where + ": unknown vowel " + vowel);
}
// The names vowel=random picks from; its five entries match rng.Next() % 5 in RenderFormant.
const char* kVowels[] = {"oo", "oh", "ah", "ee", "eh"};

// Frequency over a note: a sweep, a list of notes stepped through, a bend contour and vibrato.
class TPitch {
public:
    // Each parameter is drawn from rng here, once per note, in this order; freq defaults to the
    // first of notes or 440 Hz, and sweep defaults to the whole note.
    TPitch(const TParams& p, TPcg32& rng, double lengthMs, const std::string& where) {
        notes = p.List("notes", rng);
        stepMs = p.Num("step", 50, rng);
        cycle = p.Text("cycle") == "1";
        freq = p.Sweep("freq", notes.empty() ? 440 : notes[0], rng);
        sweepMs = p.Num("sweep", lengthMs, rng);
        exponential = p.Text("curve", "exp") == "exp";
        if (p.Has("bend"))
            for (const auto& point : Split(p.Text("bend"), ',')) {
                auto parts = Split(point, ':');
                if (parts.size() != 2) throw std::runtime_error(where + ": bend points are pct:semitones");
                // Bend points are stored as (fraction of the note, semitones), so "50:2" becomes
                // (0.5, 2).
                bend.push_back({DrawNumber(parts[0], rng, where) / 100.0, DrawNumber(parts[1], rng, where)});
            }
        if (p.Has("vib")) {
            auto parts = Split(p.Text("vib"), ',');
            vibRate = ParseSweep(parts[0], rng, where);
            if (parts.size() > 1) vibCents = ParseSweep(parts[1], rng, where);
            if (parts.size() > 2) vibDelayMs = DrawNumber(parts[2], rng, where);
            // A random starting phase, drawn per note, keeps separate notes of the layer from
            // vibrating in step.
            vibPhase = rng.Unit();
        }
        this->lengthMs = lengthMs;
    }

    double At(double tMs) {
        double f;
        if (!notes.empty()) {
            // With notes, the step index k = tMs/stepMs picks the note: at 120 ms with step 50,
            // k=2; cycle=1 wraps around the list, otherwise the last note holds.
            size_t k = static_cast<size_t>(tMs / stepMs);
            f = cycle ? notes[k % notes.size()] : notes[std::min(k, notes.size() - 1)];
        } else {
            double u = sweepMs > 0 ? std::min(1.0, tMs / sweepMs) : 1.0;
            // A sweep with a rate is evaluated over time in seconds; otherwise freq moves from its
            // start to its end over sweepMs, exponentially when both ends are positive and curve
            // is exp, else linearly.
            if (freq.rate > 0) f = freq.At(0, tMs / 1000.0);
            else f = exponential && freq.from > 0 && freq.to > 0 ? freq.from * std::pow(freq.to / freq.from, u)
                                                                 : freq.from + (freq.to - freq.from) * u;
        }
        double semis = BendAt(tMs / lengthMs);
        if (tMs >= vibDelayMs && vibRate.from > 0) {
            double u = tMs / lengthMs;
            // The phase advances by one sample's worth of the vibrato rate per call, so At must be
            // called once per sample, in order; vibrato starts only after vibDelayMs and needs a
            // positive rate.
            vibPhase += vibRate.At(u, 0) / kSampleRate;
            semis += vibCents.At(u, 0) / 100.0 * std::sin(2 * kPi * vibPhase);
        }
        // Bend and vibrato add up in semitones, then scale the base frequency: +12 semitones
        // doubles it.
        return f * std::pow(2.0, semis / 12.0);
    }

private:
    // Interpolates linearly between bend points scanned in stored order; before the first point it
    // ramps from 0 semitones at the note's start, after the last it holds the last value, and two
    // points at one position make a jump.
    double BendAt(double u) const {
        double prevU = 0, prevS = 0;
        for (const auto& [pu, ps] : bend) {
            if (u < pu) return prevS + (ps - prevS) * (pu > prevU ? (u - prevU) / (pu - prevU) : 1);
            prevU = pu, prevS = ps;
        }
        return prevS;
    }

    std::vector<double> notes;
    double stepMs = 50;
    bool cycle = false;
    TSweep freq;
    double sweepMs = 0;
    bool exponential = true;
    std::vector<std::pair<double, double>> bend;
    TSweep vibRate{0, 0, 0}, vibCents{0, 0, 0};
    double vibDelayMs = 0, vibPhase = 0;
    double lengthMs = 1;
};

EWave WaveOf(const std::string& source) {
    if (source == "sine") return EWave::Sine;
    if (source == "saw") return EWave::Saw;
    if (source == "tri4") return EWave::Triangle4;
    return EWave::Pulse;
}

TBuffer RenderTone(const TLayer& layer, TPcg32& rng, int n) {
    const TParams& p = layer.params;
    // Pulse defaults to a 25% duty and other waves to 50%; square becomes a pulse wave through
    // WaveOf's fallback, so it keeps the 50% duty.
    double duty = p.Num("duty", layer.source == "pulse" ? 0.25 : 0.5, rng);
    std::vector<double> ratios = p.List("partials", rng), amps = p.List("amps", rng);
    if (ratios.empty()) ratios = {1};
    // Missing amps default to 1 and extra ones are dropped, so partials=1,2,3 with amps=1,0.5
    // plays the third partial at full level.
    amps.resize(ratios.size(), 1.0);
    // One oscillator per partial, each with its own phase, all driven by the same pitch times
    // their ratio.
    std::vector<TOscillator> oscs(ratios.size(), TOscillator(WaveOf(layer.source), duty));
    TPitch pitch(p, rng, n * 1000.0 / kSampleRate, layer.where);
    TBuffer out(n);
    for (int i = 0; i < n; ++i) {
        double f = pitch.At(i * 1000.0 / kSampleRate), sum = 0;
        for (size_t k = 0; k < oscs.size(); ++k) sum += amps[k] * oscs[k].Next(f * ratios[k]);
        out[i] = static_cast<float>(sum);
    }
    return out;
}

TBuffer RenderNoise(const TLayer& layer, TPcg32& rng, int n) {
    const TParams& p = layer.params;
    TBuffer out(n);
    if (layer.source == "lfsr15" || layer.source == "lfsr7") {
        TLfsrNoise noise(layer.source == "lfsr7" ? 7 : 15, p.Num("clock", 22050, rng));
        // Skipping 0 to 4095 steps starts each note at a different point of the register's
        // sequence.
        for (int s = rng.Next() % 4096; s > 0; --s) noise.Next();
        for (float& s : out) s = noise.Next();
    } else if (layer.source == "pink") {
        double b0 = 0, b1 = 0, b2 = 0;
        for (float& s : out) {
            double w = rng.Bipolar();
            // Three leaky integrators with different poles, summed with some of the white input,
            // approximate pink noise; the 0.25 scales the sum down.
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            s = static_cast<float>((b0 + b1 + b2 + w * 0.1848) * 0.25);
        }
    } else if (layer.source == "brown") {
        double v = 0;
        for (float& s : out) {
            // A leaky random walk: the 0.995 pole keeps it from drifting away, and the factor 2
            // restores some of the level.
            v = 0.995 * v + 0.05 * rng.Bipolar();
            s = static_cast<float>(v * 2.0);
        }
    } else {
        for (float& s : out) s = static_cast<float>(rng.Bipolar());
    }
    return out;
}

// A voice of the crowd: a saw with vibrato and breath through three vowel formants. With syll= it
// babbles: syllables at that rate, each with its own vowel and a bump of loudness.
TBuffer RenderFormant(const TLayer& layer, TPcg32& rng, int n) {
    const TParams& p = layer.params;
    TParams voice = p;
    // The voice gets a default vibrato (5 Hz, 35 cents) and takes its pitch from f0 (default 150
    // Hz) unless freq is given; only the copy is changed, not the layer's params.
    if (!p.Has("vib")) voice.Set("vib", "5,35");
    if (!p.Has("freq")) voice.Set("freq", p.Text("f0", "150"));
    TPitch pitch(voice, rng, n * 1000.0 / kSampleRate, layer.where);
    double breath = p.Num("breath", 0.15, rng);
    std::string vowel = p.Text("vowel", "ah");
    double syllableRate = p.Num("syll", 0, rng);
    TOscillator saw(EWave::Saw, 0.5);
    TBiquad f1, f2, f3;
    auto tune = [&](const std::string& v) {
        TFormants f = VowelFormants(v, layer.where);
        // Each formant is a band-pass with 0 dB at its centre, with a higher Q for each higher
        // formant.
        f1.Set(EFilter::BandPass, f.f1, 5);
        f2.Set(EFilter::BandPass, f.f2, 8);
        f3.Set(EFilter::BandPass, f.f3, 10);
    };
    auto pickVowel = [&] { return vowel == "random" ? std::string(kVowels[rng.Next() % 5]) : vowel; };
    tune(pickVowel());
    int syllableLeft = 0, syllableLength = 1;
    double syllableGain = 1;
    TBuffer out(n);
    for (int i = 0; i < n; ++i) {
        double amp = 1;
        if (syllableRate > 0) {
            if (syllableLeft <= 0) {
                // Each syllable lasts 1/syll seconds times a random 0.6 to 1.4 (at syll=4, 0.15 to
                // 0.35 s), at least one sample; about one in five syllables is silent, and each
                // may take a new vowel.
                syllableLength = std::max(1, static_cast<int>(kSampleRate / syllableRate * rng.Between(0.6, 1.4)));
                syllableLeft = syllableLength;
                syllableGain = rng.Unit() < 0.2 ? 0 : rng.Between(0.5, 1.0);
                tune(pickVowel());
            }
            double u = 1.0 - static_cast<double>(syllableLeft) / syllableLength;
            // sin² of the syllable's progress rises from 0 to 1 at mid-syllable and back, so each
            // syllable starts and ends silent.
            amp = syllableGain * std::sin(kPi * u) * std::sin(kPi * u);
            --syllableLeft;
        }
        double x = saw.Next(pitch.At(i * 1000.0 / kSampleRate)) + breath * rng.Bipolar();
        // The formants are mixed at 1, 0.5 and 0.25, so the lowest one dominates.
        out[i] = static_cast<float>(amp * (f1.Process(x) + 0.5 * f2.Process(x) + 0.25 * f3.Process(x)));
    }
    return out;
}

TBuffer RenderSpeech(const TLayer& layer, TPcg32& rng) {
    const TParams& p = layer.params;
    TSpeechVoice voice;
    // espeak= gives voice, speed, pitch and amplitude in that order; the three numbers may be
    // drawn like other parameters.
    auto parts = Split(p.Text("espeak", "en-us,150,50,150"), ',');
    if (parts.size() != 4) throw std::runtime_error(layer.where + ": espeak=voice,speed,pitch,amplitude");
    voice.voice = parts[0];
    voice.speed = static_cast<int>(DrawNumber(parts[1], rng, layer.where));
    voice.pitch = static_cast<int>(DrawNumber(parts[2], rng, layer.where));
    voice.amplitude = static_cast<int>(DrawNumber(parts[3], rng, layer.where));
    if (!p.Has("text")) throw std::runtime_error(layer.where + ": speak needs text=");
    return Speak(p.Text("text"), voice);
}

// A filter whose cutoff may sweep (exponentially) or wobble over the note.
void FilterSweep(TBuffer& buf, EFilter kind, const TSweep& f, double q) {
    TBiquad filter;
    for (size_t i = 0; i < buf.size(); ++i) {
        // u is the position in the buffer, from 0 up to just under 1.
        double u = static_cast<double>(i) / buf.size(), hz;
        if (f.rate > 0) hz = f.At(u, i / static_cast<double>(kSampleRate));
        else if (f.from > 0 && f.to > 0) hz = f.from * std::pow(f.to / f.from, u);
        else hz = f.from + (f.to - f.from) * u;
        // Coefficients are recomputed only every 32 samples while the filter state carries over,
        // so the cutoff moves in small steps.
        if (i % 32 == 0) filter.Set(kind, hz, q);
        buf[i] = filter.Process(buf[i]);
    }
}

// Returns every value of a list parameter, failing when there are fewer than count.
std::vector<double> Args(const TParams& p, const std::string& key, size_t count, TPcg32& rng, const std::string& where) {
    auto v = p.List(key, rng);
    if (v.size() < count) throw std::runtime_error(where + ": " + key + " needs " + std::to_string(count) + " values");
    return v;
}
}  // namespace

// Effects shared by layers and the whole mix, in a fixed order.
void ApplyEffects(TBuffer& buf, const TParams& p, TPcg32& rng, const std::string& where) {
    if (p.Has("pitch")) buf = PitchShift(buf, p.Num("pitch", 0, rng));
    if (p.Has("harm")) {
        auto a = Args(p, "harm", 2, rng, where);
        // harm adds a copy shifted by a[0] semitones at a[1] dB onto the unshifted sound.
        MixInto(buf, PitchShift(buf, a[0]), 0, DbToGain(a[1]));
    }
    if (p.Has("ring")) {
        auto a = Args(p, "ring", 2, rng, where);
        RingModulate(buf, a[0], a[1]);
    }
    if (p.Has("hold")) SampleHold(buf, p.Num("hold", 0, rng));
    if (p.Has("crush")) BitCrush(buf, static_cast<int>(p.Num("crush", 16, rng)));
    if (p.Has("hp")) FilterSweep(buf, EFilter::HighPass, p.Sweep("hp", 0, rng), p.Num("hq", 0.707, rng));
    if (p.Has("lp")) FilterSweep(buf, EFilter::LowPass, p.Sweep("lp", 0, rng), p.Num("lq", 0.707, rng));
    if (p.Has("bp")) FilterSweep(buf, EFilter::BandPass, p.Sweep("bp", 0, rng), p.Num("bq", 1, rng));
    if (p.Has("peq")) {
        auto a = Args(p, "peq", 3, rng, where);
        TBiquad eq;
        // peq takes centre frequency, Q and gain in dB.
        eq.Set(EFilter::Peak, a[0], a[1], a[2]);
        for (float& s : buf) s = eq.Process(s);
    }
    if (p.Has("comp")) {
        auto a = Args(p, "comp", 2, rng, where);
        Compress(buf, a[0], a[1]);
    }
    if (p.Has("drive")) Drive(buf, p.Num("drive", 1, rng));
    if (p.Has("am")) {
        auto a = Args(p, "am", 2, rng, where);
        AmplitudeModulate(buf, a[0], a[1]);
    }
    if (p.Has("flange")) {
        auto a = Args(p, "flange", 3, rng, where);
        Flange(buf, a[0], a[1], a[2]);
    }
    if (p.Has("echo")) {
        auto a = Args(p, "echo", 3, rng, where);
        Echo(buf, a[0], a[1], a[2]);
    }
    if (p.Has("stutter")) Stutter(buf, p.Num("stutter", 0, rng));
    if (p.Has("tapestop")) TapeStop(buf, p.Num("tapestop", 0, rng));
}

namespace {
TBuffer RenderInstance(const TLayer& layer, TPcg32& rng, double maxMs) {
    const TParams& p = layer.params;
    const std::string& src = layer.source;
    // The default envelope is a 0.5 ms attack with the other TEnvelope defaults (sustain 1, 5 ms
    // release).
    TEnvelope env = TEnvelope::Parse(p.Text("env", "a0.5"), layer.where);
    TBuffer buf;
    if (src == "speak") {
        buf = RenderSpeech(layer, rng);
        if (p.Has("env")) {
            // Speech keeps its natural length unless env= is given; then len= can cut it shorter
            // but never longer, and the envelope's release ends at that length.
            double lengthMs = std::min(p.Num("len", 1e9, rng), buf.size() * 1000.0 / kSampleRate);
            buf.resize(MsToSamples(lengthMs));
            for (size_t i = 0; i < buf.size(); ++i) buf[i] *= static_cast<float>(env.At(i * 1000.0 / kSampleRate, lengthMs));
        }
    } else {
        // A note whose envelope decays to silence lasts its natural length by default, others fill
        // the time left; the length is then clamped to between 1 ms and maxMs.
        double lengthMs = p.Num("len", env.sustain <= 0 ? env.NaturalMs() : maxMs, rng);
        lengthMs = std::max(1.0, std::min(lengthMs, maxMs));
        int n = MsToSamples(lengthMs);
        if (src == "sine" || src == "square" || src == "pulse" || src == "saw" || src == "tri4") buf = RenderTone(layer, rng, n);
        else if (src == "noise" || src == "lfsr15" || src == "lfsr7" || src == "pink" || src == "brown") buf = RenderNoise(layer, rng, n);
        else if (src == "formant") buf = RenderFormant(layer, rng, n);
        else throw std::runtime_error(layer.where + ": unknown source " + src);
        for (size_t i = 0; i < buf.size(); ++i) buf[i] *= static_cast<float>(env.At(i * 1000.0 / kSampleRate, lengthMs));
    }
    // Echoes and the like need room to ring out.
    if (p.Has("echo")) buf.resize(buf.size() + MsToSamples(4 * p.List("echo", rng)[0]), 0.0f);
    ApplyEffects(buf, p, rng, layer.where);
    // The pitch shifter's delay line leaves a little silence before the words.
    if (src == "speak") TrimLeadingSilence(buf);
    return buf;
}
}  // namespace

void RenderLayer(const TLayer& layer, TPcg32& rng, TBuffer& mix, std::vector<double>& onsets) {
    const TParams& p = layer.params;
    // The mix length bounds every note: a note starting at t may last at most soundMs - t, and
    // onsets at or past the end are dropped.
    double soundMs = mix.size() * 1000.0 / kSampleRate;
    auto play = [&](double t, double gain) {
        if (t >= soundMs) return;
        TBuffer note = RenderInstance(layer, rng, soundMs - t);
        // gain= is drawn again for each note and multiplied with the level the shape gives it.
        MixInto(mix, note, MsToSamples(t), gain * DbToGain(p.Num("gain", 0, rng)));
    };
    if (p.Text("sync") == "1") {
        // Sounds together with the layer before: the same onsets, delayed by at=.
        double delay = p.Num("at", 0, rng);
        // sync=1 leaves onsets as they are, so a chain of synced layers all follow the last layer
        // without sync.
        for (double t : onsets) play(t + delay, 1.0);
        return;
    }
    // onsets is rebuilt for any synced layer that follows.
    onsets.clear();
    int copies = static_cast<int>(p.Num("copies", 1, rng));
    // shape= uses the envelope syntax to scale notes' gains across the span from at= to until=;
    // its default, a 0 ms attack and a 1 µs release, leaves every note at full level.
    TEnvelope shape = TEnvelope::Parse(p.Text("shape", "a0,r0.001"), layer.where);
    for (int c = 0; c < copies; ++c) {
        // at= and until= are drawn per copy, so random values spread the copies apart.
        double start = p.Num("at", 0, rng);
        double until = p.Num("until", soundMs, rng);
        for (double t = start; t < until;) {
            onsets.push_back(t);
            play(t, shape.At(t - start, until - start + 0.001));
            if (!p.Has("every")) break;
            // every= is drawn at each step and is at least 1 ms, so a random interval repeats
            // irregularly; without every= each copy plays once.
            t += std::max(1.0, p.Num("every", 100, rng));
        }
    }
}

}  // namespace synth
