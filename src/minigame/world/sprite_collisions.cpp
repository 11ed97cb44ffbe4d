// Pixel-exact collisions of a sprite, in art pixels, with another sprite, the level's maze and a
// background layer.
#include <cmath>
#include <string>

#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/image_collide.hpp"

namespace {
// Floors rather than truncates, so a coordinate just left of zero maps to art pixel -1: v = -1
// with L = 2 gives floor(-0.5) = -1, where truncation would give 0.
int ArtFloor(float v, float L) { return TruncateToInt(std::floor(v / L)); }

// The frame a sprite is tested with against another: its collision image, unless the other side
// wants flat collisions against the drawn picture.
void TestFrame(const TSprite1& s, const TSprite1& other, TImagePtr& img, int& frame) {
    // The collider image is a single picture, so it is always tested at frame 0. The drawn image
    // is tested at the sprite's current animation frame. The other sprite's doFlatCollision
    // decides which of the two this sprite uses.
    if (s.config->colliderImage && !other.config->doFlatCollision) {
        img = s.config->colliderImage;
        frame = 0;
    } else {
        img = s.image;
        frame = s.frame;
    }
}


// Both sprites' test frames placed in art pixels, handed to a pixel-exact measure.
template <typename Measure>
auto MeasureAgainst(const TSprite1& self, const TSprite1& other, Measure measure) {
    TImagePtr imgA, imgB;
    int frameA = 0, frameB = 0;
    TestFrame(self, other, imgA, frameA);
    TestFrame(other, self, imgB, frameB);
    // Scale factors are divided by the level scale so that a sprite drawn at scale == L is
    // measured at factor 1 in art pixels. The flip sign rides along: flipScaleX -1 with scale L
    // gives -1.
    const float L = self.level->scale;
    return measure(imgA, ArtFloor(self.x, L), ArtFloor(self.y, L), frameA, self.rotationAngle,
                   self.flipScaleX * self.scale / L, self.flipScaleY * self.scale / L, imgB, ArtFloor(other.x, L),
                   ArtFloor(other.y, L), frameB, other.rotationAngle, other.flipScaleX * other.scale / L,
                   other.flipScaleY * other.scale / L);
}

// A cheap per-axis box test made before any pixel work. Two sprites 16 art pixels wide count as
// far apart once their x or y differ by more than (16 + 16) * 4 = 128. Only the drawn image widths
// are used, for both axes.
bool FarApart(const TSprite1& a, const TSprite1& b) {
    const float r = float(ImgWidth(a.image) + ImgWidth(b.image)) * 4.0f;
    return std::fabs(a.x - b.x) > r || std::fabs(a.y - b.y) > r;
}
}  // namespace

int TSprite1::CollidesWithSprite(const TSprite1& other) const {
    Bench("sprite.CollidesWithSprite");
    // Both sprites need doCollide to be exactly 1. Any other value, or being far apart, gives 0
    // without a pixel test.
    if (doCollide != 1 || other.doCollide != 1 || FarApart(*this, other)) return 0;
    Bench("sprite.CollidesWithSprite.collide2");
    return MeasureAgainst(*this, other, ImgCollide);
}

float TSprite1::OverlapWithSprite(const TSprite1& other) const {
    if (doCollide != 1 || other.doCollide != 1 || FarApart(*this, other)) return 0;
    return MeasureAgainst(*this, other, ImgOverlapArea);
}

// True when both positions fall in the same art pixel on both axes; with L = 2, x = 3.9 and atX =
// 2.0 both floor to pixel 1.
bool TSprite1::OnSameArtPixel(float atX, float atY) const {
    const float L = level->scale;
    return ArtFloor(x, L) == ArtFloor(atX, L) && ArtFloor(y, L) == ArtFloor(atY, L);
}

int TSprite1::CollidesWithMaze(float atX, float atY) {
    Bench("sprite.collidesWithMaze");
    const auto& levelConfig = level->config;
    // Without a maze this returns before collidedWithMaze is written, so that field keeps its
    // earlier value.
    if (!levelConfig || !levelConfig->mazeExists || !levelConfig->maze) return 0;
    const TSpriteConfig& c = *config;
    int result = 0;
    // Only sprites that move through the maze or react to it are tested. Any other sprite gets 0,
    // which is also recorded in collidedWithMaze.
    if (c.doMazeMovement == 1 || (c.mazeCollisionEffects && c.mazeCollisionEffects->hasEffects())) {
        const TMaze& maze = *levelConfig->maze;
        const TImagePtr& test = c.bkgCollisionImage ? c.bkgCollisionImage : maze.cellCollideImage;
        // (0, 0) stands for the sprite's own position, so a test at the exact origin is made at x,
        // y instead.
        if (atX == 0 && atY == 0) {
            atX = x;
            atY = y;
        }
        const float L = level->scale;
        // Results are cached per position in art units, written as text. "1" records a hit and
        // "-1" a miss; any other value, including the default for an unseen key, leads to a fresh
        // test.
        const std::string key = RtFloatToString(atX / L) + "," + RtFloatToString(atY / L);
        const std::string cached = mazeCollisionCache->get(key, "");
        if (cached == "1" || cached == "-1") {
            result = cached == "1" ? 1 : 0;
        } else {
            Bench("sprite.collidesWithMaze.collide1");
            // The maze's origin is truncated toward zero, while the tested position is floored.
            const int mx = TruncateToInt(maze.x / L), my = TruncateToInt(maze.y / L);
            result = ImgCollide(test, ArtFloor(atX, L), ArtFloor(atY, L), 0, 0, flipScaleX, flipScaleY, maze.image,
                                mx, my, 0, 0, 1.0f, 1.0f);
            // A position between art pixels is tried a second time at the ceiling of both axes
            // together: atX / L = 3.5 is tested at 3 and then at 4.
            if (result == 0) {
                const int cx = TruncateToInt(std::ceil(atX / L)), cy = TruncateToInt(std::ceil(atY / L));
                result = ImgCollide(test, cx, cy, 0, 0, flipScaleX, flipScaleY, maze.image, mx, my, 0, 0, 1.0f, 1.0f);
            }
            mazeCollisionCache->set(key, result ? "1" : "-1");
        }
    }
    collidedWithMaze = result;
    return result;
}

