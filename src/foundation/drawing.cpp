#include "foundation/drawing.hpp"

#include <cmath>

#include "foundation/color.hpp"
#include "foundation/composed_image.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/tile_sheet.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {
int fpsFrameCounter = 0;
int fpsNextMS = 0;
int fpsValue = 0;

// Where the first copy of a grid with cells of `cell` pixels starts so that the copies cover the
// viewport from `viewStart` on and one copy lies at `anchor`.
float GridStart(float anchor, float viewStart, float cell) {
    float base = viewStart - cell + 1;
    // The offset into [0, cell): an anchor whole cells before the view gives the view's first cell.
    float r = std::fmod(std::floor(anchor) - base, cell);
    if (r < 0) r += cell;
    return base + (r < cell ? r : 0);
}
}  // namespace

void ResetDrawState() {
    GfxSetAlpha(1);
    GfxSetColor(255, 255, 255);
    GfxSetClsColor(0, 0, 0);
    GfxSetScale(1, 1);
    GfxSetRotation(0);
}

void ResetDrawStateFull() {
    GfxSetBlend(BLEND_ALPHA);
    ResetDrawState();
    ResetViewport();
}

void ResetViewport() {
    GfxSetOrigin(0, 0);
    GfxSetViewport(0, 0, 800, 600);
}

int CountFPS() {
    ++fpsFrameCounter;
    int now = GameMillisecs();
    if (now >= fpsNextMS) {
        fpsNextMS = now + 1000;
        fpsValue = fpsFrameCounter;
        fpsFrameCounter = 0;
    }
    return fpsValue;
}

void DrawTextCentered(const std::string& text, float x, float y) {
    float sx, sy;
    GfxGetScale(sx, sy);
    GfxDrawText(text, std::floor(x - float(TextWidth(text)) * sx / 2), std::floor(y - float(TextHeight(text)) * sy / 2));
}

void DrawTextCenteredAt(const std::string& text, float x, float y) { DrawTextCentered(text, x, y); }

void DrawImageCentered(const TImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    float sx, sy, hx, hy;
    GfxGetScale(sx, sy);
    ImgGetHandle(image, hx, hy);
    ImgSetHandle(image, 0, 0);
    GfxDrawImage(image, std::floor(x - float(ImgWidth(image)) * sx / 2),
                 std::floor(y - float(ImgHeight(image)) * sy / 2), frame);
    ImgSetHandle(image, std::trunc(hx), std::trunc(hy));
}

void DrawRectCentered(float x, float y, float w, float h) {
    GfxFillRect(std::floor(x - w / 2), std::floor(y - h / 2), w, h);
}

void DrawOvalCentered(float x, float y, float w, float h) {
    GfxDrawOval(std::floor(x - w / 2), std::floor(y - h / 2), w, h);
}

void DrawRectOutline(float x, float y, float w, float h) {
    float x2 = std::trunc(x + w), y2 = std::trunc(y + h);
    GfxDrawLine(x, y, x2, y);
    GfxDrawLine(x, y, x, y2);
    GfxDrawLine(x2, y2, x2, y);
    GfxDrawLine(x2, y2, x, y2);
}

void DrawMirroredQuad(const TImagePtr& image, float x, float y, int centred) {
    if (!image) return;
    int w = ImgWidth(image), h = ImgHeight(image);
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    if (centred) {
        cx -= w / 2;
        cy -= h / 2;
    }
    // With the handle in the middle the four copies tile a picture twice the size: drawn as one
    // composed picture, and only where it is not clear.
    float sx, sy, hx, hy;
    GfxGetScale(sx, sy);
    ImgGetHandle(image, hx, hy);
    if (sx == 1 && sy == 1 && GfxGetRotation() == 0 && hx * 2 == float(w) && hy * 2 == float(h)) {
        if (TImagePtr whole = MirroredImage(image, true)) {
            DrawVisibleParts(whole, float(cx) - hx, float(cy) - hy);
            return;
        }
    }
    GfxDrawImage(image, float(cx), float(cy), 0);
    GfxSetScale(-1, 1);
    GfxDrawImage(image, float(cx + w), float(cy), 0);
    GfxSetScale(1, -1);
    GfxDrawImage(image, float(cx), float(cy + h), 0);
    GfxSetScale(-1, -1);
    GfxDrawImage(image, float(cx + w), float(cy + h), 0);
    GfxSetScale(1, 1);
}

