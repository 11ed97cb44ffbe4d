// A game.vid read into the whole minigame configuration, in a folder holding the pictures and
// sounds the fixture minigame names, so that inputs near a working minigame reach every level's keys.
#include <filesystem>
#include <stdexcept>

#include "core/profile.hpp"
#include "fuzz_support.hpp"
#include "minigame/config/minigame_config.hpp"
#include "platform/image_codec.hpp"
#include "tiny_minigame.hpp"

namespace {

constexpr const char* kFolder = "game/arcades/minigames/fuzz/";

// 16-bit mono PCM; the loader goes by a sound's signature, so one WAV serves every sound name.
std::vector<unsigned char> ShortWav() {
    const uint32_t rate = 22050, frames = 64, dataBytes = frames * 2;
    std::vector<unsigned char> wav;
    auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    auto tag = [&wav](const char* text) { wav.insert(wav.end(), text, text + 4); };
    tag("RIFF"), put(36 + dataBytes, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2), tag("data"), put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) put(i * 300, 2);
    return wav;
}

void LayOutFolder() {
    std::filesystem::create_directories(kFolder);
    std::filesystem::create_directories("game/arcades/common");
    for (const TTinyPicture& p : kTinyPictures) {
        TDecodedImage image{p.w, p.h, std::vector<unsigned>(size_t(p.w * p.h), 0xFF2080C0u)};
        std::vector<unsigned char> png;
        EncodePng(image, 1, png);
        WriteBytes(std::string(kFolder) + p.name + ".png", png.data(), png.size());
    }
    const std::vector<unsigned char> wav = ShortWav();
    for (const char* sound : {"laser.wav", "boom.ogg"}) WriteBytes(std::string(kFolder) + sound, wav.data(), wav.size());
    WriteBytes("game/arcades/common/boom.wav", wav.data(), wav.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(true);
    LayOutFolder();
    profile = std::make_shared<TProfile>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteBytes(std::string(kFolder) + "game.vid", data, size);
    auto config = std::make_shared<TMinigameConfig>();
    try {
        config->Init("fuzz", nullptr);
    } catch (const std::exception&) {
        // A rejected file ends on the fatal error screen in the game; here it ends the run.
    }
    config->Cleanup();
    return 0;
}
