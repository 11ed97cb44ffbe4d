// assetgen CONTENT_DIR GAME_DIR EMBED_DIR: runs every registered generator in name order.
#include <cstdio>
#include <exception>
#include <map>

#include "generator.hpp"

namespace {
std::map<std::string, TGeneratorFn>& Generators() {
    static std::map<std::string, TGeneratorFn> all;
    return all;
}
}  // namespace

TGeneratorRegistration::TGeneratorRegistration(const char* name, TGeneratorFn fn) { Generators()[name] = fn; }

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen CONTENT_DIR GAME_DIR EMBED_DIR\n");
        return 2;
    }
    TAssetContext ctx{argv[1], argv[2], argv[3]};
    try {
        std::filesystem::create_directories(ctx.gameDir);
        std::filesystem::create_directories(ctx.embedDir);
        for (const auto& [name, fn] : Generators()) fn(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
