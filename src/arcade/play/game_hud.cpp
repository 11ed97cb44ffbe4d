// The head-up display of the floor: the bars above and below the playfield, the score, the countdown
// or the lives, the four tokens and the three award boxes.
#include <cmath>

#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/frame_layer.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/draw_parts.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"
#include "platform/text.hpp"

namespace {

// The token row always has four slots; RenderTokens walks them from 1 to 4, and GetTokenX centres
// all four around x 372.
constexpr int kNumTokenSlots = 4;
// This is the same height as the viewport in RenderTokens and the upper shim row at y 94, so the
// three must change together.
constexpr int kHudTopHeight = 94;  // the bar above the playfield
constexpr int kHudBottomY = 489;   // the top of the bar below it
// For example, token cell 2 shows spent as cell 7.
constexpr int kSpentTokenCell = 5;  // the spent look of a token is its cell plus this

// The font stays selected after the call, so text drawn later without FontSelect uses it too.
void DrawText(const std::shared_ptr<TFont>& font, const std::string& text, float x, float y) {
    FontSelect(font);
    DrawTextCentered(text, x, y);
}

// Used for the bob of the select arrow: GameMillisecs()/4 degrees gives one full swing every 1440
// ms.
float SinDegrees(double degrees) { return float(std::sin(degrees * M_PI / 180)); }

}  // namespace

int TGame1::RenderHUDStart() {
    ResetDrawStateFull();
    // The bars stay the same all game: drawn once and copied in whole, above and below the
    // playfield, which covers the rest. Their pixels, new every second or so, go on top each frame.
    static TFrameLayer<const TImage*> topBar, bottomBar;
    // Both bars come from one image: it is drawn at y 481 for the lower bar and, mirrored by the
    // -1 scale, at y 118 for the upper bar. Scale and blend are put back so later drawing is not
    // flipped or opaque.
    const auto drawBars = [] {
        GfxSetBlend(BLEND_SOLID);
        GfxDrawImage(imgArcadeBkgBottom, 0, 481, 0);
        GfxSetScale(1, -1);
        GfxDrawImage(imgArcadeBkgBottom, 0, 118, 0);
        GfxSetScale(1, 1);
        GfxSetBlend(BLEND_ALPHA);
    };
    // The upper layer covers 800×94 from the top; the lower one covers y 489 to 600, which is 111
    // rows.
    topBar.Draw(imgArcadeBkgBottom.get(), 0, 0, 800, kHudTopHeight, drawBars);
    bottomBar.Draw(imgArcadeBkgBottom.get(), 0, kHudBottomY, 800, 600 - kHudBottomY, drawBars);
    SetColorWhite();
    // Drawn after the bars so the pixels sit over them.
    RenderHudPixels();
    return 0;
}

