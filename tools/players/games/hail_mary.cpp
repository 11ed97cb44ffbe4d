#include "players/games/player_kit.hpp"

namespace players {

// Hail Mary: run to where the next ball comes down to head height and wait under it, and leap for
// a ball passing just overhead unless a defender would be there when the leap comes down. A
// defender charging in is leapt just before he arrives, so the leap is at its height as they cross.
// All is judged where the receiver, the balls and the defenders will be once the keys already
// pressed reach the receiver.
TKeys PlayHailMary(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& receiver = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    if (receiver.isJumping) own.SeePush(level, 0);  // (in a leap the arrows do not push)
    else own.SeePushX(level, receiver, config);
    const float lag = float(own.Lag());
    const float hands = receiver.y - 20;
    const float x = receiver.isJumping ? receiver.x + receiver.speedX * lag : own.RunOnX(receiver, config).x;
    bool charged = false;
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const float dx = a->sprite->x - receiver.x, closing = a->sprite->speedX - receiver.speedX;
            if (dx * closing >= 0) continue;
            const float contact = (std::fabs(dx) - 34) / std::fabs(closing);  // frames until they touch
            if (contact < 10 + lag) keys.fire = true;
            charged = charged || contact < 60 + lag;
        }
    float aim = x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 3, 4})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& ball = *a->sprite;
            const float t = FramesToFall(ball, hands);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(ball.x + ball.speedX * t, 30.0f, 510.0f);
            // (where the ball is when a leap asked for now starts)
            const float k = lag, bx = ball.x + ball.speedX * k;
            const float by = ball.y + ball.speedY * k + ball.config->gravity * k * k / 2;
            const bool overhead = by < hands && hands - by < 70 && std::fabs(bx - x) < 40;
            keys.fire = keys.fire || (overhead && ball.speedY + ball.config->gravity * k > 0 && !charged);
        }
    TowardX(keys, x, aim, 6);
    return own.Press(keys);
}

}  // namespace players
