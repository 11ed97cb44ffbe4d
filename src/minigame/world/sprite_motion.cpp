// How a sprite moves, turns, mirrors, animates and scales from one frame to the next.
#include <cmath>
#include <stdexcept>

#include "foundation/geometry.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/random.hpp"

namespace {
// Zero and NaN both give 0, since NaN fails both comparisons.
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// A perspective factor kept between a quarter and full speed; not a number gives a quarter.
float LimitSlowDown(float f) {
    if (!(f >= 0.25f)) return 0.25f;
    return f > 1.0f ? 1.0f : f;
}
}  // namespace

// retry is 0 on a frame's first call and 1 on the single re-run made when the maze blocks a move.
// t is the control type, which picks tunnel orbiting, speed resets and whether a blocked move may
// retry.
void TSprite1::UpdatePosition(int32_t t, int32_t retry) {
    Trace("sprite.UpdatePosition");
    const TSpriteConfig& c = *config;
    // The last nonzero directions survive a stop, so flipping and maze turns keep the sprite's
    // facing.
    if (speedX != 0) lastDirX = Sign(speedX);
    if (speedY != 0) lastDirY = Sign(speedY);
    isMoving = 0;
    // Driven and AI sprites without gravity get their speeds reset every frame. keepSpeedsOnce
    // spares exactly one frame from this, because it is cleared right after.
    if ((t == CONTROL_TYPE_DRIVE || t == CONTROL_TYPE_AI) && c.gravity == 0 && keepSpeedsOnce == 0) InitSpeed();
    keepSpeedsOnce = 0;

    // The tunnel sprite orbits the focal point at its starting distance, with speedX as degrees
    // per frame, and faces away from its heading: heading 90 with speedX 2 gives a = 92 and angle
    // 272. It returns before gravity, drift, prevX and the flip are touched.
    if (t == CONTROL_TYPE_TUNNEL) {
        const float heading = AngleBetween(c.focalPointX, c.focalPointY, x, y);
        const float radius = DistanceBetween(c.focalPointX, c.focalPointY, startX, startY);
        const float a = WrapBetween(heading + speedX * 1.0f, 0, 360);
        angle = std::fmod(a + 180.0f, 360.0f);
        x = MathSinDeg(a) * radius + c.focalPointX;
        y = c.focalPointY - radius * MathCosDeg(a);
        return;
    }

    // Gravity piles up in speedY every frame, except for maze movers that are not jumping.
    if (c.doMazeMovement == 0 || isJumping == 1) speedY += c.gravity;
    float dx = speedX + GetDriftX();
    float dy = speedY + GetDriftY();

    const float vx = c.vanishingPointX, vy = c.vanishingPointY;
    // With both vanishing coordinates set, the step scales with the distance to the point over
    // screenCenterY. Distance 100 with screenCenterY 200 gives 0.5; distance 20 would give 0.1 and
    // is raised to 0.25.
    if (vx != 0 && vy != 0) {
        const float f = LimitSlowDown(DistanceBetween(vx, vy, x, y) / screenCenterY);
        dx *= f;
        dy *= f;
    } else {
        if (vx != 0) dx *= LimitSlowDown(std::fabs(vx - x) / screenCenterX);
        if (vy != 0) dy *= LimitSlowDown(std::fabs(vy - y) / screenCenterY);
    }
    collidedWithMaze = 0;

    const auto& levelConfig = level->config;
    if (levelConfig && levelConfig->mazeExists && levelConfig->maze && c.doMazeMovement == 1 && isJumping == 0) {
        const TMaze& m = *levelConfig->maze;
        // This handles starting a horizontal move from rest on that axis. If the sprite sits at
        // least a full step off its row, it keeps going vertically in its last direction;
        // otherwise it snaps onto the row and turns. With speed 2, an offset of 3 keeps it
        // vertical and an offset of 1 moves y by 1.
        if (dx != 0 && prevSpeedX == 0) {
            const float o = m.GridOffsetY(y);
            if (o != 0 && std::fabs(o) >= speed) {
                speedY = speed * lastDirY;
                speedX = 0;
                dx = 0;
                dy = speedY;
            } else {
                y += o;
                speedY = 0;
                dy = 0;
            }
        }
        if (dy != 0 && prevSpeedY == 0) {
            const float o = m.GridOffsetX(x);
            if (o != 0 && std::fabs(o) >= speed) {
                speedX = speed * lastDirX;
                speedY = 0;
                dx = speedX;
                dy = 0;
            } else {
                x += o;
                speedX = 0;
                dx = 0;
            }
        }
        // Walls are checked only at a peg: horizontally first, and vertically only when the
        // horizontal step is clear.
        if (m.AlignedToPeg(x, y)) {
            HandleEffects(c.mazePegEffects);
            // On a non-AI first try, the blocked axis is dropped, the other axis takes back its
            // previous speed, and the move runs again with retry 1, so it recurses at most once.
            // AI and retried moves just lose the blocked step.
            const bool mayRetry = t != CONTROL_TYPE_AI && retry == 0;
            if (CollidesWithMaze(x + dx, y) == 1) {
                dx = 0;
                if (mayRetry) {
                    speedX = 0;
                    if (prevSpeedY != 0) speedY = prevSpeedY;
                    UpdatePosition(t, 1);
                    return;
                }
            } else if (CollidesWithMaze(x, y + dy) == 1) {
                dy = 0;
                if (mayRetry) {
                    speedY = 0;
                    if (prevSpeedX != 0) speedX = prevSpeedX;
                    UpdatePosition(t, 1);
                    return;
                }
            }
        }
    }

    // Jump inertia damps only the horizontal step.
    if (isJumping) dx *= jumpInertiaX;
    prevX = x;
    prevY = y;
    // Slow sprites cover about a third of the step.
    if (isSlow == 1) {
        dx *= 0.33f;
        dy *= 0.33f;
    }
    // Climbing fixes the vertical step at climbSpeed and keeps its sign: dy = -7 with climbSpeed 3
    // becomes -3.
    if (c.climbSpeed > 0 && dy != 0 && !isJumping) dy = Sign(dy) * c.climbSpeed;
    x += dx;
    y += dy;
    isMoving = (x != prevX || y != prevY) ? 1 : 0;
    // The speeds, not the applied steps, are kept for the next frame's turn tests above.
    prevSpeedX = speedX;
    prevSpeedY = speedY;
    UpdateFlip();
}