int TGame1::RenderHUDEnd(int doFlip) {
    SetColorWhite();
    // The shim rows lie on the two seams, y 94 and y 489, the same values as kHudTopHeight and
    // kHudBottomY.
    TileImageRow(imgArcadeShim, 0, 94, 0);
    TileImageRow(imgArcadeShim, 0, 489, 0);

    GfxSetColor(56, 65, 141);
    DrawText(fontBauhs16, "MENU", 208, 521);
    DrawText(fontBauhs16, "PAUSE", 592, 521);
    SetColorWhite();
    DrawImageCentered(animArcadeEsc, 208, 544, 0);
    DrawImageCentered(animArcadeEsc, 592, 544, 1);

    // Lives replace the clock only in the boss area and not during a row transition. The
    // one-dollar AdvanceRow sets isBossArea while newRowTransition is still 1, so TIME stays up
    // until that transition ends.
    const bool showLives = isBossArea && !newRowTransition;
    GfxSetColor(62, 214, 255);
    DrawText(fontBauhs20, "SCORE", 200, 44);
    DrawText(fontBauhs20, showLives ? "LIVES" : "TIME", 593, 44);
    SetColorWhite();
    DrawText(fontBauhs42, FormatScore5(score), 200, 75);

    // The scale of 2 is only for the markers; each branch returns to scale 1 before it draws any
    // text.
    GfxSetScale(2, 2);
    if (showLives) {
        // Markers are 36 px apart: three lives sit at x 557, 593 and 629.
        for (int k = 0; k < numLives; ++k) GfxDrawImage(imgCommonLifeMarker, float(557 + 36 * k), 68, 0);
        GfxSetScale(1, 1);
    } else if (clock->numSecsLeft <= 0) {
        GfxDrawImage(imgCommonLifeMarker, 593, 68, 0);
        GfxSetScale(1, 1);
        if (GameMillisecs() % 500 >= 250) {
            GfxSetColor(0, 0, 4);
            DrawText(fontBauhs20, "LAST LIFE", 591, 75);
            SetColorWhite();
            DrawText(fontBauhs20, "LAST LIFE", 593, 73);
        }
    } else {
        GfxSetScale(1, 1);
        DrawText(fontBauhs42, clock->text, 593, 75);
    }

    SetColorWhite();
    RenderTokens(58);
    RenderHUDAwards(320, 539);

    // Four black rectangles open from the centre as p goes from 0 to 1. At p = 0.5 the top one is
    // 150 rows high, the bottom one starts at y 450, and the side ones cover x 0–200 and 600–800.
    // At p = 1 nothing is covered.
    if (openEyesTimer->isOn()) {
        const float p = openEyesTimer->Progress();
        SetColorBlack();
        GfxFillRect(0, 0, 800, 300 - 300 * p);
        GfxFillRect(0, 300 + 300 * p, 800, 300);
        GfxFillRect(400 + 400 * p, 0, 400 - 400 * p, 600);
        GfxFillRect(0, 0, 400 - 400 * p, 600);
    }
    // A 5-pixel black border is drawn round the 800×600 frame on every call, after everything
    // else.
    SetColorBlack();
    GfxFillRect(0, 0, 800, 5);
    GfxFillRect(0, 595, 800, 5);
    GfxFillRect(0, 0, 5, 600);
    GfxFillRect(795, 0, 5, 600);
    SetColorWhite();
    // Only 1 presents the frame; any other value leaves it for the caller.
    if (doFlip == 1) FlipFrame();
    return 0;
}

// For count 4 the start is 372 − 116 = 256, so indexes 1 to 4 give x 314, 372, 430 and 488. For an
// odd count the half-width is truncated: count 3 gives 285.
int TGame1::GetTokenX(int count, int index) { return int(std::trunc(372 - count * 58 / 2.0)) + index * 58; }

int TGame1::RenderTokens(int y) {
    Trace("RenderTokens");
    // Tokens are clipped to the upper bar, so the flaring token coming down from above is hidden
    // until it enters the bar.
    GfxSetViewport(0, 0, 800, 94);
    // While either timer runs, every slot is drawn spent, and during the flare a full token is
    // drawn dropping into each slot.
    const bool rowChange = getChangeTimer->isOn() || tokenFlareTimer->isOn();
    for (int k = 1; k <= kNumTokenSlots; ++k) {
        const float x = float(GetTokenX(kNumTokenSlots, k));
        // In one-dollar mode every slot uses cell 2; otherwise slots 1 to 4 use cells 0 to 3.
        const int cell = playMode == PLAYMODE_1DOLLAR ? 2 : k - 1;
        // Spent slots are counted from the left: with 3 tokens only slot 1 is spent, and with 0
        // tokens all four are.
        const bool spent = k <= kNumTokenSlots - numTokens;
        auto drawSpent = [&](float ty) {
            GfxSetColor(32, 34, 112);
            GfxDrawImageParts(animArcadeToken, x, ty, cell + kSpentTokenCell);
            SetColorWhite();
        };
        // While entering the game, the rightmost spent slot shows a token sliding 100 px down over
        // the insert animation. With 4 tokens no slot matches, because k is never 0.
        if (isEnteringGame && k == kNumTokenSlots - numTokens) {
            drawSpent(float(y));
            if (insertAnimTimer->isOn()) GfxDrawImageParts(animArcadeToken, x, float(y) - 10 + insertAnimTimer->Progress() * 100, cell);
        } else if (rowChange) {
            drawSpent(float(y));
            // The flaring token starts 250 px above its slot and lands on it as progress reaches
            // 1.
            if (tokenFlareTimer->isOn()) GfxDrawImageParts(animArcadeToken, x, float(y) - 250 * (1 - tokenFlareTimer->Progress()), cell);
        } else {
            float offset = 0;
            // A new random lift of up to 16 px is drawn for each slot on each frame, scaled by the
            // time left, so the jitter dies out as the shake ends.
            if (tokenShakeTimer->isOn()) offset = float(RandDouble(-16, 0)) * (1 - tokenShakeTimer->Progress());
            if (spent)
                drawSpent(float(y) + offset);
            else
                GfxDrawImageParts(animArcadeToken, x, float(y) + offset, cell);
            SetColorWhite();
            GfxSetAlpha(1);
            // The arrow marks the leftmost full slot: with 3 tokens it is slot 2. With 0 tokens it
            // would be slot 5, which does not exist, so no arrow is drawn.
            if (k == kNumTokenSlots + 1 - numTokens && !isEnteringGame && !newRowTransition) {
                GfxSetColor(253, 42, 42);
                // The arrow bobs 2 px above and below y − 44.
                GfxDrawImage(imgArcadeTokenSelectArrow, x, float(y) - 44 + 2 * SinDegrees(GameMillisecs() / 4.0), 0);
                SetColorWhite();
            }
        }
    }
    ResetViewport();
    return 0;
}

