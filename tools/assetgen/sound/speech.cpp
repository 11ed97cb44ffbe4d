/*
 * Each utterance runs espeak-ng as a child process that writes a 16-bit mono WAVE file into a
 * temporary file. The file is parsed, upsampled to the program's rate and trimmed to the spoken
 * part. A hash of each raw output, with its voice and text, goes into a mutex-guarded set, so
 * calls from several render threads can share it. SpokenFingerprints reads that set back in sorted
 * order. SpeechSynthVersion runs the same program, so a build without it stops early with the
 * install hint.
 */
#include "speech.hpp"

#include "seeded_random.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace synth {

namespace {
const char* kMissing = "espeak-ng is not installed: the spoken lines need the Debian package espeak-ng "
                       "(tools/setup.sh installs it)";

// Runs a program with its arguments (no shell), its output sent to outFile; returns the exit status.
int Run(const std::vector<std::string>& args, const std::string& outFile) {
    // argv points into the strings of args, so args must outlive the spawn; the trailing nullptr
    // ends the list as exec requires.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child's stderr is discarded, so a failure shows here only as its exit status.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // posix_spawnp searches PATH for argv[0]; a non-zero err means no process started, reported as
    // 127 so callers treat it as a missing program.
    int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return 127;
    int status = 0;
    // 126 covers both a failed wait and a child that ended by a signal rather than exiting.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return 126;
    return WEXITSTATUS(status);
}

std::filesystem::path TempFile(const char* suffix) {
    // The process id keeps names apart between processes; this shared counter keeps them apart
    // between threads of one process.
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("quarxel-assetgen-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix);
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top byte is widened to uint32_t first, because shifting an int by 24 overflows when that
// byte is 128 or more.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The 16-bit mono samples of a RIFF WAVE file, and its rate.
std::vector<float> ParseWav(const std::vector<unsigned char>& bytes, int& rate) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("espeak-ng wrote no WAVE file");
    size_t at = 12;
    int channels = 0, bits = 0;
    // Walks the chunks in order, so a "data" chunk met before "fmt " finds channels still 0 and is
    // rejected as an unexpected format.
    while (at + 8 <= bytes.size()) {
        uint32_t size = Le32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            channels = body[2] | (body[3] << 8);
            rate = static_cast<int>(Le32(body + 4));
            bits = body[14] | (body[15] << 8);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (channels != 1 || bits != 16) throw std::runtime_error("espeak-ng wrote an unexpected WAVE format");
            // Clamps to the bytes actually present: a data chunk claiming 10 bytes with only 6
            // left yields 3 samples.
            size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            std::vector<float> samples(n);
            for (size_t i = 0; i < n; ++i)
                samples[i] = static_cast<int16_t>(body[2 * i] | (body[2 * i + 1] << 8)) / 32768.0f;
            return samples;
        }
        // RIFF pads each odd-sized chunk with one byte, so a 7-byte chunk advances the cursor by 8
        // + 7 + 1 = 16.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("espeak-ng wrote a WAVE file without samples");
}

void TrimSilence(TBuffer& buf) {
    float peak = PeakOf(buf);
    // With peak 0 the floor is 0 and no sample is below it, so a silent buffer is left untrimmed.
    float floorLevel = peak * 0.01f;  // -40 dB under the peak
    size_t first = 0, last = buf.size();
    while (first < buf.size() && std::fabs(buf[first]) < floorLevel) ++first;
    while (last > first && std::fabs(buf[last - 1]) < floorLevel) --last;
    // Keeps 88 samples ahead of the first loud one and 20 ms after the last, so soft onsets and
    // tails are not clipped.
    first = first > 88 ? first - 88 : 0;
    last = std::min(buf.size(), last + static_cast<size_t>(MsToSamples(20)));
    buf = TBuffer(buf.begin() + first, buf.begin() + last);
}

std::mutex fingerprintLock;
std::set<std::string> fingerprints;

void RecordFingerprint(const std::vector<unsigned char>& raw, const std::string& text, const TSpeechVoice& v) {
    char hash[17];
    // Hashes the WAVE bytes before any processing, so any change in the synthesiser's output
    // changes the line.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a64(std::string(raw.begin(), raw.end()))));
    std::string line = std::string(hash) + " " + v.voice + "," + std::to_string(v.speed) + "," + std::to_string(v.pitch) +
                       "," + std::to_string(v.amplitude) + " " + text;
    std::lock_guard<std::mutex> guard(fingerprintLock);
    // A set drops repeats of the same line and keeps the lines sorted for the lock file.
    fingerprints.insert(line);
}
}  // namespace

std::vector<std::string> SpokenFingerprints() {
    std::lock_guard<std::mutex> guard(fingerprintLock);
    return {fingerprints.begin(), fingerprints.end()};
}

TBuffer Speak(const std::string& text, const TSpeechVoice& voice) {
    auto wav = TempFile(".wav");
    auto log = TempFile(".log");
    int status = Run({"espeak-ng", "-w", wav.string(), "-v", voice.voice, "-s", std::to_string(voice.speed), "-p",
                      std::to_string(voice.pitch), "-a", std::to_string(voice.amplitude), "--", text},
                     log.string());
    // The captured output is only needed as a sink, so it is deleted at once.
    std::filesystem::remove(log);
    if (status == 127) throw std::runtime_error(kMissing);
    auto bytes = ReadAll(wav);
    // The WAVE file is read and deleted before the status check, so a failed run leaves no
    // temporary file behind.
    std::filesystem::remove(wav);
    if (status != 0) throw std::runtime_error("espeak-ng failed (status " + std::to_string(status) + ") on \"" + text + "\"");
    int rate = 0;
    auto samples = ParseWav(bytes, rate);
    RecordFingerprint(bytes, text, voice);
    // Upsample2x doubles the rate, so the synthesiser must speak at exactly half of kSampleRate.
    if (rate * 2 != kSampleRate) throw std::runtime_error("espeak-ng spoke at an unexpected rate " + std::to_string(rate));
    TBuffer out = Upsample2x(samples);
    TrimSilence(out);
    if (out.empty()) throw std::runtime_error("espeak-ng spoke nothing for \"" + text + "\"");
    return out;
}

std::string SpeechSynthVersion() {
    auto out = TempFile(".txt");
    int status = Run({"espeak-ng", "--version"}, out.string());
    auto bytes = ReadAll(out);
    std::filesystem::remove(out);
    if (status == 127) throw std::runtime_error(kMissing);
    if (status != 0) throw std::runtime_error("espeak-ng --version failed");
    std::string line(bytes.begin(), bytes.end());
    line = line.substr(0, line.find('\n'));
    // Keeps only the first line, cut before its data-folder part, so the lock compares equal on
    // every machine.
    return line.substr(0, line.find("  Data at"));  // the data folder differs between machines
}

}  // namespace synth
