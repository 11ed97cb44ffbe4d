#pragma once
// Shared by the suites: a temporary working directory and an open headless display.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Makes a fresh temporary folder the working directory for the life of the object; in memory, it
// lies on a memory-backed file system where there is one, so that synced writes wait for no disk.
class TScopedWorkDir {
public:
    explicit TScopedWorkDir(bool inMemory = false);
    ~TScopedWorkDir();
    const std::string& Path() const { return path; }

private:
    std::string path;
    std::string previous;
};

// Opens the 800x600 window on the headless driver (once) with the virtual clock on.
void OpenTestDisplay();
// The game's start-up in its silent form (tables, globals, profile defaults, tuning values, shared
// media, the front-end object) on the build's data set, run with the build folder as the working
// directory (the loader keeps its log under its data/logs); the directory is restored.
void LoadSharedMediaOfBuild();
// Path of a file under the source tree or the build tree.
std::string SourcePath(const std::string& relative);
std::string BuildPath(const std::string& relative);
// The render target's pixel at (x, y) as 0xAARRGGBB (0 without a display).
unsigned ReadBackPixel(int x, int y);

// Sound files made in memory: 16-bit PCM WAV of interleaved samples, and Ogg Vorbis of `frames`
// frames of a sine at `hz` (amplitude 0..1).
std::vector<unsigned char> MakeWav(int rate, int channels, const std::vector<int16_t>& samples);
std::vector<unsigned char> MakeOgg(int rate, int channels, int frames, float hz, float amplitude);
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// Runs the body as the game body runs, inside the catch-all guard, and returns the message of the
// fatal error screen it ends on (read back from the support page); fails the test when it does not.
// Needs a scratch working directory (TScopedWorkDir): the page is written under data/logs/.
std::string FatalMessageOf(const std::function<void()>& body);
// The same, for a body that should run through: the message, or nothing when it ended normally.
std::optional<std::string> FatalMessageIfAny(const std::function<void()>& body);
// Everything read from the descriptor (a pipe's reading end) until its end; the descriptor is closed.
std::string ReadToEndAndClose(int fd);
// A picture of the size in one opaque colour, saved as PNG.
void WriteSolidPng(const std::string& path, int width, int height, unsigned argb = 0xFF20C040u);
// A program of the build tree run with the arguments: its exit code (-1 when it did not exit) and
// what it wrote on both output streams.
struct TToolRun {
    int code = -1;
    std::string output;
};
TToolRun RunBuiltTool(const std::string& program, const std::string& arguments);