int TGame1::SetAwardColor() {
    GfxSetColor(42, 50, 168);
    return 0;
}

// The x argument is not used: the three boxes are always centred at 308, 400 and 492.
int TGame1::RenderHUDAwards(float, float y) {
    Trace("game.RenderHUDAwards");
    // Adding 0.5 per call with floor below means the static cell changes every second frame.
    staticFrame += 0.5f;
    GfxDrawImage(imgArcadeConnector, 400, y, 0);
    static const char* labels[3] = {"MONEY", "PERFECTS", "BONUSES"};
    const float by = std::trunc(y);
    for (int b = 0; b < 3; ++b) {
        const float bx = float(400 + (b - 1) * 92);
        GfxSetColor(25, 26, 85);
        GfxDrawImageParts(animArcadeBossBorder, bx, by, 1);
        GfxSetColor(43, 45, 121);
        GfxDrawImageParts(animArcadeBossBorder, bx, by, 0);

        SetAwardColor();
        GfxSetAlpha(0.6f);
        for (int j = 0; j < 3; ++j) {
            // Each static piece gets a random rotation and mirroring on every frame.
            GfxSetRotation(RandInt(0, 1) ? 180.0f : 0.0f);
            GfxSetScale(RandInt(0, 1) ? -1.0f : 1.0f, RandInt(0, 1) ? -1.0f : 1.0f);
            // The cell is (7b + j + floor(staticFrame)) mod 25. For example, box 1, piece 2 at
            // staticFrame 30 gives 39 mod 25 = 14.
            const int cell = int(std::trunc(std::fmod(7 * b + j + std::floor(staticFrame), 25)));
            GfxDrawImage(animArcadeStatic, bx - 21 + 20 * j, by, cell);
        }
        // Clears the alpha, rotation and scale left by the static pieces before the labels are
        // drawn.
        ResetDrawState();

        GfxSetColor(62, 214, 255);
        DrawText(fontBauhs12, labels[b], bx, by - 15);
        SetColorWhite();
        // The 36-point font is selected here for DrawTextCentered in the else branch; the dollar
        // notes do not use it.
        FontSelect(fontBauhs36);
        // On rows 0 and 1 the MONEY box shows 2 or 1 dollar notes. A pair starts 8 px left so the
        // notes sit at bx − 8 and bx + 8. From row 2 on, the box shows the number 2 − rowIndex
        // instead, which is 0 on row 2.
        if (b == 0 && rowIndex < 2) {
            const int notes = 2 - rowIndex;
            const float start = notes == 2 ? bx - 8 : bx;
            GfxSetScale(0.4f, 0.4f);
            GfxSetRotation(-45);
            for (int i = 0; i < notes; ++i) GfxDrawImage(imgArcadeDollar, start + 16 * float(i), by + 6, 0);
            GfxSetScale(1, 1);
            GfxSetRotation(0);
        } else {
            const int value = b == 0 ? 2 - rowIndex : b == 1 ? numPerfectGames : numBonuses;
            DrawTextCentered(std::to_string(value), bx, by + 11);
        }
    }
    return 0;
}
