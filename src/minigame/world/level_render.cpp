/*
 * Draws the level in a fixed layer order. Render paints the non-overlay backgrounds, then the
 * background-layer bullets and classes, the maze and the canvas, then the normal-layer bullets,
 * classes and player. After that come the depth-sorted sprites, the explosions, the overlay
 * classes, player and bullets, the floating scores and finally the overlay backgrounds.
 * RenderBackgrounds draws a scene's backdrop instead: the colour, the scenery layers, the scenery
 * classes and the maze. The camera is truncated to whole pixels once per call and shared by all
 * the layers.
 */
#include "minigame/world/level.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/color.hpp"
#include "foundation/number_text.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

// Whether the colour's fill is opaque, unscaled and covers the whole viewport: then a layer tiled over
// all of it can draw the colour itself.
bool FillCoversTheViewport() {
    // The origin must sit on a whole pixel, at or before the viewport's top-left, with the play
    // area reaching past its bottom-right.
    float sx, sy, ox, oy;
    int vx, vy, vw, vh;
    GfxGetScale(sx, sy);
    GfxGetOrigin(ox, oy);
    GfxGetViewport(vx, vy, vw, vh);
    const int blend = GfxGetBlend();
    return GfxGetAlpha() == 1 && (blend == BLEND_ALPHA || blend == BLEND_SOLID) && sx == 1 && sy == 1 &&
           GfxGetRotation() == 0 && ox == std::floor(ox) && oy == std::floor(oy) && ox <= float(vx) &&
           oy <= float(vy) && ox + kPlayWidth >= float(vx + vw) && oy + kPlayHeight >= float(vy + vh);
}

}  // namespace

// The backgrounds are drawn right after the colour, the first in their order first: when that one
// covers the viewport with opaque pixels, the colour would never be seen.
void TLevel::DrawBackgroundColor() {
    const TLevelConfig& c = *config;
    // A colour whose components sum below 1, such as 0, 0, 0, draws nothing.
    if (int64_t(c.backgroundColorR) + c.backgroundColorG + c.backgroundColorB < 1) return;  // any int a file gives
    std::shared_ptr<TBackground> first;
    lBackgrounds.ForEach([&](const std::shared_ptr<TBackground>& b) {
        // The first layer in list order that shows decides whether the colour is needed.
        if (!first && b->Shows()) first = b;
    });
    if (first && !first->config->isOverlay && first->HidesWhatIsUnder()) return;
    // Otherwise the first layer may draw the colour itself as part of its own fill; when it does,
    // no separate rectangle is drawn.
    if (first && FillCoversTheViewport() &&
        first->TakeColourUnder(c.backgroundColorR, c.backgroundColorG, c.backgroundColorB))
        return;
    GfxSetColor(c.backgroundColorR, c.backgroundColorG, c.backgroundColorB);
    GfxFillRect(0, 0, kPlayWidth, kPlayHeight);
    GfxSetColor(255, 255, 255);
}

void TLevel::RenderMaze() {
    // The maze is drawn only when the level both flags it and has one.
    if (config->mazeExists == 1 && config->maze) config->maze->Render(cameraX, cameraY);
}

void TLevel::RenderCanvas() {
    if (canvasDrawn != 1) return;
    // The canvas is painted at art scale 3 on every display type.
    GfxSetScale(3.0f, 3.0f);
    GfxDrawImage(canvas, 0, 0, 0);
    GfxSetScale(1, 1);
}

int TLevel::ByPosY(const TSprite1& a, const TSprite1& b) {
    // Example: y = 10.6 with an image 9 high gives 10.6 + 4 = 14.6, truncated to 14.
    const auto key = [](const TSprite1& s) { return TruncateToInt(s.y + float(ImgHeight(s.image) / 2)); };
    return key(a) > key(b) ? 1 : 0;
}

void TLevel::RenderBulletsOnLayer(int32_t layer) {
    lBullets.ForEach([&](const std::shared_ptr<TBullet>& b) {
        if (b->config->renderLayer == layer) b->Render();
    });
}

void TLevel::RenderClassesOnLayer(int32_t layer) {
    lActorClasses.ForEach([&](const std::shared_ptr<tActorClass>& ac) {
        if (ac->config->renderLayer == layer) ac->Render();
    });
}

void TLevel::RenderPlayerOnLayer(int32_t layer) {
    if (const auto p = player; p && p->config->renderLayer == layer) p->Render();
}

void TLevel::RenderDepthPass() {
    if (depthOrderSprites.empty()) return;
    auto sprites = depthOrderSprites;
    // The order ascends by image bottom, so sprites lower on the screen are drawn later and on
    // top; a stable sort keeps ties in registration order.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const std::shared_ptr<TSprite1>& a, const std::shared_ptr<TSprite1>& b) {
                         return ByPosY(*b, *a) == 1;
                     });
    const auto p = player;
    for (const auto& s : sprites) {
        if (p && s == p->sprite) {
            // The player draws its sprite itself (with its extra pictures) in this pass only.
            TSpriteConfig& c = *s->config;
            // The flag is cleared only for the player's own call and is then set to 1 whatever it
            // was before.
            c.depthOrder = 0;
            p->Render();
            c.depthOrder = 1;
        } else {
            s->RenderByDepth();
        }
    }
}

void TLevel::Render() {
    // The camera is truncated once, so every layer shares the same whole-pixel offset.
    const int32_t cx = TruncateToInt(cameraX), cy = TruncateToInt(cameraY);
    lBackgrounds.ForEach([&](const std::shared_ptr<TBackground>& b) {
        if (!b->config->isOverlay) b->Render(cx, cy);
    });
    RenderBulletsOnLayer(RENDER_LAYER_BACKGROUND);
    RenderClassesOnLayer(RENDER_LAYER_BACKGROUND);
    RenderMaze();
    RenderCanvas();
    RenderBulletsOnLayer(RENDER_LAYER_NORMAL);
    RenderClassesOnLayer(RENDER_LAYER_NORMAL);
    RenderPlayerOnLayer(RENDER_LAYER_NORMAL);
    RenderDepthPass();
    lExplosions.ForEach([](const std::shared_ptr<TExplosion1>& e) { e->Render(); });
    RenderClassesOnLayer(RENDER_LAYER_OVERLAY);
    RenderPlayerOnLayer(RENDER_LAYER_OVERLAY);
    RenderBulletsOnLayer(RENDER_LAYER_OVERLAY);
    RenderFloatScores();
    lBackgrounds.ForEach([&](const std::shared_ptr<TBackground>& b) {
        if (b->config->isOverlay) b->Render(cx, cy);
    });
    SetColorWhite();
    GfxSetScale(1, 1);
}

void TLevel::RenderBackgrounds() {
    DrawBackgroundColor();
    const int32_t cx = TruncateToInt(cameraX), cy = TruncateToInt(cameraY);
    lBackgrounds.ForEach([&](const std::shared_ptr<TBackground>& b) {
        const TBackgroundConfig& c = *b->config;
        // A scene shows every non-overlay layer, plus any overlay layer marked as scenery or gel.
        if (!c.isOverlay || c.isScenery || c.isGel) b->Render(cx, cy);
    });
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) {
        if (ac->config->isScenery) ac->Render();
    });
    if (!config->hideMazeInScene) RenderMaze();
    GfxSetScale(1, 1);
}
