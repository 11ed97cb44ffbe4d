/*
 * Reads one actor class's settings from the template's ACTOR section, then turns its spawn origin
 * into a deck of spawn points. Init reads the plain fields in order. ReadSpawnOrigin reads the
 * fields that depend on the origin and checks a map's size. BuildSpawnDecks runs last, because the
 * grid and map decks need the ranges and map read before it. Map decks are kept in the template's
 * configuration, keyed by the map field and the ranges, so classes with equal keys share one deck.
 */
#include "minigame/config/actor_class_config.hpp"

#include "core/sound_fx.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/config/vid_reader.hpp"

namespace {
// Only this exact ARGB value is empty. Any other colour marks a place, including transparent black
// and near-black.
constexpr unsigned kSpawnMapBackground = 0xFF000000u;  // opaque black

int32_t Int(float value) { return TruncateToInt(value); }

// The spacing of n places over a span: the span divided into n - 1 steps, 0 for a single place.
float Step(float size, int64_t places) { return places > 1 ? size / float(places - 1) : 0.0f; }
}  // namespace

void AddSpawnGridPoints(int32_t columns, int32_t rows, const TRange& rangeX, const TRange& rangeY, TSpawnDeck& deck) {
    // A span of 100 with 5 columns gives Step 100 / 4 = 25, so the places sit at min, min+25 and
    // so on up to min+100.
    const float stepX = Step(rangeX.GetSize(), columns), stepY = Step(rangeY.GetSize(), rows);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) deck.AddPoint(rangeX.GetMin() + float(c) * stepX, rangeY.GetMin() + float(r) * stepY);
}

// This uses the same test as AddSpawnMapPoints, so CheckSpawnMapSize can refuse a map before its
// deck is built.
int64_t CountSpawnMapPlaces(const TImagePtr& map) {
    const int w = ImgWidth(map), h = ImgHeight(map);
    int64_t places = 0;
    auto pixels = ImgLock(map, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) places += ImgReadPixel(pixels, x, y) != kSpawnMapBackground ? 1 : 0;
    ImgUnlock(map, 0);
    return places;
}

void AddSpawnMapPoints(const TImagePtr& map, const TRange& rangeX, const TRange& rangeY, TSpawnDeck& deck) {
    // The paired Bench calls bracket the pixel scan, the costly part of loading a large map.
    Bench("convert spawnmap");
    const int w = ImgWidth(map), h = ImgHeight(map);
    // A map one pixel wider than its range's size puts one place per pixel: 541 pixels over a size
    // of 540 give a step of 540 / 540 = 1.
    const float stepX = Step(rangeX.GetSize(), w), stepY = Step(rangeY.GetSize(), h);
    auto pixels = ImgLock(map, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ImgReadPixel(pixels, x, y) != kSpawnMapBackground)
                deck.AddPoint(rangeX.GetMin() + float(x) * stepX, rangeY.GetMin() + float(y) * stepY);
    ImgUnlock(map, 0);
    Bench("convert spawnmap");
}

void TActorClassConfig::Cleanup() {
    // The sprite configuration's own Cleanup runs before this class drops its pointer to it.
    StopChannelSafe(loopChannel);
    image = nullptr;
    if (spriteConfig) spriteConfig->Cleanup();
    spriteConfig = nullptr;
}