// With a period, the drift swings as a sine over driftMSX milliseconds. At 250 ms into a 1000 ms
// period the phase is 90 degrees, giving the full driftX. Without a period, or while jumping, the
// drift is constant.
float TSprite1::GetDriftX() const {
    const TSpriteConfig& c = *config;
    if (c.driftMSX != 0 && !isJumping)
        return c.driftX * MathSinDeg(std::floor(float(GameMillisecs()) / c.driftMSX * 360.0f));
    return c.driftX;
}

// This uses cosine, so with equal periods the vertical drift runs a quarter period ahead of the
// horizontal one.
float TSprite1::GetDriftY() const {
    const TSpriteConfig& c = *config;
    if (c.driftMSY != 0 && !isJumping)
        return c.driftY * MathCosDeg(std::floor(float(GameMillisecs()) / c.driftMSY * 360.0f));
    return c.driftY;
}

void TSprite1::UpdateWobble() {
    const TSpriteConfig& c = *config;
    if (c.wobbleMS == 0) return;
    const int now = GameMillisecs();
    // New offsets are drawn once per wobbleMS. The wobble sizes are truncated first, so wobbleX
    // 2.9 yields an offset between -2 and 2.
    if (wobbleLastMS + c.wobbleMS < now) {
        wobbleLastMS = now;
        // RandInt takes its bounds in either order, so a negative wobble is as wide as a positive one.
        const int wx = TruncateToInt(c.wobbleX), wy = TruncateToInt(c.wobbleY);
        wobbleOffsetX = float(RandInt(-wx, wx));
        wobbleOffsetY = float(RandInt(-wy, wy));
    }
}

void TSprite1::UpdateFlip() {
    // For left-right flips, a zero lastDirX keeps the current flip. The up-down case only ever
    // sets -1 here.
    switch (config->flipType) {
        case FLIP_TYPE_LEFT_RIGHT:
        case FLIP_TYPE_LEFT_RIGHT_SHOOT:
            if (lastDirX < 0) flipScaleX = -1;
            else if (lastDirX > 0) flipScaleX = 1;
            break;
        case FLIP_TYPE_UP_DOWN:
            if (lastDirY < 0) flipScaleY = -1;
            break;
        case FLIP_TYPE_STATIC_X: flipScaleX = -1; break;
        case FLIP_TYPE_STATIC_Y: flipScaleY = -1; break;
        case FLIP_TYPE_CENTER_X: flipScaleX = x > screenCenterX ? -1.0f : 1.0f; break;
        case FLIP_TYPE_CENTER_Y: flipScaleY = y > screenCenterY ? -1.0f : 1.0f; break;
        default: break;
    }
}

