// The tuning file read at start-up, then every key it gives read as text, number and whole pixels.
#include <filesystem>
#include <stdexcept>

#include "foundation/tuning.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(false);
    std::filesystem::create_directories("game/core");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteBytes("game/core/dynamic.dat", data, size);
    try {
        LoadDynamicValues();
        for (const auto& entry : dynamicValues) {
            DynamicString(entry.first);
            DynamicFloat(entry.first);
            DynamicInt(entry.first);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
