#include "minigame/monitor/monitor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/composed_image.hpp"
#include "foundation/drawing.hpp"
#include "foundation/fill_layer.hpp"
#include "foundation/frame.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/file_system.hpp"
#include "platform/font.hpp"
#include "platform/graphics_state.hpp"
#include "platform/screen_grab.hpp"
#include "platform/text.hpp"

namespace {

constexpr int kRed = 216;  // the monitor's red texts and flare

// Blue strictly above both red and green.
bool IsBlueDominant(const TColor& c) { return c.b > c.r && c.b > c.g; }

// A plate no channel of which is bright: black letters pressed into it would not show.
bool IsDarkPlate(const TColor& c) { return std::max({c.r, c.g, c.b}) < 180; }

// A cabinet's bezel picture: the left half of the symmetric monitor, drawn mirrored for the right.
constexpr int kBezelWidth = 400, kBezelHeight = 600;

std::string MinigameFolder(const std::string& id) { return "game/arcades/minigames/" + id; }
std::string BezelCachePath(const std::string& id) { return MinigameFolder(id) + "/bezel.png"; }

// The scanline picture tiled down the viewport as TileImageScaled(image, 0, 0, 0) tiles it, drawn
// as one filled row across the viewport per row of it with pixels. False (nothing drawn) unless
// every such row is one colour across and the fills give the same pixels.
bool DrawScanlineRows(const TImagePtr& image) {
    float sx, sy, ox, oy, hx, hy;
    GfxGetScale(sx, sy);
    GfxGetOrigin(ox, oy);
    ImgGetHandle(image, hx, hy);
    const int ch = ImgHeight(image);
    const float anchor = std::trunc(std::fmod(oy, float(ch))) - hy;
    if (sx != 1 || sy != 1 || GfxGetRotation() != 0 || !std::isfinite(anchor)) return false;
    const TFillLayer* cell = FillLayerOf(image);
    if (!cell) return false;
    for (const TFillBatch& batch : *cell)
        for (const TFillRect& r : batch.rects)
            if (r.x != 0 || r.w != ImgWidth(image)) return false;
    int vx, vy, vw, vh;
    GfxGetViewport(vx, vy, vw, vh);
    // The cells' handles lie a whole number of cells from the anchor, the first one just above the
    // viewport or on its top; the renderer puts each cell at the whole pixel its corner truncates to.
    const int base = vy - ch + 1;
    const int first = base + ((int(std::floor(anchor)) - base) % ch + ch) % ch;
    const float fraction = anchor - std::floor(anchor) - hy;
    TFillLayer rows;
    for (const TFillBatch& batch : *cell) {
        TFillBatch row{batch.r, batch.g, batch.b, batch.a, {}};
        for (int top = first; top < vy + vh + ch; top += ch)
            for (const TFillRect& r : batch.rects)
                row.rects.push_back(TFillRect{vx, int(float(top) + fraction) + r.y, vw, r.h});
        rows.push_back(std::move(row));
    }
    GfxSetOrigin(0, 0);
    DrawFillLayer(rows, 0, 0);
    GfxSetOrigin(ox, oy);
    return true;
}

// The glow where DrawMirroredQuad(quad, 400, 300, 1) puts its composed whole, drawn as fills; false
// (nothing drawn) where that does not apply.
bool DrawGlowAsFills(const TImagePtr& quad) {
    float hx, hy;
    ImgGetHandle(quad, hx, hy);
    const int w = ImgWidth(quad), h = ImgHeight(quad);
    if (hx * 2 != float(w) || hy * 2 != float(h)) return false;
    const TImagePtr whole = MirroredImage(quad, true);
    return whole && DrawAsFills(whole, float(400 - w / 2) - hx, float(300 - h / 2) - hy);
}

}  // namespace

