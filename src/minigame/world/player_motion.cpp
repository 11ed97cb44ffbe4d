// How the player moves: input to speed and heading by control type, the speed limits, halting and
// slowing backgrounds, the sprite's move, boundaries, landing and the move loop.
#include <cmath>

#include "foundation/game_input.hpp"
#include "foundation/geometry.hpp"
#include "foundation/number_text.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"

void TPlayer::UpdatePosition() {
    TSprite1& s = *sprite;
    const TPlayerConfig& c = *config;
    s.prevAngle = s.angle;
    // A sprite in the air keeps its speeds.
    if (s.isJumping == 0) {
        s.speedX *= c.inertia;
        s.speedY *= c.inertiaY;
        s.speed *= c.inertia;
    }
    int moving;
    switch (c.controlType) {
        case CONTROL_TYPE_DRIVE:
        case CONTROL_TYPE_FLY: moving = SteerByHeading(); break;
        case CONTROL_TYPE_TUNNEL: moving = SteerInTunnel(); break;
        default: moving = SteerByDirections(); break;
    }
    if (c.doPegMovement == 0) LimitSpeeds();
    // A hero whose speeds follow its heading has them taken from it before the wall test, so the
    // test sees the move that will be made (after a turn too) and a slide it chooses is kept:
    // otherwise the move would carry the hero into the wall, where every later test blocks it.
    const bool headingDriven = (c.controlType == CONTROL_TYPE_DRIVE || c.controlType == CONTROL_TYPE_AI) && s.config->gravity == 0;
    if (headingDriven) s.InitSpeed();
    s.isSlow = 0;
    canMove = 1;
    TMiniGame* game = level->minigame;
    if (!game || game->isGhost != 1) TestBackground();
    if (headingDriven) s.keepSpeedsOnce = 1;
    if (canMove == 1) s.Update(c.controlType);
    if (TEffectListPtr effects = s.CheckBoundaries()) {
        if (game) game->HandleEffects(effects);
    }
    if (s.isJumping == 1) Land();
    if (c.moveChannel) {
        if (moving) SndResumeChannel(c.moveChannel);
        else SndPauseChannel(c.moveChannel);
    }
}

int TPlayer::SteerByHeading() {
    TSprite1& s = *sprite;
    const TPlayerConfig& c = *config;
    const TSpriteConfig& sc = *s.config;
    const int now = GameMillisecs();
    // Turning runs on its own step clock: each step resets the heading to the step's angle.
    if (sc.rotationType == ROTATION_TYPE_FACING && now > s.rotationLastMS + sc.rotationSpeedMS) {
        s.rotationLastMS = now;
        if (InputLeft()) s.rotationFrame -= 1;
        else if (InputRight()) s.rotationFrame += 1;
        s.rotationFrame = TruncateToInt(WrapBetween(float(s.rotationFrame), 0, float(sc.rotationFrames)));
        s.rotationAngle = float(s.rotationFrame) * sc.rotationIncrement + sc.rotationRange->GetMin();
        s.angle = s.rotationAngle;
    }
    if (InputUp()) {
        s.speed += c.acceleration;
        s.speedX += c.acceleration * MathSinDeg(s.angle);
        s.speedY -= c.acceleration * MathCosDeg(s.angle);
        return 1;
    }
    if (c.deceleration > 0 && InputDown()) {
        s.speed -= c.acceleration;
        s.speedX -= c.deceleration * MathSinDeg(s.angle);
        s.speedY += c.deceleration * MathCosDeg(s.angle);
        return 1;
    }
    return 0;
}

int TPlayer::SteerInTunnel() {
    TSprite1& s = *sprite;
    const TPlayerConfig& c = *config;
    const TSpriteConfig& sc = *s.config;
    // speedX is an angular speed here, in degrees per frame around the focal point.
    float a = AngleBetween(sc.focalPointX, sc.focalPointY, s.x, s.y);
    const bool rightHalf = a >= 0 && a < 180, lowerHalf = a >= 90 && a < 270;
    float target = 0, turn = 0;
    int moving = 1;
    if (InputUp()) {
        target = 0;
        turn = rightHalf ? -1.0f : 1.0f;
    } else if (InputRight()) {
        target = 90;
        turn = lowerHalf ? -1.0f : 1.0f;
    } else if (InputDown()) {
        target = 180;
        turn = rightHalf ? 1.0f : -1.0f;
    } else if (InputLeft()) {
        target = 270;
        turn = lowerHalf ? 1.0f : -1.0f;
    } else {
        moving = 0;
    }
    if (moving) {
        if (std::fabs(a - target) > c.acceleration) {
            s.speedX += c.acceleration * turn;
        } else {
            a = target;
            s.speedX = 0;
        }
    }
    s.angle = std::fmod(a + 180.0f, 360.0f);
    return moving;
}

