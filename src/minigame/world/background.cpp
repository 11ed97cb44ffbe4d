#include "minigame/world/background.hpp"

#include <cmath>

#include "foundation/drawing.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

void TBackground::Cleanup() {
    Trace("cleanup background");
    config = nullptr;
    level = nullptr;
    image = nullptr;
}

void TBackground::Init(const std::shared_ptr<TBackgroundConfig>& configuration) {
    config = configuration;
    const auto& images = config->images;
    image = nullptr;
    if (images && !images->empty()) image = (*images)[size_t(RandInt(0, int(images->size()) - 1))];
    x = config->startX;
    y = config->startY;
    if (config->isActive == 1 && image) animationFrames = ImgFrameCount(image);
    lastAnimMS = GameMillisecs();
}

void TBackground::Update() {
    if (config->isActive != 1) return;
    x += config->scrollSpeedX * 1.0f;
    y += config->scrollSpeedY * 1.0f;
    if (hideTimer->isTriggered()) config->isVisible = 0;
    Animate();
}

void TBackground::Animate() {
    if (animationFrames < 2 || config->animSpeedMS <= 0) return;
    const int now = GameMillisecs();
    if (lastAnimMS + config->animSpeedMS < now) {
        frame = (frame + 1) % animationFrames;
        lastAnimMS = now;
    }
}

void TBackground::Flash() {
    if (config->isActive != 1) return;
    config->isVisible = 1;
    hideTimer->Start(0);
}

// A layer without a picture has nothing to draw; it still scrolls and flashes.
bool TBackground::Shows() const { return config->isVisible == 1 && config->isActive == 1 && image; }

// Whole cells on whole pixels leave no seam between them and never overlap.
bool TBackground::TilesEdgeToEdge() const {
    const TBackgroundConfig& c = *config;
    const float L = level->scale;
    float hx, hy;
    ImgGetHandle(image, hx, hy);
    const bool seamless = L >= 1 && L == std::floor(L) && hx == std::floor(hx) && hy == std::floor(hy);
    return Shows() && !c.noTile && !c.isGel && seamless;
}

bool TBackground::HidesWhatIsUnder() const {
    const TBackgroundConfig& c = *config;
    const bool full = c.alpha == 1 || (c.alpha == 0 && GfxGetAlpha() == 1);
    return TilesEdgeToEdge() && full && ImgFrameAlphaKind(image, frame) == TAlphaKind::opaque;
}

namespace {

// One channel of a pixel of alpha `a` blended onto an opaque one, as the renderer blends a tinted or
// scaled copy: the colour multiplied by its alpha, the rest by what is left, each rounded down.
unsigned BlendChannel(unsigned src, unsigned dst, unsigned a) {
    if (a < 255) src = src * a / 255;
    return src + (255 - a) * dst / 255;
}

}  // namespace

bool TBackground::TakeColourUnder(int r, int g, int b) {
    if (!TilesEdgeToEdge() || config->isOverlay) return false;
    colourUnder = (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
    return true;
}

void TBackground::FillColourUnder(int32_t colour) {
    const float alpha = GfxGetAlpha();
    GfxSetAlpha(1);
    GfxSetColor(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
    GfxFillRect(0, 0, kPlayWidth, kPlayHeight);
    GfxSetColor(255, 255, 255);
    GfxSetAlpha(alpha);
}

// Blending a clear pixel keeps what is under it and an opaque one gives itself, on every path; a
// translucent pixel is blended by one rounding in tinted or scaled copies but another in plain
// unscaled ones, so at full strength only opaque and clear pictures compose.
TImagePtr TBackground::ComposedOver(int32_t colour) {
    const unsigned strength = GfxDrawColor().a;
    for (int f = 0; f < ImgFrameCount(image); ++f)
        if (strength == 255 && ImgFrameAlphaKind(image, f) == TAlphaKind::partial) return nullptr;
    std::vector<unsigned> versions;
    for (const TImageFrame& f : image->frames) versions.push_back(f.version);
    const int64_t key = int64_t(strength) << 24 | colour;
    if (composed && composedFrom == image && composedKey == key && composedVersions == versions) return composed;
    std::vector<TPixmap> frames;
    for (const TImageFrame& f : image->frames) {
        const TPixelsView from = ImgFramePixels(f);
        TPixmap p{from.width, from.height, std::vector<unsigned>(size_t(from.width) * size_t(from.height))};
        for (size_t i = 0; i < p.argb.size(); ++i) {
            const unsigned px = from.argb[i], a = (px >> 24) * strength / 255;
            unsigned out = 0xFF000000u;
            for (int shift : {16, 8, 0}) out |= BlendChannel(px >> shift & 0xFF, unsigned(colour) >> shift & 0xFF, a) << shift;
            p.argb[i] = out;
        }
        frames.push_back(std::move(p));
    }
    composed = ImgFromPixmaps(std::move(frames), image->flags);
    if (composed) ImgSetHandle(composed, image->handleX, image->handleY);
    composedFrom = image;
    composedKey = key;
    composedVersions = std::move(versions);
    return composed;
}

void TBackground::Render(int32_t cameraX, int32_t cameraY) {
    Bench("bkg.render");
    const TBackgroundConfig& c = *config;
    const int32_t under = colourUnder;
    colourUnder = -1;
    if (!Shows()) {
        if (under >= 0) FillColourUnder(under);
        return;
    }
    GfxSetBlend(BLEND_ALPHA);
    if (c.alpha != 0) GfxSetAlpha(c.alpha);
    if (c.isGel) GfxSetBlend(BLEND_SHADE);
    GfxSetColor(255, 255, 255);
    TImagePtr drawn = image;
    if (under >= 0) {
        if (TImagePtr over = ComposedOver(under)) {
            drawn = over;
            GfxSetAlpha(1);
        } else {
            FillColourUnder(under);
        }
    }
    const float L = level->scale;
    GfxSetScale(L, L);
    const float g = L == 1.0f ? 1.0f : 2.0f;
    const int px = TruncateToInt(g * std::floor((x - float(cameraX)) / g));
    const int py = TruncateToInt(g * std::floor((y - float(cameraY)) / g));
    if (c.noTile) {
        GfxDrawImage(drawn, float(px), float(py), frame);
    } else if (c.isFixed) {
        TileImageScaled(drawn, std::floor(x), std::floor(y), frame);
    } else {
        TileImageScaled(drawn, float(px), float(py), frame);
    }
    GfxSetAlpha(1);
    GfxSetBlend(BLEND_ALPHA);
}
