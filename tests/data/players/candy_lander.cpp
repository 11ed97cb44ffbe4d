#include "data/players/player_kit.hpp"

namespace players {

// Candy Lander: cruise high over the crags to above the nearest pad, brake there, then sink onto it
// slowly, puffing whenever the fall (or the climb to cruising height) runs too fast.
TKeys PlayCandyLander(const TLevel& level) {
    TKeys keys;
    const TSprite1& rocket = Hero(level);
    const TSprite1* pad = NearestActor(level, {0, 5}).sprite;
    if (!pad) return keys;
    const float cruise = 150, dx = pad->x - rocket.x;
    const bool over = std::fabs(dx) < 6 && std::fabs(rocket.speedX) < 0.3f;
    // Sideways: a speed toward the pad that shrinks as it comes near, held with the arrows.
    const float wantX = std::clamp(dx * 0.02f, -1.2f, 1.2f);
    if (rocket.speedX < wantX - 0.05f) keys.right = true;
    if (rocket.speedX > wantX + 0.05f) keys.left = true;
    // Down: fall freely toward cruising height, then gently once over the pad.
    const float wantY = over ? (pad->y - rocket.y > 60 ? 1.6f : 1.0f) : (rocket.y < cruise ? 1.2f : -0.4f);
    keys.fire = rocket.speedY > wantY;
    return keys;
}

}  // namespace players
