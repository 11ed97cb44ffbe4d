// The game.vid reader alone: lines into levels, sections and keys, then every key read back through
// the typed getters that do not load media.
#include <stdexcept>

#include "fuzz_support.hpp"
#include "minigame/config/vid_reader.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto vid = ParseVidFileLines(TVidLines(LinesOf(data, size)));
        for (int level = 0; level < kVidLevels; ++level) {
            vid->SetLevel(level);
            for (const auto& [context, instances] : vid->GetLevel(level)) {
                vid->SetContext(context);
                for (size_t i = 0; i < instances.size(); ++i) {
                    for (const auto& [key, values] : instances[i]) {
                        const int instance = int(i);
                        const int count = vid->GetFieldCount(instance, key);
                        for (int slot = 0; slot < count; ++slot) {
                            try {
                                vid->GetString(instance, key, slot);
                                vid->GetNum(instance, key, slot);
                                vid->GetBool(instance, key, slot);
                                vid->GetPosX(instance, key, slot);
                                vid->GetRangeY(instance, key, slot);
                                vid->GetDimX(instance, key, slot);
                                vid->GetColor(instance, key, slot);
                                vid->GetConst(instance, key, slot);
                            } catch (const std::exception&) {
                                // A value of another type is a data error; the next slot goes on.
                            }
                        }
                    }
                }
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
