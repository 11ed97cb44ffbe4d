// Text files of the data set (tuning values, minigame files, cabinet settings, the manual) are
// written by hand in content/ and copied into game/ as they stand.
#include <array>
#include <filesystem>

#include "generator.hpp"

namespace fs = std::filesystem;

namespace {
bool IsTextAsset(const fs::path& p) {
    static const std::array<const char*, 3> kinds = {".dat", ".vid", ".htm"};
    for (const char* k : kinds)
        if (p.extension() == k) return true;
    return false;
}
}  // namespace

ASSET_GENERATOR(copy_text_files) {
    if (!fs::exists(ctx.contentDir)) return;
    for (const auto& entry : fs::recursive_directory_iterator(ctx.contentDir)) {
        if (!entry.is_regular_file() || !IsTextAsset(entry.path())) continue;
        fs::path target = ctx.gameDir / fs::relative(entry.path(), ctx.contentDir);
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}
