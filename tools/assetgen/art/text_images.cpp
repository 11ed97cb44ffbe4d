// Every .art file in content/ that names an @image is rendered into game/ as it stands, and the
// sprites of a file that names @sprites are written into that folder one picture each.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "art/output.hpp"

namespace fs = std::filesystem;

ASSET_GENERATOR(art_text_images) {
    if (!fs::exists(ctx.contentDir)) return;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(ctx.contentDir))
        if (e.is_regular_file() && e.path().extension() == ".art") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const TArtFile& art = ContentArt(ctx, fs::relative(f, ctx.contentDir).string());
        if (!art.imagePath.empty()) SaveImage(ctx, art.imagePath, RenderArtImage(art));
        if (!art.spriteFolder.empty())
            for (const auto& [name, frames] : art.sprites) SaveImage(ctx, art.spriteFolder + "/" + name + ".png", RenderArtSprite(art, name));
    }
}
