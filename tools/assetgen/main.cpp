// assetgen CONTENT_DIR GAME_DIR EMBED_DIR: runs every registered generator in name order.
// assetgen --sheet FILE [GAME_DIR [FILTER]]: writes a contact sheet of the generated pictures.
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "art/contact_sheet.hpp"
#include "generator.hpp"

namespace {
std::map<std::string, TGeneratorFn>& Generators() {
    static std::map<std::string, TGeneratorFn> all;
    return all;
}
}  // namespace

TGeneratorRegistration::TGeneratorRegistration(const char* name, TGeneratorFn fn) { Generators()[name] = fn; }

int main(int argc, char** argv) {
    bool sheet = argc >= 3 && std::string(argv[1]) == "--sheet";
    if (!sheet && argc != 4) {
        std::fprintf(stderr,
                     "usage: assetgen CONTENT_DIR GAME_DIR EMBED_DIR\n"
                     "       assetgen --sheet FILE [GAME_DIR [FILTER]]\n");
        return 2;
    }
    try {
        if (sheet) {
            TAssetContext ctx{QUARXEL_ASSETGEN_CONTENT_DIR, argc > 3 ? argv[3] : QUARXEL_ASSETGEN_GAME_DIR, ""};
            WriteContactSheet(ctx, argv[2], argc > 4 ? argv[4] : "");
            return 0;
        }
        TAssetContext ctx{argv[1], argv[2], argv[3]};
        std::filesystem::create_directories(ctx.gameDir);
        std::filesystem::create_directories(ctx.embedDir);
        for (const auto& [name, fn] : Generators()) fn(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