void TActorClassConfig::Init(TMinigameTemplate& vid, int instance) {
    const int i = instance;
    Bench("tactorclassconfig.init " + std::to_string(i));
    vid.SetContext("ACTOR");
    id = std::to_string(i);
    isActive = vid.GetBool(i, "IS_ACTIVE", 0);
    isEnemy = vid.GetBool(i, "IS_ENEMY", 0);
    // A second IS_ENEMY field that reads true clears the flag, whatever the first says.
    if (vid.GetFieldCount(i, "IS_ENEMY") > 1 && vid.GetBool(i, "IS_ENEMY", 1)) isEnemy = 0;
    isOptionalEnemy = 0;
    isBonus = vid.GetBool(i, "@IS_BONUS", 0);
    isParticle = vid.GetBool(i, "@ALWAYS_MOVE", 0);
    isActivatedByCamera = vid.GetBool(i, "@IS_ACTIVATED_BY_CAMERA", 0);
    spawnMirrorType = vid.GetConst(i, "SPAWN_MIRROR", 0);
    // The mirror axes are read only when mirroring is on; otherwise they keep their earlier
    // values.
    if (spawnMirrorType != SPAWN_MIRROR_NONE) {
        spawnMirrorX = vid.GetBool(i, "SPAWN_MIRROR", 1);
        spawnMirrorY = vid.GetBool(i, "SPAWN_MIRROR", 2);
    }
    spawnNearPlayer = vid.GetBool(i, "@SPAWN_NEAR_PLAYER", 0);
    spawnOffsetX = vid.GetPosX(i, "@SPAWN_OFFSET", 0);
    spawnOffsetY = vid.GetPosY(i, "@SPAWN_OFFSET", 1);
    numSpawnActors = Int(vid.GetNum(i, "NUM_SPAWN_ACTORS", 0));
    maxAliveActors = Int(vid.GetNum(i, "MAX_ALIVE_ACTORS", 0));
    maxSpawnActors = Int(vid.GetNum(i, "TOTAL_ACTORS", 0));
    spawnMarginPlayerX = vid.GetPosX(i, "SPAWN_MARGIN_PLAYER", 0);
    // With a single field, the Y margin is read from field 0 as well, so one number sets both
    // margins.
    spawnMarginPlayerY = vid.GetPosY(i, "SPAWN_MARGIN_PLAYER", vid.GetFieldCount(i, "SPAWN_MARGIN_PLAYER") >= 2 ? 1 : 0);
    spawnMarginBulletX = vid.GetPosX(i, "@SPAWN_MARGIN_BULLET", 0);
    spawnMarginBulletY = vid.GetPosY(i, "@SPAWN_MARGIN_BULLET", 0);
    spawnMarginActorNum = Int(vid.GetNum(i, "@SPAWN_MARGIN_ACTOR", 0));
    // The class number is checked only when the field exists; a class without it keeps 0
    // unchecked.
    if (vid.HasFields(i, "@SPAWN_MARGIN_ACTOR")) vid.CheckClassNumber(spawnMarginActorNum, i, "@SPAWN_MARGIN_ACTOR", 0);
    spawnMarginActorX = vid.GetPosX(i, "@SPAWN_MARGIN_ACTOR", 1);
    spawnMarginActorY = vid.GetPosY(i, "@SPAWN_MARGIN_ACTOR", 1);
    spawnTrigger = vid.GetConst(i, "SPAWN_TRIGGER", 0);
    // A heartbeat trigger reads its first delay, period and chance from fields 1 to 3. A buffer
    // trigger reads a count and a period from fields 1 and 2. Other triggers read nothing more.
    if (spawnTrigger == SPAWN_TRIGGER_HEARTBEAT) {
        spawnHeartbeatFirstMS = Int(vid.GetNum(i, "SPAWN_TRIGGER", 1));
        spawnHeartbeatMS = Int(vid.GetNum(i, "SPAWN_TRIGGER", 2));
        spawnHeartbeatChance = vid.GetNum(i, "SPAWN_TRIGGER", 3);
    } else if (spawnTrigger == SPAWN_TRIGGER_BUFFER) {
        spawnBufferNumActors = Int(vid.GetNum(i, "SPAWN_TRIGGER", 1));
        spawnBufferMS = Int(vid.GetNum(i, "SPAWN_TRIGGER", 2));
    }
    isMockPlayer = vid.GetBool(i, "@IS_MOCK_PLAYER", 0);
    spawnOrigin = vid.GetConst(i, "SPAWN_ORIGIN", 0);
    spawnMorphIsRelative = vid.GetBool(i, "@MORPH_IS_RELATIVE", 0);
    // ReadSpawnOrigin branches on spawnOrigin, read just above, and fills the ranges, host class
    // or map that the decks need at the end.
    ReadSpawnOrigin(vid, i);
    spawnToPlayerX = vid.GetBool(i, "@SPAWN_TO_PLAYER", 0);
    spawnToPlayerY = vid.GetBool(i, "@SPAWN_TO_PLAYER", 1);
    speedRange = vid.GetRange(i, "SPEED_RANGE", 0);
    angleRangeType = vid.GetConst(i, "ANGLE_RANGE", 0);
    angleRange = vid.GetRange(i, "ANGLE_RANGE", 1);
    angleIncrement = vid.GetNum(i, "ANGLE_RANGE", 3);
    // A missing, zero, negative or NaN increment becomes 1; the negated test catches NaN, which
    // fails every comparison.
    if (!(angleIncrement > 0)) angleIncrement = 1.0f;
    // The target point is read from fields 4 and 5 only for the to-point type.
    if (angleRangeType == ANGLE_RANGE_TO_POINT) {
        angleRangePointX = Int(vid.GetPosX(i, "ANGLE_RANGE", 4));
        angleRangePointY = Int(vid.GetPosY(i, "ANGLE_RANGE", 5));
    }
    heartbeatFirstMS = Int(vid.GetNum(i, "@HEARTBEAT_EFFECT", 0));
    heartbeatMS = Int(vid.GetNum(i, "@HEARTBEAT_EFFECT", 1));
    heartbeatChance = vid.GetNum(i, "@HEARTBEAT_EFFECT", 2);
    heartbeatEffects = vid.GetEffects(i, "@HEARTBEAT_EFFECT", 3);
    timerMS = Int(vid.GetNum(i, "@TIMER_EFFECT", 0));
    timerEffects = vid.GetEffects(i, "@TIMER_EFFECT", 1);
    spriteConfig = InitSpriteConfig(vid, i, 1);
    renderLayer = vid.GetConst(i, "@RENDER_LAYER", 0);
    loopSound = vid.GetSoundLoop(i, "@LOOP_SOUND", 0);
    // The loop's channel is made paused, so reading a level starts no sound.
    loopChannel = MakePausedLoopChannel(loopSound);
    avoidBullet = vid.GetBool(i, "@AVOID_BULLET", 0);
    randomizeFrame = vid.GetBool(i, "@RANDOMIZE_FRAME", 0);
    isScenery = vid.GetBool(i, "@IS_SCENERY", 0);
    allDeadEffects = vid.GetEffects(i, "@ALL_DEAD_EFFECT", 0);
    oneLeftEffects = vid.GetEffects(i, "@ONE_LEFT_EFFECT", 0);
    playerCollisionEffects = vid.GetEffects(i, "PLAYER_COLLISION_EFFECT", 0);
    bulletCollisionEffects = vid.GetEffects(i, "BULLET_COLLISION_EFFECT", 0);
    hitPoints = Int(vid.GetNum(i, "@HIT_POINTS", 0));
    hitPointEffects = vid.GetEffects(i, "@HIT_POINTS", 1);
    actorCollisionNum = Int(vid.GetNum(i, "@ACTOR_COLLISION_EFFECT", 0));
    if (vid.HasFields(i, "@ACTOR_COLLISION_EFFECT")) vid.CheckClassNumber(actorCollisionNum, i, "@ACTOR_COLLISION_EFFECT", 0);
    actorCollisionEffects = vid.GetEffects(i, "@ACTOR_COLLISION_EFFECT", 1);
    spawnCollisionNum = Int(vid.GetNum(i, "@SPAWN_COLLISION_EFFECT", 0));
    if (vid.HasFields(i, "@SPAWN_COLLISION_EFFECT")) vid.CheckClassNumber(spawnCollisionNum, i, "@SPAWN_COLLISION_EFFECT", 0);
    spawnCollisionEffects = vid.GetEffects(i, "@SPAWN_COLLISION_EFFECT", 1);
    // The decks are built last because they need the origin, ranges, grid size and map read above.
    BuildSpawnDecks(vid, i);
    Bench("tactorclassconfig.init " + std::to_string(i));
}

