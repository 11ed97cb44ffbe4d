/*
 * Masters a float mix into an Ogg Vorbis file. WriteMastered gains the samples to a target level,
 * soft-limits them under a peak ceiling, encodes, decodes to check the peak, and writes the bytes.
 * MeasureLevels gives the peak, the overall RMS and the loudest-window RMS in dB, and is used both
 * before and after encoding. CloseLoop and FadeOut work on interleaved samples to prepare a loop
 * or an ending.
 */
#include "mastering.hpp"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "dsp.hpp"
#include "vorbis_codec.hpp"

namespace synth {

namespace {
double ToDb(double v) { return 20.0 * std::log10(std::max(v, 1e-10)); }

// Above the knee the signal bends smoothly towards the ceiling and never passes it.
void SoftLimit(std::vector<float>& samples, double ceiling) {
    // The knee sits at 80% of the ceiling and tanh maps any excess into the remaining 20%: with
    // ceiling 1, an input of 2 becomes 0.8+0.2*tanh(6), just under 1.
    double knee = ceiling * 0.8, room = ceiling - knee;
    for (float& s : samples) {
        double a = std::fabs(s);
        if (a <= knee) continue;
        double limited = knee + room * std::tanh((a - knee) / room);
        s = static_cast<float>(s < 0 ? -limited : limited);
    }
}

std::vector<int16_t> Quantise(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::floor(samples[i] * 32767.0 + 0.5), -32768.0, 32767.0));
    return out;
}

double LevelOf(const TLevels& l, ELevel level) { return level == ELevel::Rms ? l.rmsDb : l.rmsPeakDb; }
}  // namespace

TLevels MeasureLevels(const std::vector<float>& samples, int channels) {
    TLevels l;
    if (samples.empty() || channels < 1) return l;
    double peak = 0, sum = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s))), sum += static_cast<double>(s) * s;
    l.peakDb = ToDb(peak);
    l.rmsDb = ToDb(std::sqrt(sum / samples.size()));
    // The loudest 50-ms window, stepped by 5 ms.
    size_t window = static_cast<size_t>(MsToSamples(50)) * channels, hop = static_cast<size_t>(MsToSamples(5)) * channels;
    window = std::min(window, samples.size());
    // Prefix sums of squares give each window's energy with one subtraction.
    std::vector<double> prefix(samples.size() + 1, 0.0);
    for (size_t i = 0; i < samples.size(); ++i) prefix[i + 1] = prefix[i] + static_cast<double>(samples[i]) * samples[i];
    double best = 0;
    for (size_t at = 0; at + window <= samples.size(); at += hop) best = std::max(best, prefix[at + window] - prefix[at]);
    l.rmsPeakDb = ToDb(std::sqrt(best / window));
    return l;
}

void CloseLoop(std::vector<float>& samples, int channels, size_t loopFrames) {
    size_t frames = samples.size() / channels;
    // Frames past loopFrames form the tail; up to loopFrames of them are crossfaded onto the
    // loop's start with sine and cosine gains, so at i=0 the start takes the tail fully and by the
    // crossfade's end it is itself again.
    size_t extra = frames > loopFrames ? frames - loopFrames : 0;
    extra = std::min(extra, loopFrames);
    for (size_t i = 0; i < extra; ++i) {
        double theta = (static_cast<double>(i) / extra) * kPi / 2;
        for (int c = 0; c < channels; ++c) {
            float& head = samples[i * channels + c];
            float tail = samples[(loopFrames + i) * channels + c];
            head = static_cast<float>(head * std::sin(theta) + tail * std::cos(theta));
        }
    }
    samples.resize(loopFrames * channels);
}

void FadeOut(std::vector<float>& samples, int channels, double ms) {
    size_t frames = samples.size() / channels;
    // A linear fade over the last ms, reaching 0 on the final frame.
    size_t n = std::min(frames, static_cast<size_t>(MsToSamples(ms)));
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / n;
}

TLevels WriteMastered(const std::filesystem::path& file, const std::string& streamName, std::vector<float> samples,
                      int channels, const TMasterTarget& target) {
    if (MeasureLevels(samples, channels).peakDb < -90) throw std::runtime_error(streamName + ": the sound is silent");
    // The stream serial is the CRC-32 of the stream name, so a given name always gets the same
    // serial.
    const uint32_t serial = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(streamName.data()),
                                                        static_cast<uInt>(streamName.size())));
    // Gain to the target, then limit; limiting lowers the level a little, so gain once more.
    double ceiling = DbToGain(target.peakDb);
    // Three passes of gain and limiting, each measuring afresh, bring the level back towards the
    // target after limiting lowers it.
    for (int pass = 0; pass < 3; ++pass) {
        double gain = DbToGain(target.targetDb - LevelOf(MeasureLevels(samples, channels), target.level));
        for (float& s : samples) s = static_cast<float>(s * gain);
        SoftLimit(samples, ceiling);
    }
    // Vorbis overshoots the source's peaks a little; where it would pass -1 dBFS, go quieter.
    std::vector<unsigned char> bytes;
    TLevels decoded;
    // Up to six encodes: while the decoded peak is above -1.05 dB, the source is trimmed by the
    // amount that would put it at -1.1 dB and encoded again; the levels returned are from the last
    // decode.
    for (int attempt = 0; attempt < 6; ++attempt) {
        bytes = EncodeVorbis(Quantise(samples), channels, kSampleRate, target.quality, serial, streamName);
        int ch = 0, rate = 0;
        std::vector<float> pcm = DecodeVorbis(bytes, ch, rate);
        decoded = MeasureLevels(pcm, ch);
        if (decoded.peakDb <= -1.05) break;
        double trim = DbToGain(-1.1 - decoded.peakDb);
        for (float& s : samples) s = static_cast<float>(s * trim);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return decoded;
}

}  // namespace synth
