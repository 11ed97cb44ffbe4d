// The player's profile files. The input's first byte chooses the file its rest replaces; the profile
// is read, written back and read again, as a start-up followed by a save and the next start-up.
#include <filesystem>
#include <stdexcept>

#include "core/loader.hpp"
#include "core/profile.hpp"
#include "fuzz_support.hpp"
#include "platform/image_codec.hpp"

namespace {

const char* const kFiles[] = {"options.dat", "state.dat", "treasures.dat", "score.dat", "vrs.dat"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(true);
    std::filesystem::create_directories(kProfileFolder);
    // A treasure a treasures line can name, so that reading one loads its picture.
    std::filesystem::create_directories("game/arcades/minigames/ruby");
    TDecodedImage image{4, 4, std::vector<unsigned>(16, 0xFFC02020u)};
    std::vector<unsigned char> png;
    EncodePng(image, 1, png);
    WriteBytes("game/arcades/minigames/ruby/treasure.png", png.data(), png.size());
    loader = std::make_shared<TLoader>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (const char* file : kFiles) std::filesystem::remove(std::string(kProfileFolder) + file);
    WriteBytes(std::string(kProfileFolder) + kFiles[data[0] % 5], data + 1, size - 1);
    try {
        profile = std::make_shared<TProfile>();
        profile->Init();
        profile->SaveOptions();
        profile->SaveState();
        profile->SaveTreasures();
        profile->SaveScores();
        profile->SaveVirusesDefeated();
        profile = std::make_shared<TProfile>();
        profile->Init();
    } catch (const std::exception&) {
    }
    return 0;
}
