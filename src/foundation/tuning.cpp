/*
 * Loads the tuning file into a shared key-to-text map once; each lookup then reads the text as a
 * string, a float or a clamped whole number.
 */
#include "foundation/tuning.hpp"

#include <algorithm>

#include "foundation/crash_screen.hpp"
#include "foundation/key_value_files.hpp"
#include "foundation/number_text.hpp"

std::map<std::string, std::string> dynamicValues;

void LoadDynamicValues() { dynamicValues = ReadKeyValueFile("game/core/dynamic.dat"); }

std::string DynamicString(const std::string& key) {
    auto it = dynamicValues.find(key);
    if (it == dynamicValues.end()) FatalError("No float for key '" + key + "'");
    return it->second;
}

float DynamicFloat(const std::string& key) { return float(RtStringToFloat(DynamicString(key))); }

int32_t DynamicInt(const std::string& key) {
    constexpr int32_t kFarthest = 1000000;
    // Truncation comes before the clamp: 1234567.8 gives 1000000, and -2.9 gives -2.
    return std::clamp(TruncateToInt(DynamicFloat(key)), -kFarthest, kFarthest);
}