int TPlayer::SteerByDirections() {
    TSprite1& s = *sprite;
    const TPlayerConfig& c = *config;
    const TSpriteConfig& sc = *s.config;
    int L = InputLeft() ? canMoveX : 0, R = InputRight() ? canMoveX : 0;
    int U = InputUp() ? canMoveY : 0, D = InputDown() ? canMoveY : 0;
    if (c.diagonalMove == 0 && (U || D)) L = R = 0;
    if (s.isJumping == 1) L = R = U = D = 0;
    switch (c.controlType) {
        case CONTROL_TYPE_UP_JUMP:
            if (U == 1 && s.isJumping == 0) {
                PlaySound(c.jumpSound);
                Jump();
            }
            U = D = 0;
            break;
        case CONTROL_TYPE_BUTTON_JUMP:
            if (InputFireHit() == 1 && s.isJumping == 0) {
                Jump();
                StartButtonTimer();
            }
            if (sc.doMazeMovement != 1) U = D = 0;
            break;
        case CONTROL_TYPE_PLATFORM_JUMP:
            if (InputFireHit() == 1 && s.isJumping == 0) {
                Jump();
                StartButtonTimer();
            }
            break;
        case CONTROL_TYPE_FLAP:
            // No steering along the push of a flap.
            if (c.flapSpeedX < 0) L = 0;
            if (c.flapSpeedX > 0) R = 0;
            if (c.flapSpeedY < 0) U = 0;
            if (c.flapSpeedY > 0) D = 0;
            if (InputFireHit() == 1 && Throttle("BUTTON_PRESS", c.buttonDelayMS) == 1) {
                PlaySound(c.flapSound);
                s.speedX += c.flapSpeedX;
                s.speedY += c.flapSpeedY;
                StartButtonTimer();
            }
            break;
        default: break;
    }
    if (!(L == 1 || R == 1 || U == 1 || D == 1)) return 0;

    s.angle = keyAngleTable[U][D][R][L];
    if (c.doPegMovement == 0) {
        s.speed += c.acceleration;
        if (L) s.speedX -= c.acceleration;
        if (R) s.speedX += c.acceleration;
        if (U) s.speedY -= c.acceleration;
        if (D) s.speedY += c.acceleration;
    } else {
        PlaySound(c.pegMoveSound);
        if (L) s.speedX -= c.pegSpeedX;
        if (R) s.speedX += c.pegSpeedX;
        if (U) s.speedY -= c.pegSpeedY;
        if (D) s.speedY += c.pegSpeedY;
        // One peg per press: the next step waits for the input to be reported afresh.
        FlushAllInput();
    }
    if (sc.rotationType == ROTATION_TYPE_FACING) {
        // Face the way the sprite last actually went.
        if (s.prevX != s.x || s.prevY != s.y) s.angle = AngleBetween(s.prevX, s.prevY, s.x, s.y);
        else s.angle = s.prevAngle;
        s.rotationAngle = s.angle;
    }
    return 1;
}

void TPlayer::Jump() {
    TSprite1& s = *sprite;
    s.speedY = -std::fabs(config->jumpSpeed);
    s.isJumping = 1;
    s.jumpInertiaX = config->jumpInertiaX;
    s.groundY = s.y;
}

void TPlayer::LimitSpeeds() {
    TSprite1& s = *sprite;
    const TRange& range = *config->speedRange;
    const float max = range.GetMax();
    s.speed = ClampBetween(s.speed, range.GetMin(), max);
    // Each component on its own, so a diagonal move can reach sqrt(2) times the maximum.
    s.speedX = ClampBetween(s.speedX, -max, max);
    if (s.isJumping == 0) s.speedY = ClampBetween(s.speedY, -max, max);
}

void TPlayer::TestBackground() {
    TSprite1& s = *sprite;
    const TEffectListPtr& effects = s.config->backgroundCollisionEffects;
    const float sx = s.speedX, sy = s.speedY;
    if (!s.TouchesBackground(s.x + sx, s.y + sy)) return;
    // The player decides which speeds stay, and probes the axes for a slide; the layer's effects
    // count once for the frame however many probes that takes.
    if (effects->HasEffect(EFFECT_HALT)) {
        if (!s.TouchesBackground(s.x + sx, s.y)) s.speedY = 0;       // slides along the free horizontal
        else if (!s.TouchesBackground(s.x, s.y + sy)) s.speedX = 0;  // or the free vertical
        else canMove = 0;                                            // blocked: no move this frame
    } else if (effects->HasEffect(EFFECT_SLOW)) {
        s.isSlow = 1;
    }
    level->RunnerHandleEffects(effects);
}

void TPlayer::Land() {
    TSprite1& s = *sprite;
    const float bottom = s.boundaryRangeY->GetMax();
    if (s.y >= bottom) {
        s.y = bottom;
        s.isJumping = 0;
    } else if (s.y >= s.groundY) {
        s.y = s.groundY;
        s.isJumping = 0;
    }
}
