// The first-time help: a small dark-blue box over the frozen floor or minigame that waits for fire.
// Most boxes show once per player (their profile flag is cleared when closed); the two that explain a
// refused press show every time.
#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/play/game.hpp"
#include "arcade/play/shadowed_text.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {

constexpr int kScreenWidth = 800;

struct THelpBox {
    int left = 0, top = 0, width = 0, height = 80;
    std::string line1, line2;
    bool hasPointer = false;
    int tipX = 0, tipY = 0;
    bool pointerBelow = false;  // the pointer leaves the bottom edge
    int textIndent = 28;
    bool overMinigame = false;
    int* onceFlag = nullptr;  // the profile flag cleared once the box has been read
};

THelpBox Centred(int top, int width, int height, const std::string& line1, const std::string& line2 = "") {
    THelpBox box;
    box.left = 400 - width / 2;
    box.top = top;
    box.width = width;
    box.height = height;
    box.line1 = line1;
    box.line2 = line2;
    return box;
}

THelpBox& Pointing(THelpBox& box, int x, int y) {
    box.hasPointer = true;
    box.tipX = x;
    box.tipY = y;
    return box;
}

// The box grows about its centre until its longest line keeps the text indent on both sides, as the
// laid-out widths leave no room for a wider face; it stays on the screen.
THelpBox FittedToText(THelpBox box) {
    FontSelect(fontTahoma20);
    const int needed = std::max(TextWidth(box.line1), TextWidth(box.line2)) + 2 * box.textIndent;
    if (needed > box.width) {
        box.left -= (needed - box.width) / 2;
        box.width = needed;
    }
    box.left = std::clamp(box.left, 0, std::max(0, kScreenWidth - box.width));
    return box;
}

void DrawBox(const THelpBox& box) {
    const float centreX = float(box.left + box.width / 2);
    if (box.hasPointer) {
        const float baseY = float(box.pointerBelow ? box.top + box.height : box.top);
        GfxSetColor(48, 48, 112);
        GfxDrawTriangle(centreX - 15, baseY, centreX + 15, baseY, float(box.tipX), float(box.tipY));
    }
    GfxSetColor(0, 16, 64);
    GfxSetAlpha(0.92f);
    GfxFillRect(float(box.left), float(box.top), float(box.width), float(box.height));
    GfxSetAlpha(1);
    GfxSetColor(48, 48, 112);
    GfxSetLineWidth(4);
    DrawRectOutline(float(box.left), float(box.top), float(box.width), float(box.height));
    GfxSetLineWidth(1);
    SetColorWhite();
    FontSelect(fontTahoma20);
    const float textX = float(box.left + box.textIndent);
    DrawShadowedText(box.line1, textX, float(box.top + 25));
    if (!box.line2.empty()) DrawShadowedText(box.line2, textX, float(box.top + 60));
}

// The game stands still under the box, every timer paused, until fire or ESC; a press held from
// before it opened cannot close it.
void ShowHelp(TGame1& game, const THelpBox& laidOut) {
    const THelpBox box = FittedToText(laidOut);
    game.isRenderingHelp = 1;
    game.PlayHelpSound();
    FlushAllInput();
    PauseAllTimers();
    for (bool first = true;; first = false) {
        if (box.overMinigame)
            game.minigame->Render(0);
        else
            game.Render(0);
        DrawBox(box);
        FlipFrame();
        if (first) {
            SysSleep(500);
            FlushAllInput();
        }
        if (InputFireOrEscape()) break;
    }
    ResumeAllTimers();
    if (box.onceFlag) {
        *box.onceFlag = 0;
        profile->SaveState();
    }
    game.isRenderingHelp = 0;
}

}  // namespace

int TGame1::PlayHelpSound() {
    PlaySoundFX(sndCommonHelp, 0.6f, 0, 1.0f);
    return 0;
}

int TGame1::RenderHelpFirstMinigame() {
    THelpBox box = Centred(164, 410, 80, "The next token lets you play two levels.");
    box.onceFlag = &profile->isFirstMinigame;
    ShowHelp(*this, Pointing(box, GetTokenX(4, 2), 74));
    return 0;
}

int TGame1::RenderHelpForceVirus() {
    ShowHelp(*this, Centred(274, 276, 80, "Go after the Video Virus!"));
    return 0;
}

int TGame1::RenderHelpForceReserve() {
    ShowHelp(*this, Centred(274, 327, 80, "Play your reserved game first!"));
    return 0;
}

int TGame1::RenderHelpFirstReserve() {
    const int c = int(std::trunc(400 + reserveCabinet->x - cameraX));  // the cabinet on the screen
    THelpBox box = Centred(274, 372, 116, "You placed a token on top of the", "game so you can play it next round.");
    box.left = 214 - (400 - c) / 2;
    box.onceFlag = &profile->isFirstReserve;
    ShowHelp(*this, Pointing(box, c + 48, 192));
    return 0;
}

int TGame1::RenderHelpFirstMultiplier() {
    const bool triple = selected && selected->multiplier == 3;
    THelpBox box = Centred(274, triple ? 340 : 360, 80,
                           std::string(triple ? "Triple" : "Double") + " bonus for a perfect game!");
    box.left = 600 - 180;
    box.onceFlag = &profile->isFirstMultiplier;
    ShowHelp(*this, box);
    return 0;
}

int TGame1::RenderHelpFirstMistake() {
    THelpBox box = Centred(250, 323, 80, "Each mistake costs 5 seconds!");
    box.overMinigame = true;
    box.onceFlag = &profile->isFirstMistake;
    ShowHelp(*this, Pointing(box, 400, 40));
    return 0;
}

int TGame1::RenderHelpFirstBonus() {
    THelpBox box = Centred(250, 383, 80, "Light all the letters for an extra bonus!");
    box.textIndent = 24;
    box.pointerBelow = true;
    box.overMinigame = true;
    box.onceFlag = &profile->isFirstBonus;
    ShowHelp(*this, Pointing(box, 400, 560));
    return 0;
}

int TGame1::RenderHelpFirstCounter() {
    THelpBox box = Centred(250, 282, 113, "Light the rest of the", "arrows to finish the level.");
    box.overMinigame = true;
    box.onceFlag = &profile->isFirstCounter;
    ShowHelp(*this, Pointing(box, 524, 80));
    return 0;
}