namespace {

// What tiling reads of the drawing state: scale, origin, the image's handle and the viewport.
struct TTilingState {
    float sx, sy, ox, oy, hx, hy;
    int vx, vy, vw, vh;
};

TTilingState ReadTilingState(const TImagePtr& image) {
    TTilingState t{};
    GfxGetScale(t.sx, t.sy);
    GfxGetOrigin(t.ox, t.oy);
    GfxGetViewport(t.vx, t.vy, t.vw, t.vh);
    ImgGetHandle(image, t.hx, t.hy);
    return t;
}

struct TPoint2 {
    float x, y;
};

// The grid of cells from `start` on while they start before `end`, each drawn `offset` further,
// as one cached sheet: the same pixels as cell by cell when every cell lands on whole pixels,
// unscaled and unrotated. False when it does not apply.
bool DrawTileSheet(const TImagePtr& image, int frame, TPoint2 start, TPoint2 offset, TPoint2 end) {
    float sx, sy, hx, hy;
    GfxGetScale(sx, sy);
    ImgGetHandle(image, hx, hy);
    // Only at scale 1: the renderer clips an enlarged copy at the viewport's edge by resampling it,
    // which an enlarged sheet would not repeat.
    const int scale = 1;
    if (sx != 1 || sy != 1 || GfxGetRotation() != 0) return false;
    const float left = start.x + offset.x - hx * sx, top = start.y + offset.y - hy * sy;
    if (left != std::floor(left) || top != std::floor(top)) return false;
    const float cw = sx * float(image->width), ch = sy * float(image->height);
    const int columns = int(std::ceil((end.x - start.x) / cw)), rows = int(std::ceil((end.y - start.y) / ch));
    TImagePtr sheet = TileSheet(image, frame, scale, columns, rows);
    if (!sheet) return false;
    GfxSetScale(1, 1);
    GfxDrawImageRegion(sheet, 0, 0, 0, sheet->width, sheet->height, left, top, 0, 0);
    GfxSetScale(sx, sy);
    return true;
}

}  // namespace

// A cell of no size or a non-finite position would never cover the viewport: nothing is drawn.
void TileImageScaled(const TImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    auto [sx, sy, ox, oy, hx, hy, vx, vy, vw, vh] = ReadTilingState(image);
    float cw = std::fabs(sx) * float(ImgWidth(image)), ch = std::fabs(sy) * float(ImgHeight(image));
    if (!(cw > 0 && ch > 0)) return;
    float ax = x + std::trunc(std::fmod(ox, cw)) - hx, ay = y + std::trunc(std::fmod(oy, ch)) - hy;
    if (!std::isfinite(ax) || !std::isfinite(ay)) return;
    float fx = ax - std::floor(ax), fy = ay - std::floor(ay);
    float startX = GridStart(ax, float(vx), cw), startY = GridStart(ay, float(vy), ch);
    GfxSetOrigin(0, 0);
    if (!DrawTileSheet(image, frame, TPoint2{startX, startY}, TPoint2{fx, fy}, TPoint2{float(vx + vw) + cw, float(vy + vh) + ch})) {
        for (float ry = startY; ry < float(vy + vh) + ch; ry += ch) {
            for (float rx = startX; rx < float(vx + vw) + cw; rx += cw) GfxDrawImage(image, rx + fx, ry + fy, frame);
        }
    }
    GfxSetOrigin(std::trunc(ox), std::trunc(oy));
}

// The row steps by the cell's width whatever the sign of the scale (a mirrored row stays a row).
void TileImageRow(const TImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    [[maybe_unused]] auto [sx, sy, ox, oy, hx, hy, vx, vy, vw, vh] = ReadTilingState(image);
    float cw = std::fabs(sx * float(ImgWidth(image)));
    if (!(cw > 0)) return;
    float ax = x + std::trunc(std::fmod(ox, cw)) - hx, ay = y + std::trunc(oy) - hy;
    if (!std::isfinite(ax) || !std::isfinite(ay)) return;
    float fx = ax - std::floor(ax);
    float startX = GridStart(ax, float(vx), cw);
    GfxSetOrigin(0, std::trunc(oy));
    for (float rx = startX; rx < float(vx + vw) + cw; rx += cw) GfxDrawImage(image, rx + fx, ay, frame);
    GfxSetOrigin(std::trunc(ox), std::trunc(oy));
}
