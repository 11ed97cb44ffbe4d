#include "players/games/player_kit.hpp"

#include "minigame/world/background.hpp"

namespace players {

namespace {

constexpr float kHalfWidth = 15, kHalfHeight = 21;  // the rocket, in play pixels

// The top of the crags in every art column of the level's crag layer.
const std::vector<int>& CragTops(const TLevel& level) {
    static std::vector<int> tops;
    static std::weak_ptr<TImage> seen;
    const TImagePtr& crags = level.Background(1)->image;
    if (seen.lock() != crags) {
        seen = crags;
        const int w = ImgWidth(crags), h = ImgHeight(crags);
        tops.assign(size_t(w), h);
        auto pixels = ImgLock(crags, 0);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (ImgReadPixel(pixels, x, y) >> 24) {
                    tops[size_t(x)] = y;
                    break;
                }
        ImgUnlock(crags, 0);
    }
    return tops;
}

// The cruising height for a crossing from x0 to x1: the rocket's centre well above every crag on the way.
float CruiseOver(const TLevel& level, float x0, float x1) {
    const auto& tops = CragTops(level);
    const int a = int(std::min(x0, x1) - kHalfWidth) / 3 - 2, b = int(std::max(x0, x1) + kHalfWidth) / 3 + 2;
    int top = 140;
    for (int x = std::max(a, 0); x <= std::min(b, int(tops.size()) - 1); ++x) top = std::min(top, tops[size_t(x)]);
    return std::min(150.0f, float(top * 3) - kHalfHeight - 24);
}

// Where the rocket falls to once the keys yet to act have reached it: its fall kept by the
// inertia, gravity added, and a puff for each fire press the thrusters take (one in 150 ms).
struct TFallOn {
    float y, speedY;
};
TFallOn FallOn(const TSprite1& rocket, const TPlayerConfig& config, const std::deque<TKeys>& toAct) {
    const float max = config.speedRange->GetMax();
    const int puffFrames = (config.buttonDelayMS * 60 + 999) / 1000;
    TFallOn at{rocket.y, rocket.y - rocket.prevY};
    int sincePuff = puffFrames;
    for (const TKeys& k : toAct) {
        at.speedY = at.speedY * config.inertiaY;
        if (k.fire && sincePuff >= puffFrames) at.speedY += config.flapSpeedY, sincePuff = 0;
        else ++sincePuff;
        at.speedY = std::clamp(at.speedY, -max, max) + rocket.config->gravity;
        at.y += at.speedY;
    }
    return at;
}

}  // namespace

// Candy Lander: cruise clear of the crags to above the nearest pad (a swaying one followed at its
// own speed), brake there, then sink onto it, puffing whenever the fall (or the climb to cruising
// height) runs too fast; all judged where the keys already pressed will have taken the rocket.
TKeys PlayCandyLander(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& rocket = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    own.SeePushX(level, rocket, config);
    const float lag = float(own.Lag());
    // (the rocket where the keys already pressed will have taken it)
    const TRunOn side = own.RunOnX(rocket, config);
    const TFallOn fall = FallOn(rocket, config, own.ToAct());
    const TSprite1* pad = NearestActor(level, {0, 5}).sprite;
    if (!pad) return own.Press(keys);
    const float padSpeed = pad->speedX + pad->GetDriftX(), dx = pad->x + padSpeed * lag - side.x;
    const float cruise = CruiseOver(level, side.x, pad->x);
    // Once sinking, a small slip is corrected on the way down rather than by climbing back.
    const bool sinking = fall.y > cruise + 10;
    const float slip = sinking ? 2.0f : 1.0f;
    const bool over = std::fabs(dx) < 6 * slip && std::fabs(side.speedX - padSpeed) < 0.3f * slip;
    // Sideways: a speed toward the pad that shrinks as it comes near, held with the arrows.
    float wantX = padSpeed + std::clamp(dx * 0.025f, -1.8f, 1.8f);
    // Up in the open sky, slide out of the way of a gumdrop about to hit; down in a pit, the walls are nearer.
    for (const auto& a : Actors(level, 1)) {
        if (sinking) break;
        const TSprite1& m = *a->sprite;
        for (int t = 0; t < 60; t += 4) {
            const float mx = m.x + m.speedX * (t + lag) - (side.x + side.speedX * t);
            const float my = m.y + m.speedY * (t + lag) - (fall.y + fall.speedY * t);
            if (std::hypot(mx, my) < 40) {
                wantX = mx > 0 ? -1.5f : 1.5f;
                break;
            }
        }
    }
    if (side.speedX < wantX - 0.05f) keys.right = true;
    if (side.speedX > wantX + 0.05f) keys.left = true;
    // Down: fall freely toward cruising height, then, once over the pad, as fast as the rocket falls
    // (a touchdown takes any speed; only the crags beside the pad must be missed).
    const float wantY = over ? 2.8f : (fall.y < cruise ? 2.2f : -0.4f);
    keys.fire = fall.speedY > wantY;
    return own.Press(keys);
}

}  // namespace players
