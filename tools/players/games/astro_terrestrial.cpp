#include "players/games/player_kit.hpp"

#include "minigame/world/background.hpp"

namespace players {

namespace {

constexpr float kHullBottom = 6;   // the hull ends this far above the saucer's centre
constexpr float kHalfWidth = 21;
constexpr float kHullMiddle = 20;  // and its middle this far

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
    return top + kHullBottom - 12;
}

}  // namespace

// Astro Terrestrial: pick the cow (or hay bale, or the hen) nearest across the farm that the beam
// can reach from a height where the hull clears everything, cross to it high enough to clear what lies between, sink over it and fire once the beam will
// meet it; buckshot on its way is dodged sideways and a jet let by below.
TKeys PlayAstroTerrestrial(const TLevel& level) {
    TKeys keys;
    const TSprite1& ufo = Hero(level);
    constexpr float kReach = 130;  // how far below the saucer's centre the beam still meets a top
    float goalX = ufo.x, goalTop = 0, goalSpeed = 0, best = std::numeric_limits<float>::max();
    for (int c : {0, 4, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float top = s.y - float(ImgHeight(s.image)) * 1.5f;
            if (LowestSafe(level, s.x, s.x) + kReach < top + 6) continue;
            const float d = std::fabs(s.x - ufo.x);
            if (d < best) best = d, goalX = s.x, goalTop = top, goalSpeed = s.speedX;
        }
    const float dx = goalX - ufo.x;
    const bool over = std::fabs(dx) < 24 && best < 1e9f;
    const float cruise = std::min(LowestSafe(level, ufo.x, goalX) - 20, 215.0f);
    float wantY = over ? std::min(LowestSafe(level, ufo.x, ufo.x) - 6, goalTop + 14 - kReach) : cruise;
    float wantVX = std::clamp(dx / 18, -2.5f, 2.5f);
    // Too low for what lies just ahead: rise before going on.
    if (ufo.y > LowestSafe(level, ufo.x, ufo.x + std::clamp(dx, -45.0f, 45.0f)) + 2) wantVX = 0;
    // Buckshot closing in is dodged sideways; a jet coming along the hull's height is let by
    // below it.
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& p = *a->sprite;
        const float px = p.x - ufo.x, py = p.y - ufo.y;
        if (std::hypot(px, py) < 120 && px * p.speedX + py * p.speedY < 0) wantVX = px * p.speedY - py * p.speedX > 0 ? 2.5f : -2.5f;
    }
    for (const auto& a : Actors(level, 3)) {
        const TSprite1& jet = *a->sprite;
        const float gap = jet.x - ufo.x, closing = jet.speedX != 0 ? -gap / jet.speedX : -1;
        if (closing > -10 && closing < 70 && std::fabs(jet.y - (ufo.y - kHullMiddle)) < 34) wantY = std::max(wantY, jet.y + kHullMiddle + 38);
    }
    const float wantVY = std::clamp((wantY - ufo.y) / 12, -2.5f, 2.5f);
    keys.right = ufo.speedX < wantVX - 0.2f;
    keys.left = ufo.speedX > wantVX + 0.2f;
    keys.down = ufo.speedY < wantVY - 0.2f;
    keys.up = ufo.speedY > wantVY + 0.2f;
    // The ring takes about (depth / 4.5) frames to sink to the cow's top.
    const float depth = goalTop - ufo.y, frames = depth / 4.5f;
    const float meetX = goalX + goalSpeed * frames - (ufo.x + ufo.speedX * frames);
    keys.fire = over && depth > 0 && depth < kReach && std::fabs(meetX) < 12 && level.lBullets.Count() == 0;
    return keys;
}

}  // namespace players
