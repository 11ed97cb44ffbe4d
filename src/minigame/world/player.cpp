// The player's life in a level: start, shots, respawn, its move loop and its drawing.
#include "minigame/world/player.hpp"

#include <cmath>

#include "foundation/game_input.hpp"
#include "foundation/geometry.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {
// Returns 1, -1 or 0 by the sign of v.
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

void TPlayer::Cleanup() {
    Trace("cleanup player");
    level = nullptr;
    // The sprite is cleaned up before it is dropped.
    if (sprite) {
        sprite->Cleanup();
        sprite = nullptr;
    }
    // The channel belongs to the configuration and serves the next start of the level.
    if (config && config->moveChannel) SndPauseChannel(config->moveChannel);
}

void TPlayer::Init(const std::shared_ptr<TPlayerConfig>& configuration) {
    config = configuration;
    const TPlayerConfig& c = *config;
    // The sprite starts at the configured start point; the same point is kept for respawns.
    sprite = c.spriteConfig->NewSprite(level, c.startX, c.startY, nullptr);
    sprite->startX = c.startX;
    sprite->startY = c.startY;
    InitSpeed();
    const TRange& rx = *c.spriteConfig->boundaryRangeX;
    const TRange& ry = *c.spriteConfig->boundaryRangeY;
    // A boundary range whose minimum equals its maximum pins the player on that axis.
    canMoveX = rx.GetMin() != rx.GetMax() ? 1 : 0;
    canMoveY = ry.GetMin() != ry.GetMax() ? 1 : 0;
}

void TPlayer::MoveToRespawn() {
    const TPlayerConfig& c = *config;
    const float lx = level->lastPlayerX, ly = level->lastPLayerY;
    // With no respawn points, or a last position of exactly (0, 0), the sprite stays where it is.
    if (c.respawnPoints.IsEmpty() || (lx == 0 && ly == 0)) return;
    // A point must lie on the same side of the last position as the start, and no farther than the
    // best so far. Example: with last x 100 and start x 50, a point at 80 (20 away) wins, while
    // 130 is skipped. On ties the later point wins, and a respawn type other than these two picks
    // none.
    float best = DistanceBetween(c.startX, c.startY, lx, ly);
    const float sx = Sign(c.startX - lx), sy = Sign(c.startY - ly);
    c.respawnPoints.ForEach([&](const std::shared_ptr<TPoint1>& p) {
        const bool sameSide = (c.respawnType == RESPAWN_POINTS_HORIZONTAL && Sign(p->x - lx) == sx) ||
                              (c.respawnType == RESPAWN_POINTS_VERTICAL && Sign(p->y - ly) == sy);
        if (!sameSide) return;
        const float d = DistanceBetween(p->x, p->y, lx, ly);
        if (d <= best) {
            sprite->x = p->x;
            sprite->y = p->y;
            best = d;
        }
    });
}

void TPlayer::InitSpeed() {
    TSprite1& s = *sprite;
    const TSpriteConfig& sc = *s.config;
    s.speed = config->startSpeed;
    s.angle = config->startAngle;
    if (sc.rotationType == ROTATION_TYPE_FACING) {
        s.rotationAngle = s.angle;
        // Example: 36 rotation frames and an angle of 90 give frame 9.
        s.rotationFrame = TruncateToInt(float(sc.rotationFrames) * (s.rotationAngle / 360.0f));
    }
    s.InitSpeed();
}

void TPlayer::PauseLoop() {
    const TChannelPtr& channel = config->moveChannel;
    if (channel && SndChannelPlaying(channel)) {
        // The flag is set only when the loop was actually playing, so ResumeLoop never starts a
        // silent channel.
        channelIsPaused = 1;
        SndPauseChannel(channel);
    }
}

void TPlayer::ResumeLoop() {
    if (channelIsPaused == 1) SndResumeChannel(config->moveChannel);
}

void TPlayer::StopLoop() {
    const TChannelPtr& channel = config->moveChannel;
    if (channel && SndChannelPlaying(channel)) SndStopChannel(channel);
}

void TPlayer::Update() {
    Bench("player.update");
    UpdatePosition();
    const int32_t t = config->controlType;
    // These types jump or flap with fire and never shoot.
    if (t == CONTROL_TYPE_BUTTON_JUMP || t == CONTROL_TYPE_FLAP || t == CONTROL_TYPE_PLATFORM_JUMP) return;
    // The throttle key spaces shots at least buttonDelayMS apart.
    if (InputFireHit() == 1 && Throttle("BUTTON_PRESS", config->buttonDelayMS) == 1) {
        Shoot();
        buttonImageTimer->Start(0);
    }
}

