#pragma once
// Shared by the fuzz targets: a scratch working directory, the headless engine they need, and the
// fatal error path turned into an exception, so a rejected input ends one run and not the process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Enters a fresh folder under /tmp (once per process, removed at its exit) with the virtual clock, the headless display
// and the named constants, and makes fatal errors throw.
void StartFuzzEngine(bool withDisplay);
void WriteBytes(const std::string& path, const uint8_t* data, size_t size);
std::vector<unsigned char> BytesOf(const uint8_t* data, size_t size);
// The input as lines, split at LF with CRs dropped, as the game's line files read them.
std::vector<std::string> LinesOf(const uint8_t* data, size_t size);