void TSprite1::UpdateAnimation() {
    const TSpriteConfig& c = *config;
    // A single-frame sprite, or one with no animation type, is left at its frame.
    if (animationFrames == 1 || c.animType == ANIMATION_TYPE_NONE) return;
    Trace("animate");
    const int now = GameMillisecs();
    if (c.animType == ANIMATION_TYPE_CONSTANT || (c.animType == ANIMATION_TYPE_MOVE && isMoving == 1)) {
        // This steps one frame per animSpeedMS. A climber then uses frames 0 and 1 while
        // vertically still and frames 2 and 3 while climbing: with four frames and speedY nonzero,
        // frame 3 steps to 0 and is mapped to 2.
        if (animLastMS + c.animSpeedMS < now) {
            frame = animationFrames > 0 ? (frame + 1) % animationFrames : 0;
            if (c.climbSpeed != 0 && !isJumping) frame = frame % 2 + (speedY != 0 ? 2 : 0);
            animLastMS = now;
        }
    }
    // A sprite moving against its last horizontal direction restarts the animation timer, which
    // holds off the next frame step by a full period.
    if (c.flipType == FLIP_TYPE_LEFT_RIGHT && Sign(speedX) != 0 && Sign(speedX) != lastDirX) animLastMS = now;
    // The frame is copied from the chosen background and clamped to this sprite's last frame. An
    // index past the level's backgrounds throws.
    if (c.animWithBkg >= 0) {
        if (size_t(c.animWithBkg) >= level->lBackgrounds.Count())
            throw std::runtime_error("ANIMATE_WITH_BACKGROUND too high");
        frame = level->lBackgrounds.ValueAtIndex(size_t(c.animWithBkg))->frame;
        if (frame > animationFrames - 1) frame = animationFrames - 1;
    }
}

void TSprite1::UpdateScale() {
    const TSpriteConfig& c = *config;
    const float L = level->scale;
    const float vx = c.vanishingPointX, vy = c.vanishingPointY;
    // Perspective scale is rounded up to sixths of L: f = 0.4 gives ceil(2.4) / 6 = 0.5 of L. It
    // is then kept large enough for a drawn width of at least 4 pixels and capped at L. A
    // non-finite result, as when a zero-width image gives 4 / 0, falls back to L.
    if (vx != 0 || vy != 0) {
        const float w = float(ImgWidth(image)) * L;
        float f;
        if (vx != 0 && vy != 0) {
            f = DistanceBetween(x, y, vx, vy) / 216.0f;
        } else {
            // A vanishing point on the far edge itself leaves the sprite at its normal size.
            const float far = vx != 0 ? std::fabs(vx - kPlayWidth) : std::fabs(vy - kPlayHeight);
            // The single-axis factor is the sprite's distance from the vanishing point over the
            // point's distance from the far edge of play, so a sprite halfway between them gets
            // 0.5.
            const float near = vx != 0 ? std::fabs(vx - x) : std::fabs(vy - y);
            f = far == 0 ? 1.0f : near / far;
        }
        scale = std::ceil(f * 6.0f) / 6.0f * L;
        if (w * scale < 4.0f) scale = 4.0f / w;
        if (scale > L) scale = L;
        if (!std::isfinite(scale)) scale = L;
    }
    // A running scale timer replaces any perspective scale, moving linearly from startScale to
    // endScale, times L.
    if (c.scaleTimerMS > 0) scale = (c.startScale + scaleTimer->Progress() * (c.endScale - c.startScale)) * L;
}

void TSprite1::UpdateRotation() {
    const TSpriteConfig& c = *config;
    switch (c.rotationType) {
        case ROTATION_TYPE_NONE: return;
        case ROTATION_TYPE_FACING: rotationAngle = angle; return;
        case ROTATION_TYPE_POINT: rotationAngle = AngleBetween(x, y, c.rotationPointX, c.rotationPointY); return;
        default: break;
    }
    const int now = GameMillisecs();
    // Stepped rotation advances one frame per rotationSpeedMS; a zero or negative speed never
    // steps.
    if (rotationSpeedMS <= 0 || rotationLastMS + rotationSpeedMS >= now) return;
    Trace("rotate");
    const int32_t n = c.rotationFrames;
    const bool pingPong = c.rotationType == ROTATION_TYPE_PING_PONG;
    rotationFrame += rotationDir;
    // Looping rotation wraps past the end to frame 1, and below 0 to frame n - 2. Ping-pong stops
    // at the end and reverses.
    if (rotationFrame > n - 1) {
        if (pingPong) {
            rotationFrame = n - 1;
            rotationDir = -std::abs(rotationDir);
        } else {
            rotationFrame = 1;
        }
    }
    if (rotationFrame < 0) {
        if (pingPong) {
            rotationFrame = 0;
            rotationDir = std::abs(rotationDir);
        } else {
            rotationFrame = n - 2;
        }
    }
    rotationLastMS = now;
    // With fewer than two frames, the n - 1 below would be zero, so the angle stays at the range's
    // minimum.
    if (n < 2) {  // a single step never turns
        rotationFrame = 0;
        rotationAngle = std::floor(c.rotationRange->GetMin());
        return;
    }
    // Frames spread the range evenly: minimum 0, size 90, n = 4 and frame 2 give floor(0 + 2 * 90
    // / 3) = 60.
    rotationAngle = std::floor(c.rotationRange->GetMin() + float(rotationFrame) * c.rotationRange->GetSize() / float(n - 1));
}
