#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The sides the shapes bounce between.
constexpr float kLeftSide = 0.05f * 540, kRightSide = 0.95f * 540;

// Where a shape running sideways is after that many frames, bounced off the sides on the way.
float RunOn(const TSprite1& shape, float frames) {
    const float span = kRightSide - kLeftSide;
    const float x = std::fmod(std::fabs(shape.x - kLeftSide + shape.speedX * frames + 2 * span), 2 * span);
    return kLeftSide + (x > span ? 2 * span - x : x);
}

}  // namespace

// Shape Invaders: stand under the lowest shape and fire, all judged where the cannon will be once the
// keys already pressed have reached it. Of the places along the row, go to the one nearest that aim
// which no bolt coming down will reach first, and whose way there passes under no bolt about to land.
// A shape faster than the cannon is not chased: the cannon waits and fires as its zigzag comes over.
TKeys PlayShapeInvaders(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& cannon = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    own.SeePushX(level, cannon, config);
    const float lag = float(own.Lag());
    const TRunOn then = own.RunOnX(cannon, config);
    const float x = then.x;
    const TSprite1* target = nullptr;
    for (int c : {0, 2, 4, 3})
        for (const auto& a : Actors(level, c))
            if (!target || a->sprite->y > target->y + 1 ||
                (std::fabs(a->sprite->y - target->y) <= 1 && std::fabs(a->sprite->x - x) < std::fabs(target->x - x)))
                target = a->sprite.get();
    // (leading it by the reaction and the time the shot takes to climb there)
    const float lead = target ? lag + (cannon.y - target->y) / 9 : 0;
    const float aim = target ? RunOn(*target, lead) : x;
    const bool outruns = target && std::fabs(target->speedX) > 1.8f;
    const float wanted = outruns ? x : aim;
    auto safe = [&](float at) {
        for (const auto& bolt : Actors(level, 1)) {
            const float dy = cannon.y - bolt->sprite->y - bolt->sprite->speedY * lag, bx = bolt->sprite->x;
            if (dy < -10 || dy > 110) continue;
            // (a bolt already over the cannon is one to leave, not one to pass under)
            const float ahead = (bx - x) * (at > x ? 1 : -1);
            if (std::fabs(bx - at) < 30 || (dy < 50 && ahead > 24 && ahead < std::fabs(at - x) + 30)) return false;
        }
        return true;
    };
    float go = x;
    for (float d = 0; d <= 540; d += 10)
        if (safe(wanted + d) || safe(wanted - d)) {
            go = safe(wanted - d) ? wanted - d : wanted + d;
            break;
        }
    // (a cannon still coasting there needs no more push)
    TowardX(keys, x + then.speedX * 1.5f, std::clamp(go, 27.0f, 513.0f), 4);
    keys.fire = !target || std::fabs(x - aim) < (outruns ? 10 : 8);
    return own.Press(keys);
}

}  // namespace players
