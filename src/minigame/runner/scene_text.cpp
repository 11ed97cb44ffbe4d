// The texts and pictures the scenes draw over the level: message lines, typed lines, the end text
// of a cleared minigame and the hero's zoom between the floor and the play screen.
#include <cmath>
#include <string>

#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/runner/transition_pose.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"

namespace {
constexpr int kMessageX = 270, kSecondLineDrop = 44;
// A message of one line stands a little lower than one of two.
int MessageTop(const std::string& line2) { return line2.empty() ? 190 : 170; }
// The first row below a line of the font drawn at y.
int LineBottom(const TBmpFont& font, int y) {
    float handleX = 0, handleY = 0;
    ImgGetHandle(font.img, handleX, handleY);
    return y + int(std::ceil((float(ImgHeight(font.img)) - handleY) * font.scale));
}
// The first play-screen row below a message's lines.
int MessageBottom(const std::string& line2) {
    const int top = MessageTop(line2);
    return line2.empty() ? LineBottom(*fontArcade4xB, top) : LineBottom(*fontArcade3xC, top + kSecondLineDrop);
}
}  // namespace

int TMiniGame::SetFontColor() {
    const auto& c = *currentLevel->config;
    GfxSetColor(c.textColorR, c.textColorG, c.textColorB);
    return 0;
}

int TMiniGame::RenderMessageText(const std::string& line1, const std::string& line2, int blinkRed) {
    const int x = kMessageX;
    const int y = MessageTop(line2);
    SetFontColor();
    if (blinkRed == 1 && GameMillisecs() % 400 < 200) GfxSetColor(216, 0, 0);
    fontArcade4xB->Draw(line1, x, y, 1, 1);
    SetFontColor();
    GfxSetScale(1, 1);
    fontArcade3xC->Draw(line2, x, y + kSecondLineDrop, 1, 1);
    ResetDrawState();
    return 0;
}

int TMiniGame::RenderTextContinue(const std::string& text, int x, int y, float fraction) {
    fontArcade2xB->Draw(text, x, y, 1, fraction);
    GfxSetScale(1, 1);
    if (fraction == 1) DrawSelectArrow(x + 32 + fontArcade2xB->StringWidth(text), y);
    return 0;
}

int TMiniGame::RenderEndText(int flip) {
    RenderSceneStart(1);
    RenderMessageText(GetClearMessage1(), GetClearMessage2(), multiplier > 1 ? 1 : 0);
    RenderSceneEnd(flip);
    return 0;
}

std::string TMiniGame::GetClearMessage1() {
    if (!isPerfect) return "GAME CLEARED";
    if (multiplier == 2) return "DOUBLE PERFECT!";
    if (multiplier == 3) return "TRIPLE PERFECT!";
    return "PERFECT GAME!";
}

std::string TMiniGame::GetClearMessage2() {
    if (!isPerfect) return "";
    return std::to_string(PerfectScore(numLevels)) + " POINTS";
}

int TMiniGame::RenderTransition(float p, int isIn) {
    const auto& sprite = currentLevel->transitionSprite;
    if (!sprite) return 0;
    const auto& pc = *currentLevel->player->config;
    const TTransitionPose pose = TransitionPose(p, isIn, sprite->x, sprite->y, currentLevel->cameraX,
                                                currentLevel->cameraY, float(pc.transitionOffsetX),
                                                float(pc.transitionOffsetY), pc.transitionScale);
    const bool vector = currentLevel->displayType == DISPLAY_TYPE_VECTOR;
    // Screen coordinates, over the monitor. A vector hero is only its outline, which grown would
    // cross the bezel and the end text: it zooms inside the play screen, and on the way out below
    // the end text.
    ResetViewport();
    if (vector) {
        const int top = isIn ? 0 : MessageBottom(GetClearMessage2()) + 4;
        GfxSetViewport(kPlayScreenLeft, kPlayScreenTop + top, int(kPlayWidth), int(kPlayHeight) - top);
    }
    GfxSetBlend(BLEND_ALPHA);
    GfxSetScale(pose.scale, pose.scale);
    GfxSetRotation(pose.rotation);
    GfxSetAlpha(isGhost ? 0.5f : 1.0f);
    const float x = std::floor(pose.x), y = std::floor(pose.y);
    GfxDrawImage(animMinigamePelloxTransition, x, y, vector ? 2 : (isIn ? 1 : 0));
    GfxSetAlpha(1);
    if (pc.transitionColor && !pc.transitionColor->isBlack() && p < 0.5f) {
        pc.transitionColor->Set(1);
        GfxSetAlpha((0.5f - p) / 0.5f);
        GfxDrawImage(animMinigamePelloxTransition, x, y, vector ? 4 : 3);
    }
    ResetDrawState();
    ResetViewport();
    return 0;
}
