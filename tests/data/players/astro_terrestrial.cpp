#include "data/players/player_kit.hpp"

#include "minigame/world/background.hpp"

namespace players {

namespace {

constexpr float kHullBottom = 6;   // the hull ends this far above the saucer's centre
constexpr float kBeamBottom = 30;  // and the beam this far below it
constexpr float kHalfWidth = 21;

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

// Astro Terrestrial: pick the cow (or hay bale, or the hen) that is nearest and can be reached
// with the beam while the hull stays clear of the farm, cross to it high enough to clear what lies
// between, then sink over it until the beam sweeps it up. Fire pulses whenever the saucer falls
// below the height it wants; Down helps it sink faster.
TKeys PlayAstroTerrestrial(const TLevel& level) {
    TKeys keys;
    const TSprite1& ufo = Hero(level);
    float goalX = ufo.x, goalTop = 0, best = std::numeric_limits<float>::max();
    for (int c : {0, 4, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            // Of the places over it, the one where the saucer may sink lowest.
            float spot = s.x, deepest = -1;
            for (float dx = -15; dx <= 15; dx += 3) {
                const float low = LowestSafe(level, s.x + dx, s.x + dx);
                if (low > deepest + 1) deepest = low, spot = s.x + dx;
            }
            const float cowTop = s.y - float(ImgHeight(s.image)) * 1.5f + 3;
            if (deepest + kBeamBottom < cowTop + 8) continue;
            const float d = std::fabs(spot - ufo.x);
            if (d < best) best = d, goalX = spot, goalTop = cowTop;
        }
    const float dx = goalX - ufo.x;
    const bool over = std::fabs(dx) < 6;
    // Over it, sink until the beam reaches down its side, the hull just above a farmer's hat.
    const float wantY = over ? std::min(LowestSafe(level, ufo.x, ufo.x) - 4, goalTop + 30 - kBeamBottom)
                             : std::min(LowestSafe(level, ufo.x, goalX) - 20, 300.0f);
    // Arrive rather than run past: the saucer drifts a while after a key is let go. Too low for what
    // lies just ahead, it holds still until it has risen.
    const float step = std::clamp(dx, -40.0f, 40.0f) + ufo.speedX * 15;
    const bool clear = ufo.y <= LowestSafe(level, ufo.x, ufo.x + step);
    const float wantSpeed = clear ? std::clamp(dx / 30, -2.5f, 2.5f) : 0.0f;
    keys.right = ufo.speedX < wantSpeed - 0.15f;
    keys.left = ufo.speedX > wantSpeed + 0.15f;
    const float ahead = ufo.y + ufo.speedY * 8;
    keys.fire = ahead > wantY;
    keys.down = ahead < wantY - 30;
    return keys;
}

}  // namespace players
