/*
 * Loads and caches a minigame's images and sounds from its folder, and checks the cabinet
 * pictures. Image and ImageSeries cache by name in mImage and mImages until ClearImageCaches runs.
 * StoreSound caches by name in sound and records a volume factor for each loaded sound in
 * soundVolume, which SoundVolume reads back. A missing or unloadable file ends in FatalError.
 * LoadMinigameImage decides how a picture splits into frames before it loads the picture as cells.
 */
#include "minigame/config/minigame_media.hpp"

#include <filesystem>
#include <system_error>

#include "foundation/crash_screen.hpp"
#include "foundation/line_files.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/file_system.hpp"

namespace {

constexpr int kLongestSeries = 16;

std::string PngPath(const std::string& dir, const std::string& name) { return dir + "/" + name + ".png"; }

// A FileSizeOf result of -1 is taken to mean the file is absent. It is tested first, so a missing
// file gets its own message before any load is tried.
TImagePtr LoadExistingImage(const std::string& path) {
    if (FileSizeOf(path) == -1) FatalError("Can't find image " + path);
    return LoadMinigameImage(path);
}

}  // namespace

TImagePtr TMinigameMedia::Image(const std::string& name) {
    auto cached = mImage.find(name);
    if (cached != mImage.end()) return cached->second;
    TImagePtr image = LoadExistingImage(PngPath(dir, name));
    mImage[name] = image;
    // The handle is centred once, at first load; cached returns skip this. ImageSeries centres no
    // handles.
    ImgCenterHandle(image);
    return image;
}

TImageListPtr TMinigameMedia::ImageSeries(const std::string& name) {
    auto cached = mImages.find(name);
    if (cached != mImages.end()) return cached->second;
    auto series = std::make_shared<TImageList>();
    // The named picture itself must exist, even when it starts a series.
    series->push_back(LoadExistingImage(PngPath(dir, name)));
    // Only a name ending in "-1" starts a series. "walk-1" then tries walk-2.png, walk-3.png and
    // so on, up to walk-16.png, stopping at the first missing one.
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "-1") == 0) {
        const std::string base = name.substr(0, name.size() - 2);
        for (int n = 2; n <= kLongestSeries; ++n) {
            const std::string path = PngPath(dir, base + "-" + std::to_string(n));
            if (FileSizeOf(path) == -1) break;
            series->push_back(LoadMinigameImage(path));
        }
    }
    mImages[name] = series;
    return series;
}

std::string TMinigameMedia::FindSoundFile(const std::string& name) {
    Bench("find sound " + name);
    const std::string common = kCommonMinigameDir;
    // For "zap", the tries run in this order: <dir>/zap, the common zap, <dir>/zap.wav,
    // <dir>/zap.ogg, then the common .wav and .ogg. The first file that exists wins.
    const std::string candidates[] = {dir + "/" + name,          common + name,          dir + "/" + name + ".wav",
                                      dir + "/" + name + ".ogg", common + name + ".wav", common + name + ".ogg"};
    for (const auto& path : candidates)
        if (FileExists(path)) {
            Bench("find sound " + name);
            return path;
        }
    FatalError("Can't find minigame sound '" + name + "'");
}

TSoundPtr TMinigameMedia::StoreSound(const std::string& name, int flags) {
    auto cached = sound.find(name);
    if (cached != sound.end()) return cached->second;
    const std::string path = FindSoundFile(name);
    Bench("load sound " + path);
    TSoundPtr loaded = SndLoad(path, flags);
    Bench("load sound " + path);
    if (!loaded) FatalError("Can't load minigame sound '" + name + "' from " + path + " (" + SndLoadFailure(path) + ")");
    sound[name] = loaded;
    // A sound whose name starts with a lower-case 'l' gets a factor of 0.15; every other sound
    // gets 1.
    const float factor = !name.empty() && name[0] == 'l' ? 0.15f : 1.0f;
    // Stored as text and parsed back in SoundVolume. A sound never stored here reports 1.
    soundVolume[loaded] = RtFloatToString(factor);
    return loaded;
}

float TMinigameMedia::SoundVolume(const TSoundPtr& loaded) const {
    auto found = soundVolume.find(loaded);
    return found == soundVolume.end() ? 1.0f : float(RtStringToFloat(found->second));
}

void TMinigameMedia::ClearImageCaches() {
    mImage.clear();
    mImages.clear();
    spawnMapDecks.clear();
}

TImagePtr LoadMinigameImage(const std::string& path) {
    Bench(path + " loadimage");
    TImagePtr whole = ImgLoad(path);
    if (!whole) FatalError("Can't load image " + path + " (" + ImgLoadFailure(path) + ")");
    const int w = ImgWidth(whole), h = ImgHeight(whole);
    if (w % 2 != 0 || h % 2 != 0) FatalError("Image " + path + " has an odd dimension!");
    int frameW = w, frameH = h, count = 1;
    // A width that is a whole multiple of the height is read as a strip of square frames: 96x32
    // gives three 32x32 frames. Otherwise the picture is one frame.
    if (w % h == 0) {
        frameW = h;
        count = w / h;
    }
    // A path containing "bkg" whose sides divide by the background frame size overrides the strip
    // rule. The frame count then comes from the width alone.
    if (path.find("bkg") != std::string::npos && w % kBackgroundFrameW == 0 && h % kBackgroundFrameH == 0) {
        frameW = kBackgroundFrameW;
        frameH = kBackgroundFrameH;
        count = w / kBackgroundFrameW;
    }
    TImagePtr image = ImgLoadCells(path, frameW, frameH, 0, count);
    if (!image) FatalError("Can't loadanimimage " + path);
    Bench(path + " loadimage");
    for (int frame = 0; frame < ImgFrameCount(image); ++frame) GfxDrawImage(image, 0, 0, frame);
    return image;
}

bool LinkLoops(const std::string& path) {
    std::error_code ec;
    // A non-link gives false. For a link, status follows it and reports
    // too_many_symbolic_link_levels only when the chain loops.
    if (!std::filesystem::is_symlink(path, ec)) return false;
    (void)std::filesystem::status(path, ec);
    return ec == std::errc::too_many_symbolic_link_levels;
}

void CheckPictureIfPresent(const std::string& path, const std::string& role) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling or looping link still counts as present,
    // is tried, and fails with its reason.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (!present || ImgLoad(path)) return;
    FatalError("Can't load image " + path + " (" + (LinkLoops(path) ? "the link loops" : ImgLoadFailure(path)) +
               "), the cabinet's " + role + " picture");
}

TImagePtr CreateRectImage(int width, int height, uint32_t argb) {
    const std::string name = "create_rect_image: " + std::to_string(width) + "," + std::to_string(height);
    Bench(name);
    TImagePtr image = ImgCreate(width, height, 1);
    // When the lock fails, the image is returned unfilled.
    if (auto pixels = ImgLock(image, 0)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ImgWritePixel(pixels, x, y, argb);
        ImgUnlock(image, 0);
    }
    Bench(name);
    return image;
}
