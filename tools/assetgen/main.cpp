// assetgen CONTENT_DIR GAME_DIR EMBED_DIR: runs every registered generator in name order.
// assetgen --sheet FILE [GAME_DIR [FILTER]]: writes a contact sheet of the generated pictures.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "art/contact_sheet.hpp"
#include "generator.hpp"

namespace {
namespace fs = std::filesystem;

std::map<std::string, TGeneratorFn>& Generators() {
    static std::map<std::string, TGeneratorFn> all;
    return all;
}

fs::path Beside(const fs::path& folder, const char* suffix) {
    fs::path plain = folder;
    if (!plain.has_filename()) plain = plain.parent_path();  // "game/" names the same folder as "game"
    return plain.string() + suffix;
}

// Puts a freshly generated folder in place of the old one, so nothing the content no longer makes
// (a removed sound, a renamed picture, a cache painted from old data) outlives a rebuild.
void Replace(const fs::path& target, const fs::path& fresh) {
    fs::path old = Beside(target, ".old");
    fs::remove_all(old);
    if (fs::exists(target)) fs::rename(target, old);
    fs::rename(fresh, target);
    fs::remove_all(old);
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
        // Everything is generated beside the old folders first: a failed run leaves the old data whole.
        TAssetContext ctx{argv[1], Beside(argv[2], ".new"), Beside(argv[3], ".new")};
        for (const fs::path& fresh : {ctx.gameDir, ctx.embedDir}) {
            fs::remove_all(fresh);
            fs::create_directories(fresh);
        }
        for (const auto& [name, fn] : Generators()) fn(ctx);
        Replace(argv[2], ctx.gameDir);
        Replace(argv[3], ctx.embedDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
