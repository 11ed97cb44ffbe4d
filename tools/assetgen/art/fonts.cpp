// The two TrueType faces, under the file names the game opens. They are the freely licensed DejaVu
// faces of the Debian package fonts-dejavu-core; the face name inside the file is never checked.
#include <filesystem>
#include <stdexcept>

#include "generator.hpp"

namespace fs = std::filesystem;

ASSET_GENERATOR(art_truetype_fonts) {
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
    struct TFace {
        const char* source;
        const char* target;
    };
    // The display face for titles, clock and HUD; the plain face for notices and help.
    const TFace faces[] = {{"DejaVuSans-Bold.ttf", "bauhs93.ttf"}, {"DejaVuSans.ttf", "tahoma.ttf"}};
    fs::create_directories(ctx.gameDir / "media/fonts");
    for (const auto& f : faces) {
        if (!fs::exists(dejavu / f.source))
            throw std::runtime_error("missing " + (dejavu / f.source).string() + " (install fonts-dejavu-core)");
        fs::copy_file(dejavu / f.source, ctx.gameDir / "media/fonts" / f.target, fs::copy_options::overwrite_existing);
    }
}