void TActorClassConfig::ReadSpawnOrigin(TMinigameTemplate& vid, int i) {
    switch (spawnOrigin) {
    case SPAWN_ORIGIN_GRID:
        spawnGridActorsX = vid.GetDimX(i, "SPAWN_ORIGIN", 1);
        spawnGridActorsY = vid.GetDimY(i, "SPAWN_ORIGIN", 1);
        // One point per pixel of the play screen at most: a finer grid places nothing new.
        if (spawnGridActorsX > int32_t(kPlayScreenW) || spawnGridActorsY > int32_t(kPlayScreenH)) {
            vid.Error("Spawn grid finer than the play screen's 540x420 pixels", i, "SPAWN_ORIGIN", 1);
        }
        spawnRangeX = vid.GetRangeX(i, "SPAWN_ORIGIN", 2);
        spawnRangeY = vid.GetRangeY(i, "SPAWN_ORIGIN", 4);
        break;
    case SPAWN_ORIGIN_ACTOR:
    case SPAWN_ORIGIN_MORPH:
        // Actor and morph origins name a host class by its number, which is checked like the other
        // class references.
        spawnHostClass = Int(vid.GetNum(i, "SPAWN_ORIGIN", 1));
        vid.CheckClassNumber(spawnHostClass, i, "SPAWN_ORIGIN", 1);
        break;
    case SPAWN_ORIGIN_MAP:
        imgSpawnMap = vid.GetImage(i, "SPAWN_ORIGIN", 1);
        spawnRangeX = vid.GetRangeX(i, "SPAWN_ORIGIN", 2);
        spawnRangeY = vid.GetRangeY(i, "SPAWN_ORIGIN", 4);
        // The size check needs both a loaded map and the ranges read just above, since it compares
        // the two.
        if (imgSpawnMap) CheckSpawnMapSize(vid, i);
        break;
    default:
        break;  // POINTS are read with the decks, at the end
    }
}