std::shared_ptr<TMonitor> CreateMonitor(const std::shared_ptr<TCabinetConfig>& settings, int isSplash) {
    auto monitor = std::make_shared<TMonitor>();
    monitor->mainColor = settings->mainColor;
    monitor->bezelColor = settings->bezelColor;
    monitor->isSplash = isSplash;
    monitor->minigameID = settings->minigameID;
    if (settings->isMonochromeBezel || (IsBlueDominant(*settings->bezelColor) &&
                                        settings->controlType == CABINET_CONTROL_BUTTON))
        monitor->outerColor = settings->bezelColor;
    else if (IsBlueDominant(*settings->bezelColor))
        monitor->outerColor = CreateColor(255, 96, 0);
    else
        monitor->outerColor = CreateColor(216, 216, 32);
    monitor->SetMainImage();
    return monitor;
}

int TMonitor::Cleanup() {
    mainImage = nullptr;
    mainColor = nullptr;
    outerColor = nullptr;
    bezelColor = nullptr;
    clock = nullptr;
    return 0;
}

namespace {

// A cached bezel serves while it is what painting would give: the 400x600 left half the monitor
// draws, made no earlier than the cabinet.dat whose colours it shows.
TImagePtr CachedBezel(const std::string& id) {
    const std::string path = BezelCachePath(id);
    const int64_t made = FileChangeTime(path);
    if (made < 0 || made < FileChangeTime(MinigameFolder(id) + "/cabinet.dat")) return nullptr;
    TImagePtr image = ImgLoad(path, IMG_MASKED);
    if (image && (ImgWidth(image) != kBezelWidth || ImgHeight(image) != kBezelHeight)) return nullptr;
    return image;
}

}  // namespace

// The bezel comes from the folder's bezel.png when it matches, else it is painted and cached there.
// The file keeps the hole solid red; loading it masked with red as the mask colour makes the hole
// transparent again.
int TMonitor::SetMainImage() {
    ImgSetMaskColor(255, 0, 0);
    if (!minigameID.empty()) mainImage = CachedBezel(minigameID);
    if (!mainImage) {
        CreateMainImage();
        if (!minigameID.empty()) {
            if (auto pixels = ImgGrabPixmap(0, 0, kBezelWidth, kBezelHeight)) ImgSavePng(pixels, BezelCachePath(minigameID), 0);
        }
        ImgGrabFrame(mainImage, 0, 0, 0);
    }
    GfxDrawImage(mainImage, 400, 300, 0);  // uploads the texture before the first real frame
    GfxSetClsColor(0, 0, 0);
    SetColorWhite();
    GfxClear();
    return 0;
}

int TMonitor::CreateMainImage() {
    GfxSetBlend(BLEND_ALPHA);
    mainColor->SetCLS(0.65f);
    GfxClear();
    mainColor->Set(1);
    GfxDrawImage(imgMonitorDecoration, 0, 0, 0);
    GfxSetScale(-1, 1);
    GfxDrawImage(imgMonitorDecoration, 800, 0, 0);
    GfxSetScale(1, 1);
    if (isSplash) GfxSetColor(10, 25, 111);
    else outerColor->Set(0.65f);
    DrawMirroredQuad(imgMonitorBezelOuter, 400, 300, 1);
    if (isSplash) GfxSetColor(176, 10, 14);
    else bezelColor->Set(1, outerColor.get());
    DrawMirroredQuad(imgMonitorBezelMid, 400, 300, 1);
    if (isSplash) GfxSetColor(197, 51, 0);
    else bezelColor->Set(1);
    DrawMirroredQuad(imgMonitorBezelInner, 400, 300, 1);
    if (isSplash) GfxSetColor(18, 36, 110);
    DrawMirroredQuad(imgMonitorMonitorQuad, 400, 300, 1);
    if (isSplash) {
        const std::string maker = "VONTARO";
        GfxSetAlpha(1);
        FontSelect(fontBauhs16);
        GfxSetColor(3, 12, 50);
        DrawRectCentered(400, 570, float(TextWidth(maker) + 16), 12);
        GfxSetColor(216, 216, 100);
        DrawTextCentered(maker, 400, 572);
        SetColorWhite();
    }
    GfxSetColor(255, 0, 0);
    GfxFillRect(130, 78, 540, 442);
    mainImage = ImgCreate(isSplash ? 800 : kBezelWidth, kBezelHeight, 1, IMG_MASKED | IMG_DYNAMIC);
    ImgGrabFrame(mainImage, 0, 0, 0);
    if (isSplash) ImgCenterHandle(mainImage);
    return 0;
}