void TPlayer::StartButtonTimer() {
    // The button picture shows only when the configuration has one and a positive duration.
    if (config->buttonImage && config->buttonImageDurationMS > 0) buttonImageTimer->Start(config->buttonImageDurationMS);
}

void TPlayer::Shoot() {
    const TPlayerConfig& c = *config;
    TMiniGame* game = level->minigame;
    // A lost game fires no shots.
    if (game && game->doLoseGame == 1) return;
    // A limit of 0 or below forbids shooting; the limit counts every bullet in the level.
    if (c.maxBulletsOnScreen <= 0 || level->lBullets.Count() >= size_t(c.maxBulletsOnScreen)) return;
    PlaySound(c.shootSound);
    const TLevelConfig& lc = *level->config;
    // The level's button effects run before the bullet exists, and only with a runner.
    if (game && lc.buttonEffects && lc.buttonEffects->hasEffects()) game->HandleEffects(lc.buttonEffects);

    auto bullet = std::make_shared<TBullet>();
    bullet->level = level;
    bullet->Init(lc.bulletConfig);
    const TBulletConfig& bc = *lc.bulletConfig;
    const TSprite1& s = *sprite;
    const TSpriteConfig& sc = *s.config;
    float a = 0;
    // Example: a left-right-shooting sprite last moving left fires at 270, plus the configured
    // bullet angle; any other angle type starts from 0.
    if (bc.angleType == ANGLE_FACING) {
        if (sc.rotationType == ROTATION_TYPE_FACING || sc.rotationType == ROTATION_TYPE_POINT) a = s.angle;
        else if (sc.flipType == FLIP_TYPE_LEFT_RIGHT_SHOOT) a = s.lastDirX < 0 ? 270.0f : 90.0f;
        else a = s.angle;
    }
    a += bc.angle;

    bullet->sprite = bc.spriteConfig->NewSprite(level, s.x, s.y, nullptr);
    TSprite1& b = *bullet->sprite;
    b.angle = a;
    b.speed = bc.speed;
    if (b.config->rotationType == ROTATION_TYPE_FACING) b.rotationAngle = a;
    if (bc.speed != 0) {
        // A moving bullet starts just outside the player.
        const float L = level->scale;
        const float r = bc.spawnRadiusOffset + std::floor(float(ImgWidth(s.image)) * L / 2) +
                        std::floor(float(ImgWidth(b.image)) * L / 2);
        b.x += r * MathSinDeg(a);
        b.y -= r * MathCosDeg(a);
    }
    b.InitSpeed();
    level->lBullets.AddLast(bullet);
}

void TPlayer::Render() {
    Bench("player.render");
    const TMiniGame* game = level->minigame;
    const int now = GameMillisecs();
    // The player is hidden while the treasure blinks, or for the first 150 ms of each 300 ms while
    // the player blinks.
    if (game && (game->doBlinkTreasure == 1 || (game->doBlinkPlayer == 1 && now % 300 < 150))) return;
    // A ghost is drawn at half alpha; alpha goes back to 1 after any drawing path.
    if (game && game->isGhost == 1) GfxSetAlpha(0.5f);
    const TPlayerConfig& c = *config;
    TSprite1& s = *sprite;
    // During a transition only the level's pre-player image is drawn, if there is one, and the
    // sprite is not.
    if (game && game->isTransition == 1) {
        const TImagePtr& pre = level->config->prePlayerImage;
        if (pre) {
            GfxSetScale(level->scale, level->scale);
            GfxDrawImage(pre, std::floor(s.x) - level->cameraX, std::floor(s.y) - level->cameraY, 0);
            GfxSetScale(1, 1);
        }
    } else if (c.thrustImage && InputUp()) {
        const int step = c.thrustImageAnimSpeedMS;
        // Without an animation time the thrust picture stays on its first frame.
        const int frame = step > 0 && now % (2 * step) < step ? 1 : 0;
        s.Render(c.thrustImage, frame, 0);
    } else if (c.buttonImage && buttonImageTimer->isOn()) {
        s.Render(c.buttonImage, 0, 0);
    } else if (c.jumpImage && s.isJumping) {
        s.Render(c.jumpImage, 0, 0);
    } else {
        s.Render(nullptr, 0, 0);
    }
    GfxSetAlpha(1);
}

void TPlayer::PlaySound(const TSoundPtr& sound) const {
    // The sound is placed by the sprite's x, and it is skipped without a runner.
    if (sound && level->minigame) level->minigame->PlayMinigameSound(sound, sprite->x);
}
