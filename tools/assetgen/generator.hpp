#pragma once
// The asset generator renders content/ (the data in source form) into the game/ folder the program
// reads, and the embedded files into their own folder. Each kind of asset is one generator that
// registers itself; they run in name order, so the output is the same on every run.
#include <filesystem>
#include <string>

struct TAssetContext {
    std::filesystem::path contentDir;  // the source tree's content/
    std::filesystem::path gameDir;     // <build>/game
    std::filesystem::path embedDir;    // <build>/embedded (compiled into the program)
};

using TGeneratorFn = void (*)(const TAssetContext&);

struct TGeneratorRegistration {
    TGeneratorRegistration(const char* name, TGeneratorFn fn);
};

// Registers a generator from a source file: ASSET_GENERATOR(name) { ...body using ctx... }
#define ASSET_GENERATOR(name)                                                     \
    static void AssetGenerator_##name(const TAssetContext& ctx);                   \
    static const TGeneratorRegistration assetGeneratorRegistration_##name(#name, \
                                                                          AssetGenerator_##name); \
    static void AssetGenerator_##name([[maybe_unused]] const TAssetContext& ctx)
