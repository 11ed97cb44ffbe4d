/*
 * Reads a level's LEVEL keys into TLevelConfig and tears the level down again. Init expects the
 * template already set to the level and selects the LEVEL context itself. It fills defaults where
 * keys are absent or zero: scanline alpha, text and float-text colours, and maze sprite size. A
 * maze object is made only when @MAZE has fields, and mazeExists becomes 1 only after its picture
 * loads and the grid initialises. Cleanup releases the player, bullet, background and actor-class
 * configurations, then drops the maze's images.
 */
#include "minigame/config/level_config.hpp"

#include "foundation/data_place.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/vid_reader.hpp"
#include "platform/draw.hpp"

namespace {
int32_t Int(float value) { return TruncateToInt(value); }
}  // namespace

void TLevelConfig::Cleanup() {
    if (playerConfig) playerConfig->Cleanup();
    if (bulletConfig) bulletConfig->Cleanup();
    playerConfig = nullptr;
    bulletConfig = nullptr;
    if (lBackgroundConfigs) {
        // Each entry's Cleanup runs while the list still holds it, and only then is the list
        // emptied.
        lBackgroundConfigs->ForEach([](const std::shared_ptr<TBackgroundConfig>& c) { c->Cleanup(); });
        lBackgroundConfigs->Clear();
    }
    if (lActorClassConfigs) {
        lActorClassConfigs->ForEach([](const std::shared_ptr<TActorClassConfig>& c) { c->Cleanup(); });
        lActorClassConfigs->Clear();
    }
    if (maze) {
        maze->image = nullptr;
        maze->cellCollideImage = nullptr;
        maze = nullptr;
    }
}

void TLevelConfig::Init(TMinigameTemplate& vid) {
    Bench("levelconfig.init");
    vid.SetContext("LEVEL");
    allEnemiesDeadEffect = vid.GetEffects(0, "ALL_ENEMIES_DEAD_EFFECT", 0);
    // With exactly one field, the goal is a plain count and the class is -1. Otherwise field 1 is
    // an actor class, checked only when it is not negative, and counterGoal keeps its current
    // value.
    if (vid.GetFieldCount(0, "COUNTER_GOAL") == 1) {
        counterGoal = Int(vid.GetNum(0, "COUNTER_GOAL", 0));
        counterGoalActorClass = -1;
    } else {
        counterGoalActorClass = Int(vid.GetNum(0, "COUNTER_GOAL", 1));
        if (counterGoalActorClass >= 0) vid.CheckClassNumber(counterGoalActorClass, 0, "COUNTER_GOAL", 1);
    }
    cameraOffsetX = Int(vid.GetPosX(0, "@CAMERA_FOLLOW", 0));
    cameraOffsetY = Int(vid.GetPosY(0, "@CAMERA_FOLLOW", 1));
    doCameraBoundary = vid.GetBool(0, "@CAMERA_FOLLOW", 2);
    scanlineAlpha = vid.GetNum(0, "@SCANLINE_ALPHA", 0);
    // A written 0 is treated like an absent key, so 0 always becomes 0.2.
    if (scanlineAlpha == 0) scanlineAlpha = kDefaultScanlineAlpha;
    doHideCounter = vid.GetBool(0, "@HIDE_COUNTER", 0);
    backgroundColorR = Int(vid.GetNum(0, "@BACKGROUND_COLOR", 0));
    backgroundColorG = Int(vid.GetNum(0, "@BACKGROUND_COLOR", 1));
    backgroundColorB = Int(vid.GetNum(0, "@BACKGROUND_COLOR", 2));
    // Loaded for every level, without the caches; a folder without it is fine.
    prePlayerImage = ImgLoad(vid.config->dir + "/preplayer.png", 0);
    if (prePlayerImage) {
        ImgCenterHandle(prePlayerImage);
        GfxDrawImage(prePlayerImage, 0, 0, 0);
    }
    buttonEffects = vid.GetEffects(0, "@BUTTON_EFFECT", 0);
    if (vid.HasFields(0, "@TEXT_COLOR")) {
        textColorR = Int(vid.GetNum(0, "@TEXT_COLOR", 0));
        textColorG = Int(vid.GetNum(0, "@TEXT_COLOR", 1));
        textColorB = Int(vid.GetNum(0, "@TEXT_COLOR", 2));
    } else {
        textColorR = textColorG = textColorB = 255;
    }
    multiplierX = vid.GetPosX(0, "@MULTIPLIER_POS", 0);
    multiplierY = vid.GetPosY(0, "@MULTIPLIER_POS", 1);
    floatTextColor = vid.HasFields(0, "@FLOAT_TEXT_COLOR") ? vid.GetColor(0, "@FLOAT_TEXT_COLOR", 0) : CreateColor(255, 255, 0);
    hideMazeInScene = vid.GetBool(0, "@HIDE_MAZE_IN_SCENE", 0);
    if (vid.HasFields(0, "@MAZE")) InitMaze(vid);
    Bench("levelconfig.init");
}

void TLevelConfig::InitMaze(TMinigameTemplate& vid) {
    maze = std::make_shared<TMaze>();
    maze->image = vid.GetImage(0, "@MAZE", 0);
    // When the picture is missing, the empty TMaze stays in maze and mazeExists stays 0, so
    // Cleanup still finds a maze to release.
    if (!maze->image) return;
    ImgCenterHandle(maze->image);
    maze->x = vid.GetPosX(0, "@MAZE", 1);
    maze->y = vid.GetPosY(0, "@MAZE", 2);
    maze->numCellsX = Int(vid.GetNum(0, "@MAZE", 3));
    maze->numCellsY = Int(vid.GetNum(0, "@MAZE", 4));
    int spriteSize = Int(vid.GetNum(0, "@MAZE_SPRITE_SIZE", 0));
    // An absent key or a 0 both give 14 pixels.
    if (spriteSize == 0) spriteSize = kDefaultMazeSpriteSize;
    // The square tested against the walls: a negative one would test nothing, and one beyond the play
    // screen would only reserve memory.
    if (spriteSize < 0 || spriteSize > int(kPlayScreenW))
        vid.Error("Maze sprite size outside 1 to 540 pixels", 0, "@MAZE_SPRITE_SIZE", 0);
    // While place lives, errors raised without a key of their own, such as the fatal ones in
    // maze->Init, carry the @MAZE fields from field 3 onward and the key's place.
    TDataPlace place(vid.Tail(0, "@MAZE", 3) + vid.Place(0, "@MAZE"));
    // Needs image, the cell counts, x and y set above, because it derives the grid from them.
    maze->Init(spriteSize);
    mazeExists = 1;
}
