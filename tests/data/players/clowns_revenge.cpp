#include "data/players/player_kit.hpp"

namespace players {

// Clowns Revenge: ride under the nearest heckler and lob pies while under one (or under a balloon);
// a tomato coming down on the clown is met with a pie, or dodged when the pies are all in the air,
// and a lion is kept off by riding away from where its leap comes down.
TKeys PlayClownsRevenge(const TLevel& level) {
    TKeys keys;
    const TSprite1& clown = Hero(level);
    const TNearest heckler = NearestActor(level, {0}, [&](const TSprite1& s) { return s.y < clown.y; });
    float aim = heckler.sprite ? heckler.sprite->x : 270.0f;
    for (int c : {0, 3})
        for (const auto& a : Actors(level, c))
            if (std::fabs(a->sprite->x - clown.x) < 10) keys.fire = true;
    for (const auto& a : Actors(level, 1)) {
        const TSprite1& tomato = *a->sprite;
        if (tomato.speedY <= 0 || tomato.y > clown.y) continue;
        const float frames = (clown.y - tomato.y) / tomato.speedY, landsAt = tomato.x + tomato.speedX * frames;
        if (frames > 45 || std::fabs(landsAt - clown.x) > 24) continue;
        keys.fire = true;
        if (int(level.lBullets.Count()) >= 2 && frames < 25) aim = clown.x + (landsAt > clown.x ? -60.0f : 60.0f);
    }
    // A lion coming down near the clown: ride away from where it lands (under the top of a leap is safe).
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& lion = *a->sprite;
        const float frames = FramesToFall(lion, clown.y - 6), landsAt = lion.x + lion.speedX * frames;
        const bool low = lion.y > clown.y - 45 && std::fabs(lion.x - clown.x) < 45;
        if ((frames >= 0 && frames < 40 && std::fabs(landsAt - clown.x) < 40) || low)
            aim = clown.x + ((low ? lion.x : landsAt) > clown.x ? -90.0f : 90.0f);
    }
    TowardX(keys, clown.x, std::clamp(aim, 40.0f, 500.0f), 4);
    return keys;
}

}  // namespace players