int TMonitor::ResumeTimers() {
    counterFlashTimer->Resume();
    clockFlareTimer->Resume();
    if (clock) clock->clockTimer->Resume();
    return 0;
}

int TMonitor::RenderStart() {
    Trace("monitor.RenderStart");
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    GfxSetOrigin(float(shakeX), 0);
    SetMonitorViewport(0);
    return 0;
}

int TMonitor::SetMonitorOrigin(int full) {
    GfxSetOrigin(float(shakeX + 130), (hasStats == 0 || full == 1) ? 80 : 100);
    return 0;
}

int TMonitor::SetMonitorViewport(int full) {
    const int y = (hasStats == 0 || full == 1) ? 78 : 100;
    SetMonitorOrigin(full);
    GfxSetViewport(shakeX + 130, y, 540, 420 + std::abs(100 - y));
    return 0;
}

int TMonitor::ResetOrigin() {
    GfxSetOrigin(float(shakeX), 0);
    return 0;
}

int TMonitor::RenderEnd() {
    ResetViewport();
    if (hasStats == 1 && blankHUD == 0) RenderGameStats();
    if (multiplier > 1) {
        SetMonitorOrigin(0);
        GfxSetColor(kRed, 0, 0);
        if (GameMillisecs() % 600 < 300) {
            if (multiplierX == 0 && multiplierY == 0) {
                multiplierX = 480;
                multiplierY = 398;
            }
            fontArcade4xB->Draw("x" + std::to_string(multiplier), TruncateToInt(std::floor(multiplierX)),
                                TruncateToInt(std::floor(multiplierY)), 0, 1);
        }
        SetColorWhite();
    }
    RenderScanlines();
    ResetViewport();
    RenderMainImage();
    if (hasClock == 0) return 0;
    if (clockFlareTimer->isOn()) {
        GfxSetColor(kRed, 0, 0);
        GfxDrawImage(imgMinigameFlare, float(shakeX + 400), 35, 0);
        SetColorWhite();
        if (multipleFlare == 1) {
            // The multiplier just lost swells and fades over the flare's life.
            const float p = clockFlareTimer->Progress();
            GfxSetColor(kRed, 0, 0);
            GfxSetScale(6 * p, 6 * p);
            GfxSetAlpha(1 - p);
            fontArcade4xB->Draw("x" + std::to_string(oldMultiplier), TruncateToInt(std::floor(multiplierX) + 130),
                                TruncateToInt(std::floor(multiplierY) + 100), 0, 1);
            GfxSetAlpha(1);
            GfxSetScale(1, 1);
            SetColorWhite();
        }
    }
    if (hasLives == 1 && isLastLife == 0) RenderLives();
    else RenderClock();
    return 0;
}

int TMonitor::RenderGameStats() {
    GfxSetOrigin(float(shakeX), 0);
    SetColorBlack();
    GfxFillRect(130, 72, 540, 28);
    SetColorWhite();
    RenderScore();
    if (!doHideCounter) RenderCounterBars();
    return 0;
}

int TMonitor::RenderScore() {
    GfxSetScale(1, 1);
    GfxSetColor(192, 0, 0);
    fontArcade2xB->Draw(GameMillisecs() % 800 >= 400 ? "1UP " : "    ", 150, 90, 0, 1);
    SetColorWhite();
    fontArcade2xB->Draw(std::to_string(score), 214, 90, 0, 1);
    return 0;
}