int TSprite1::CollidesWithBackground(float atX, float atY) {
    const int result = TouchesBackground(atX, atY);
    if (result) {
        // Bullets and actors pass the list to the runner through their own effects; handing it on
        // here as well would apply it twice (two mistakes, two sounds, two spawns for one hit).
        Bench("sprite.collidesWithBackground.collideEffects");
        // A nonzero result means TouchesBackground got past its check of the effect list, so the
        // list is present here.
        if (config->backgroundCollisionEffects->HasEffect(EFFECT_HALT)) Halt();
    }
    return result;
}

int TSprite1::TouchesBackground(float atX, float atY) const {
    Bench("sprite.collidesWithBackground");
    const TSpriteConfig& c = *config;
    const TEffectListPtr& effects = c.backgroundCollisionEffects;
    // With no background effects, no collision is ever reported, whatever overlaps.
    if (!effects || !effects->hasEffects()) return 0;
    const auto layer = level->Background(c.backgroundCollisionNum);
    const TBackground& b = *layer;
    // A layer without a picture has nothing to collide with.
    if (!b.config || b.config->isActive != 1 || !b.image) return 0;

    // A halting sprite is tested unrotated with the config's rect image. Other sprites use the
    // collider image, or else the drawn one, at their own rotation. bkgCollisionImage replaces
    // either choice but leaves the rotation as chosen.
    const bool halts = effects->HasEffect(EFFECT_HALT) != 0;
    TImagePtr test = halts ? c.rect : (c.colliderImage ? c.colliderImage : image);
    const float rotation = halts ? 0.0f : rotationAngle;
    if (c.bkgCollisionImage) test = c.bkgCollisionImage;
    if (atX == 0 && atY == 0) {
        atX = x;
        atY = y;
    }
    const float L = level->scale;
    const int ax = ArtFloor(atX, L), ay = ArtFloor(atY, L);

    Bench("sprite.collidesWithBackground.sizes");
    const int w = ImgWidth(b.image), h = ImgHeight(b.image);
    // A scrolling layer's offset is taken modulo its width and keeps the sign of the position, so
    // it lies strictly between -w and w: b.x / L = -330 with w = 320 gives -10.
    const int ox = b.config->scrollSpeedX != 0 ? TruncateToInt(std::fmod(std::floor(b.x / L), float(w))) : 0;
    const int oy = b.config->scrollSpeedY != 0 ? TruncateToInt(std::fmod(std::floor(b.y / L), float(h))) : 0;
    auto hitAt = [&](int bx, int by) {
        return ImgCollide(test, ax, ay, 0, rotation, flipScaleX, flipScaleY, b.image, bx, by, 0, 0, 1.0f, 1.0f);
    };
    Bench("sprite.collidesWithBackground.collide1");
    int result = hitAt(ox, oy);
    const auto& levelConfig = level->config;
    const int32_t followX = levelConfig ? levelConfig->cameraOffsetX : 0;
    const int32_t followY = levelConfig ? levelConfig->cameraOffsetY : 0;
    // The layer repeats. When it scrolls, or the camera follows, on an axis and the first test
    // missed, the copies one size to either side on that axis are tried. No diagonal copy is
    // tested.
    if ((ox != 0 || followX != 0) && !result) {
        Bench("sprite.collidesWithBackground.collide2x");
        result = hitAt(ox + w, oy);
        if (!result) result = hitAt(ox - w, oy);
    }
    if ((oy != 0 || followY != 0) && !result) {
        Bench("sprite.collidesWithBackground.collide2y");
        result = hitAt(ox, oy + h);
        if (!result) result = hitAt(ox, oy - h);
    }
    return result;
}

// No canvas test is made: the player's move asks every frame and ignores the answer.
int TSprite1::CollidesWithCanvas() const { return 0; }
