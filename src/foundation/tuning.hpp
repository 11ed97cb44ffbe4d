#pragma once
// Tuning values: screen positions and spacings read from "game/core/dynamic.dat" at start-up, so
// layouts can change without a rebuild. Drawing code asks for a value by key each time it draws.
#include <cstdint>
#include <map>
#include <string>

extern std::map<std::string, std::string> dynamicValues;

// Reads "game/core/dynamic.dat" into dynamicValues; a missing file is the missing-file error.
void LoadDynamicValues();
// The value text of the key. A key the file lacks shows the fatal error screen with
// "No float for key '<key>'" and never returns.
std::string DynamicString(const std::string& key);
// The value as C's atof reads it; text that is not a number gives 0.
float DynamicFloat(const std::string& key);
// The value truncated toward zero, for whole pixels. Values beyond a million pixels either way stop
// there: the drawing code adds and multiplies a few of them, which must not overflow.
int32_t DynamicInt(const std::string& key);