int TMonitor::RenderCounterBars() {
    if (maxCounter <= 0) return 0;
    constexpr float kX = 394, kY = 78, kW = 250, kH = 18;
    GfxSetColor(64, 64, 64);
    GfxFillRect(kX, kY, kW, kH);
    const float segment = kW / float(maxCounter);
    if (currentCounter > 0) {
        const float filled = kW * float(currentCounter) / float(maxCounter);
        GfxSetColor(192, 0, 0);
        GfxFillRect(kX, kY, filled, kH);
        if (counterFlashTimer->isOn()) {
            SetColorWhite();
            GfxFillRect(kX + filled - segment, kY, segment, kH);
        }
    }
    SetColorWhite();
    // Ticks closer than a pixel would only pile up on each other, and a goal in the millions (a
    // damaged game.vid) would cost each frame millions of draws: such a bar has no ticks.
    if (maxCounter > int(kW)) return 0;
    for (int i = 1; i <= maxCounter; ++i) GfxDrawImage(imgMinigameCounterPoint, kX + float(i) * segment - 8, kY, 0);
    return 0;
}

int TMonitor::RenderScanlines() {
    if (scanlinesOn != 1 || isVector != 0 || scanlineAlpha <= 0) return 0;
    SetMonitorViewport(1);
    GfxSetBlend(BLEND_ALPHA);
    float alpha = scanlineAlpha;
    if (!profile || !profile->isFullscreen) alpha = std::min(alpha * 1.25f, 1.0f);
    GfxSetAlpha(alpha);
    if (!DrawScanlineRows(imgMonitorScanline)) TileImageScaled(imgMonitorScanline, 0, 0, 0);
    GfxSetAlpha(1);
    SetMonitorViewport(0);
    return 0;
}

int TMonitor::RenderMainImage() {
    GfxSetOrigin(float(shakeX), 0);
    SetColorWhite();
    if (isSplash) {
        GfxDrawImage(mainImage, 400, 300, 0);
    } else {
        // The left half and its mirror image, composed once; the hole is not drawn at all.
        float hx, hy, sx, sy;
        ImgGetHandle(mainImage, hx, hy);
        GfxGetScale(sx, sy);
        const bool plain = hx == 0 && hy == 0 && sx == 1 && sy == 1 && GfxGetRotation() == 0;
        TImagePtr whole = plain ? MirroredImage(mainImage, false) : nullptr;
        if (whole) {
            DrawVisibleParts(whole, 0, 0);
        } else {
            GfxDrawImage(mainImage, 0, 0, 0);
            GfxSetScale(-1, 1);
            GfxDrawImage(mainImage, 800, 0, 0);
            GfxSetScale(1, 1);
        }
    }
    if (hasClock) {
        RenderClockMask();
        if (maxedOutBonuses == 0 && isSplash == 0) RenderBonuses();
    }
    float sx, sy;
    GfxGetScale(sx, sy);
    if (sx == 1 && sy == 1) RenderGlow();
    GfxSetOrigin(0, 0);
    return 0;
}

int TMonitor::RenderClockMask() {
    mainColor->Set(0.65f);
    DrawRectCentered(float(shakeX + 400), 25, 160, 50);
    return 0;
}

int TMonitor::RenderGlow() {
    SetColorWhite();
    GfxSetAlpha(counterFlashTimer->isOn() ? 0.40f : glowTimer->isOn() ? 0.30f : 0.15f);
    if (!DrawGlowAsFills(imgMonitorMonitorGlowQuad)) DrawMirroredQuad(imgMonitorMonitorGlowQuad, 400, 300, 1);
    GfxSetAlpha(1);
    SetColorWhite();
    return 0;
}

