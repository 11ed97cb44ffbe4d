#include "players/games/player_kit.hpp"

#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/world/background.hpp"

namespace players {

namespace {

constexpr float kHullBottom = 3;   // the hull ends this far below the saucer's centre
constexpr float kHalfWidth = 21;
constexpr float kHullMiddle = 20;  // and its middle this far above
constexpr float kBeamFrom = 39;    // the beam's ring leaves this far below the saucer's centre
constexpr float kTop = 2.5f;       // the saucer's top speed on each axis

// The top of the solid farm in every play column (the layer is drawn at 3x).
const std::vector<float>& FarmTops(const TLevel& level) {
    static std::vector<float> tops;
    static const void* seen = nullptr;
    const TImagePtr& farm = level.Background(1)->image;
    if (seen != farm.get()) {
        seen = farm.get();
        const int w = ImgWidth(farm), h = ImgHeight(farm);
        tops.assign(size_t(w), float(h * 3));
        auto pixels = ImgLock(farm, 0);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (ImgReadPixel(pixels, x, y) >> 24) {
                    tops[size_t(x)] = float(y * 3);
                    break;
                }
        ImgUnlock(farm, 0);
    }
    return tops;
}

// How low the saucer's centre may go anywhere from x0 to x1, its hull clear of the farm by a margin.
float LowestSafe(const TLevel& level, float x0, float x1) {
    const auto& tops = FarmTops(level);
    float top = 420;
    const int a = int(std::min(x0, x1) - kHalfWidth - 6) / 3, b = int(std::max(x0, x1) + kHalfWidth + 6) / 3;
    for (int x = std::max(a, 0); x <= std::min(b, int(tops.size()) - 1); ++x) top = std::min(top, tops[size_t(x)]);
    return top - kHullBottom - 6;
}

// The arrows that bring a speed toward the one wanted.
void Steer(bool& less, bool& more, float speed, float wanted) {
    more = speed < wanted - 0.2f;
    less = speed > wanted + 0.2f;
}

}  // namespace

// Astro Terrestrial: judge the saucer where the arrows pressed that have yet to act will have
// glided it; pick the cow (or hay bale, or the hen) nearest across the farm that the beam can reach
// from a height where the hull clears everything, cross to it high enough to clear what lies
// between, sink over it and shine the beam once, shone from there, its ring will meet the animal;
// buckshot on its way is dodged sideways and a jet let by below.
TKeys PlayAstroTerrestrial(const TLevel& level) {
    static TOwnKeys own;
    static int sinceBeam = 0;
    TKeys keys;
    const TSprite1& ufo = Hero(level);
    own.See(level, std::hypot(ufo.speedX, ufo.speedY) < 0.05f);
    const std::deque<TKeys> toAct = own.ToAct();
    const float lag = float(toAct.size());
    float x = ufo.x, y = ufo.y, vx = ufo.speedX, vy = ufo.speedY;
    Glide(*level.player->config, toAct, x, y, vx, vy);
    y = std::clamp(y, 0.05f * 420, 0.92f * 420);
    const TBulletConfig& beam = *level.config->bulletConfig;
    const float reach = kBeamFrom + beam.speed * float(beam.timerMS) * 60 / 1000;
    // Once the counter is full a hay bale still out holds the level open: only it is worth going for.
    const bool cowsDone = level.counterGoal > 0 && level.counter >= level.counterGoal;
    float goalX = x, goalTop = 0, goalSpeed = 0, best = std::numeric_limits<float>::max();
    for (int c : {0, 4, 5})
        for (const auto& a : Actors(level, c)) {
            if (c == 0 && cowsDone) continue;
            const TSprite1& s = *a->sprite;
            const float top = s.y - float(ImgHeight(s.image)) * 1.5f;
            if (LowestSafe(level, s.x, s.x) + reach < top + 8) continue;
            // An animal a farmer is pacing toward is beamed up under his gun: keep to those away
            // from the farmers.
            // (a bale out holds a finished level open, and pays a letter: take it when near)
            float d = std::fabs(s.x + s.speedX * lag - x) - (c == 4 ? 100.0f : 0.0f);
            for (const auto& f : Actors(level, 1))
                if (std::fabs(f->sprite->x + f->sprite->speedX * 60 - s.x) < 90) d += 150;
            if (d < best) best = d, goalX = s.x + s.speedX * lag, goalTop = top, goalSpeed = s.speedX;
        }
    const bool found = best < 1e9f;
    const float dx = goalX - x;
    const bool over = std::fabs(dx) < 24 && found;
    const float cruise = std::min(LowestSafe(level, x, goalX) - 20, 215.0f);
    float wantY = over ? std::min(LowestSafe(level, x, x), goalTop + 16 - reach) : cruise;
    // Keep pace with the animal and close the gap, slowing down in time: with no arrow held the
    // saucer glides on about 14 times its speed.
    float wantVX = std::clamp(goalSpeed + dx / 16, -kTop, kTop);
    // Too low for what lies just ahead: rise before going on.
    if (y > LowestSafe(level, x, x + std::clamp(dx, -45.0f, 45.0f)) + 2) wantVX = 0;
    // Buckshot closing in, judged from where the saucer will be, is dodged sideways, away from the
    // side most of the pellets pass; a jet coming along the hull's height is let by below it.
    float side = 0;
    bool shotAt = false;
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& p = *a->sprite;
        const float px = p.x + p.speedX * lag - x, py = p.y + p.speedY * lag - y;
        if (std::hypot(px, py) > 140 || px * p.speedX + py * p.speedY >= 0) continue;
        shotAt = true;
        side += (px * p.speedY - py * p.speedX) / std::hypot(px, py);
    }
    if (shotAt) wantVX = side > 0 ? kTop : -kTop;
    for (const auto& a : Actors(level, 3)) {
        const TSprite1& jet = *a->sprite;
        const float gap = jet.x + jet.speedX * lag - x, closing = jet.speedX != 0 ? -gap / jet.speedX : -1;
        if (closing > -10 && closing < 70 && std::fabs(jet.y - (y - kHullMiddle)) < 34) wantY = std::max(wantY, jet.y + kHullMiddle + 38);
    }
    Steer(keys.left, keys.right, vx, wantVX);
    Steer(keys.up, keys.down, vy, std::clamp((wantY - y) / 12, -kTop, kTop));
    // The ring sinks from under the hull where the saucer is as the press acts, and stays in that
    // column; it meets the animal's top after (depth / speed) frames.
    bool beamComing = false;
    for (const TKeys& k : toAct) beamComing = beamComing || k.fire;
    const float depth = goalTop - y - kBeamFrom, frames = std::max(depth, 0.0f) / beam.speed;
    const float meetX = goalX + goalSpeed * frames - x;
    ++sinceBeam;
    keys.fire = over && depth > -12 && depth + kBeamFrom < reach && std::fabs(meetX) < 10 && !beamComing &&
                level.lBullets.Count() == 0 && sinceBeam > level.player->config->buttonDelayMS * 60 / 1000 + 2;
    if (keys.fire) sinceBeam = 0;
    own.Press(keys, keys.left || keys.right || keys.up || keys.down);
    return keys;
}

}  // namespace players
