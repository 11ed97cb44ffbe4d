// A minigame folder's cabinet.dat read into its colours and control panel.
#include <filesystem>
#include <stdexcept>

#include "fuzz_support.hpp"
#include "minigame/monitor/cabinet_config.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(false);
    std::filesystem::create_directories("game/arcades/minigames/fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteBytes("game/arcades/minigames/fuzz/cabinet.dat", data, size);
    try {
        LoadCabinetConfig("fuzz");
    } catch (const std::exception&) {
    }
    return 0;
}