int TMonitor::RenderBonuses() {
    const int y = DynamicInt("BONUS_Y");
    const int letterY = DynamicInt("LETTER_Y");
    const auto& letters = bonusLetters.at(size_t(bonusSet));
    const int count = int(letters.size());
    const int spacing = count > 20 ? 16 : DynamicInt("LETTERSPACE");
    const int w = (count - 1) * spacing + 40;
    mainColor->Set(0.65f);
    DrawRectCentered(float(shakeX + 400), float(y + 2), float(w + 6), 26);
    bezelColor->Set(1);
    DrawRectCentered(float(shakeX + 400), float(y - 1), float(w), 26);
    FontSelect(fontBauhs24);
    const bool darkPlate = IsDarkPlate(*bezelColor);
    int x = shakeX + 400 - w / 2 + 20;
    for (int i = 0; i < count; ++i, x += spacing) {
        if (i >= numBonuses) {
            // Unlit letters are pressed into the plate: dark on a light one, half-lit on a dark one.
            darkPlate ? SetColorWhite() : SetColorBlack();
            GfxSetAlpha(darkPlate ? 0.5f : 0.75f);
            DrawTextCentered(letters[size_t(i)], float(x), float(y + letterY));
        } else {
            SetColorBlack();
            GfxSetAlpha(0.75f);
            DrawTextCentered(letters[size_t(i)], float(x - 1), float(y + letterY + 1));
            SetColorWhite();
            GfxSetAlpha(1);
            if (i == numBonuses - 1 && addBonusTimer->isOn()) {
                // The newest letter shrinks onto the plate.
                const float p = addBonusTimer->Progress();
                GfxSetScale(1 + 6 * (1 - p), 1 + 6 * (1 - p));
                GfxSetAlpha(0.5f + 0.5f * p);
            }
            if (!(doBlinkBonus == 1 && GameMillisecs() % 200 < 100))
                DrawTextCentered(letters[size_t(i)], float(x), float(y + letterY));
        }
        GfxSetScale(1, 1);
        GfxSetAlpha(1);
        SetColorWhite();
    }
    return 0;
}

int TMonitor::RenderLives() {
    SetColorWhite();
    for (int i = 0; i < numLives; ++i) {
        GfxSetScale(2, 2);
        GfxDrawImage(imgCommonLifeMarker, float(360 + 40 * i), 26, 0);
        GfxSetScale(1, 1);
    }
    return 0;
}

int TMonitor::RenderClock() {
    std::string text;
    if (clock) {
        clock->Update();
        text = clock->text;
    }
    SetColorWhite();
    const int y = 37;
    const int dx = text.size() == 5 ? -4 : 0;
    FontSelect(fontBauhs46Bold);
    bool hidden = false;
    if (isLastLife) {
        text = "LAST LIFE";
        GfxSetScale(2, 2);
        GfxDrawImage(imgCommonLifeMarker, float(shakeX + 400), 26, 0);
        GfxSetAlpha(1);
        GfxSetScale(0.5f, 0.5f);
        hidden = GameMillisecs() % 500 < 250;
    }
    if (!hidden) {
        SetColorBlack();
        GfxSetAlpha(0.75f);
        DrawTextCentered(text, float(400 + dx + shakeX), float(y));
        GfxSetAlpha(1);
        SetColorWhite();
        DrawTextCentered(text, float(403 + dx + shakeX), float(y - 3));
    }
    GfxSetScale(1, 1);
    return 0;
}

int TMonitor::SetCounter(int goal, int value) {
    maxCounter = goal;
    currentCounter = value;
    counterFlashTimer->Stop();
    return 0;
}

int TMonitor::AddCounter() {
    currentCounter = std::min(currentCounter + 1, maxCounter);
    counterFlashTimer->Start(150);
    return 0;
}

int TMonitor::AddBonus() {
    addBonusTimer->Start(150);
    numBonuses += 1;
    return 0;
}
