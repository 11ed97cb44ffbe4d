// A sprite meeting the edges of its boundary ranges: wrapping, halting, bouncing and the
// row-dropping bounce of a centipede chain.
#include <cmath>

#include "foundation/geometry.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"

// X is handled first. When its effects leave the sprite outside, the X list is returned at once
// and Y is not looked at until the next frame.
TEffectListPtr TSprite1::CheckBoundaries() {
    Trace("sprite.CheckBoundaries");
    const TSpriteConfig& c = *config;
    const TEffectListPtr& ex = c.boundaryXEffects;
    // Until the sprite has been inside the range, no effects apply. The frame it first arrives
    // only sets the flag, and effects start on the next frame.
    if (enteredBoundaryX == 1) {
        if (ex) {
            Trace("handle boundary effects");
            ApplyBoundaryEffects(x, *boundaryRangeX, *ex);
            if (ex->hasEffects()) {
                if (ex->HasEffect(EFFECT_BOUNCE)) {
                    // The vertical step of a bouncing row is taken only on a frame with a real
                    // bounce.
                    if (BoundaryBounceX() && ex->HasEffect(EFFECT_MOVE_Y)) y += ex->GetEffect(EFFECT_MOVE_Y)->val;
                } else if (ex->HasEffect(EFFECT_BOUNCE_CENTIPEDE)) {
                    BoundaryBounceCentipedeX(*ex);
                }
                // Wrapping, halting and bouncing all bring the value back in range. A list with
                // none of them leaves the sprite outside, and the caller gets the list to handle.
                if (!boundaryRangeX->IsInRange(x)) return ex;
            }
        }
    } else if (boundaryRangeX->IsInRange(x)) {
        enteredBoundaryX = 1;
    }
    const TEffectListPtr& ey = c.boundaryYEffects;
    if (enteredBoundaryY == 1) {
        if (ey) {
            Trace("handle boundary effects");
            ApplyBoundaryEffects(y, *boundaryRangeY, *ey);
            if (ey->hasEffects()) {
                if (ey->HasEffect(EFFECT_BOUNCE)) BoundaryBounceY();
                else if (ey->HasEffect(EFFECT_BOUNCE_CENTIPEDE)) BoundaryBounceCentipedeY(*ey);
                if (!boundaryRangeY->IsInRange(y)) return ey;
            }
        }
    } else if (boundaryRangeY->IsInRange(y)) {
        enteredBoundaryY = 1;
    }
    return nullptr;
}

// Wrap takes precedence over halt. With halt on a range of 0 to 540, x 545 becomes 540.
void TSprite1::ApplyBoundaryEffects(float& value, const TRange& range, const TEffectList& effects) {
    if (effects.HasEffect(EFFECT_WRAP)) value = WrapBetween(value, range.GetMin(), range.GetMax());
    else if (effects.HasEffect(EFFECT_HALT)) value = ClampBetween(value, range.GetMin(), range.GetMax());
}

namespace {
// Brings the value back onto the range's nearer end; false when it was inside.
bool PushInside(float& value, const TRange& range) {
    // With a range of 0 to 540, 545 becomes 540 and -3 becomes 0.
    if (value > range.GetMax()) value = range.GetMax();
    else if (value < range.GetMin()) value = range.GetMin();
    else return false;
    return true;
}
}  // namespace

int TSprite1::BoundaryBounceX() {
    if (!PushInside(x, *boundaryRangeX)) return 0;
    ReverseX();
    if (config->driftX == 0) skipNextUpdateAngle = 1;
    return 1;
}

int TSprite1::BoundaryBounceY() {
    if (!PushInside(y, *boundaryRangeY)) return 0;
    ReverseY();
    if (config->driftY == 0) skipNextUpdateAngle = 1;
    return 1;
}

// With APPLY_TO_CLASS the whole chain drops one row and turns together: across, the class the
// effect names; down, the sprite's own actor class.
void TSprite1::BoundaryBounceCentipedeX(const TEffectList& effects) {
    // Only a real bounce steps the chain; a sprite still inside its range leaves everything alone.
    if (!BoundaryBounceX()) return;
    const float step = effects.GetEffect(EFFECT_BOUNCE_CENTIPEDE)->val;
    if (!effects.HasEffect(EFFECT_APPLY_TO_CLASS) || !actor) {
        y += step;
        return;
    }
    const auto chain = level->GetActorClass(effects.GetEffect(EFFECT_APPLY_TO_CLASS)->IntVal());
    // Every link steps down, including this one. Only the others are reversed here, because
    // BoundaryBounceX already reversed this sprite.
    chain->lActors.ForEach([&](const TActorPtr& link) {
        link->sprite->y += step;
        if (link.get() != actor) link->sprite->ReverseX();
    });
}

void TSprite1::BoundaryBounceCentipedeY(const TEffectList& effects) {
    if (!BoundaryBounceY()) return;
    const float step = effects.GetEffect(EFFECT_BOUNCE_CENTIPEDE)->val;
    if (!effects.HasEffect(EFFECT_APPLY_TO_CLASS) || !actor) {
        x += step;
        return;
    }
    actor->actorClass->lActors.ForEach([&](const TActorPtr& link) {
        link->sprite->x += step;
        if (link.get() != actor) link->sprite->ReverseY();
    });
}

void TSprite1::ReverseX() {
    // Flips the sign in either direction: 3 becomes -3 and -3 becomes 3, while 0 stays 0. The
    // angle is then taken again from the new speeds so the heading matches the move.
    speedX = speedX > 0 ? -std::fabs(speedX) : std::fabs(speedX);
    angle = AngleBetween(0, 0, speedX, speedY);
}

void TSprite1::ReverseY() {
    speedY = speedY > 0 ? -std::fabs(speedY) : std::fabs(speedY);
    angle = AngleBetween(0, 0, speedX, speedY);
}
