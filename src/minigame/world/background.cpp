#include "minigame/world/background.hpp"

#include <cmath>

#include "foundation/drawing.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/level.hpp"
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

bool TBackground::HidesWhatIsUnder() const {
    const TBackgroundConfig& c = *config;
    const float L = level->scale;
    float hx, hy;
    ImgGetHandle(image, hx, hy);
    // Whole cells on whole pixels leave no seam between them.
    const bool seamless = L >= 1 && L == std::floor(L) && hx == std::floor(hx) && hy == std::floor(hy);
    const bool full = c.alpha == 1 || (c.alpha == 0 && GfxGetAlpha() == 1);
    return Shows() && !c.noTile && !c.isGel && seamless && full &&
           ImgFrameAlphaKind(image, frame) == TAlphaKind::opaque;
}

void TBackground::Render(int32_t cameraX, int32_t cameraY) {
    Bench("bkg.render");
    const TBackgroundConfig& c = *config;
    if (!Shows()) return;
    GfxSetBlend(BLEND_ALPHA);
    if (c.alpha != 0) GfxSetAlpha(c.alpha);
    if (c.isGel) GfxSetBlend(BLEND_SHADE);
    GfxSetColor(255, 255, 255);
    const float L = level->scale;
    GfxSetScale(L, L);
    const float g = L == 1.0f ? 1.0f : 2.0f;
    const int px = TruncateToInt(g * std::floor((x - float(cameraX)) / g));
    const int py = TruncateToInt(g * std::floor((y - float(cameraY)) / g));
    if (c.noTile) {
        GfxDrawImage(image, float(px), float(py), frame);
    } else if (c.isFixed) {
        TileImageScaled(image, std::floor(x), std::floor(y), frame);
    } else {
        TileImageScaled(image, float(px), float(py), frame);
    }
    GfxSetAlpha(1);
    GfxSetBlend(BLEND_ALPHA);
}