// Every lit pixel of a map is a place, so a map must not be finer than the play-screen pixels its
// ranges cover, nor hold more places than a grid may: a big bright picture would fill the memory.
void TActorClassConfig::CheckSpawnMapSize(TMinigameTemplate& vid, int i) {
    const int w = ImgWidth(imgSpawnMap), h = ImgHeight(imgSpawnMap);
    // Adding one counts both ends, so a size of 539 covers 540 pixels.
    const int64_t coveredW = int64_t(spawnRangeX->GetSize()) + 1, coveredH = int64_t(spawnRangeY->GetSize()) + 1;
    const std::string mapSize = std::to_string(w) + "x" + std::to_string(h);
    if (w > coveredW || h > coveredH) {
        vid.Error("Spawn map of " + mapSize + " pixels finer than the " + std::to_string(coveredW) + "x" +
                      std::to_string(coveredH) + " play-screen pixels its ranges cover",
                  i, "SPAWN_ORIGIN", 1, "a map of at most one pixel per play-screen pixel");
    }
    // most is the play screen's pixel count, the same bound ReadSpawnOrigin puts on a grid.
    const int64_t places = CountSpawnMapPlaces(imgSpawnMap), most = int64_t(kPlayScreenW) * int64_t(kPlayScreenH);
    if (places > most) {
        vid.Error("Spawn map with " + std::to_string(places) + " places, more than a grid's 540x420", i, "SPAWN_ORIGIN", 1,
                  "at most " + std::to_string(most) + " pixels that are not opaque black");
    }
}

void TActorClassConfig::BuildSpawnDecks(TMinigameTemplate& vid, int i) {
    // The pre-spawn count and points are read only when the field exists; otherwise prespawnDeck
    // keeps its earlier value.
    if (vid.HasFields(i, "@PRESPAWN")) {
        preSpawnCount = Int(vid.GetNum(i, "@PRESPAWN", 0));
        prespawnDeck = std::make_shared<TSpawnDeck>();
        AddPositionPairs(vid, i, "@PRESPAWN", 1, *prespawnDeck);
    }
    // A new spawn deck is made on each call. It stays empty for actor and morph origins and for a
    // map that failed to load.
    spawnDeck = std::make_shared<TSpawnDeck>();
    if (spawnOrigin == SPAWN_ORIGIN_POINTS) AddPositionPairs(vid, i, "SPAWN_ORIGIN", 1, *spawnDeck);
    else if (spawnOrigin == SPAWN_ORIGIN_GRID) AddSpawnGridPoints(spawnGridActorsX, spawnGridActorsY, *spawnRangeX, *spawnRangeY, *spawnDeck);
    else if (spawnOrigin == SPAWN_ORIGIN_MAP && imgSpawnMap) spawnDeck = SpawnMapDeck(vid, i);
}

// The levels of a minigame often place a class on one map: they share its deck rather than each
// holding a copy of every place.
TSpawnDeckPtr TActorClassConfig::SpawnMapDeck(TMinigameTemplate& vid, int i) const {
    // The key joins the map field's text with the four range bounds, so the same picture under
    // other ranges gets its own deck.
    const std::string key = vid.GetString(i, "SPAWN_ORIGIN", 1) + " " + RtFloatToString(spawnRangeX->rmin) + " " +
                            RtFloatToString(spawnRangeX->rmax) + " " + RtFloatToString(spawnRangeY->rmin) + " " +
                            RtFloatToString(spawnRangeY->rmax);
    // operator[] adds an empty entry for a new key, so the null test finds a deck not yet built;
    // the reference writes the new deck straight into the map.
    TSpawnDeckPtr& deck = vid.config->spawnMapDecks[key];
    if (!deck) {
        deck = std::make_shared<TSpawnDeck>();
        AddSpawnMapPoints(imgSpawnMap, *spawnRangeX, *spawnRangeY, *deck);
    }
    // Later classes with the same key get this deck already filled and add nothing to it.
    return deck;
}
