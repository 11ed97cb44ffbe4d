/*
 * Loads a minigame folder into TMinigameConfig. It reads and parses game.vid, loads the treasure
 * picture, checks the folder's other pictures up front, then builds each level. For the duration,
 * the template points back at this config through vid->config, which lets level readers reach dir;
 * the pointer is cleared at the end. Each level is built in a fixed order: LEVEL keys, BACKGROUND
 * entries, player, bullet, then ACTOR entries. TickArcadeWhileLoading runs between the steps.
 */
#include "minigame/config/minigame_config.hpp"

#include "foundation/crash_screen.hpp"
#include "foundation/data_place.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/checksum.hpp"
#include "minigame/config/vid_reader.hpp"
#include "platform/display.hpp"

void TMinigameConfig::Cleanup() {
    ClearImageCaches();
    // Each level is cleaned, but the level list itself is kept.
    if (lLevelConfigs) lLevelConfigs->ForEach([](const std::shared_ptr<TLevelConfig>& level) { level->Cleanup(); });
}

void TMinigameConfig::Init(const std::string& id, TLoadingFloor* game) {
    Bench("init_minigame_config " + id);
    TickArcadeWhileLoading(game);
    dir = kMinigamesDir + id;
    auto lines = LoadVidFile(dir + "/game.vid");
    TickArcadeWhileLoading(game);
    GfxClear();
    auto vid = ParseVidFileLines(lines);
    GfxClear();
    // Empties the caches before any level reads, so images cached under the same names by an
    // earlier Init are not reused for this folder.
    ClearImageCaches();
    vid->config = this;
    vid->SetContext("LEVEL");
    // The minigame-wide keys below are read with level 0 selected.
    vid->SetLevel(0);
    TickArcadeWhileLoading(game);
    displayType = vid->GetConst(0, "DISPLAY_TYPE", 0);
    winMessage1 = vid->GetString(0, "TREASURE_NAME", 0);
    // The second line exists only when the key has two or more fields; otherwise winMessage2 keeps
    // its current value.
    if (vid->GetFieldCount(0, "TREASURE_NAME") > 1) winMessage2 = vid->GetString(0, "TREASURE_NAME", 1);
    const std::string treasurePath = dir + "/treasure.png";
    imgCollect = ImgLoad(treasurePath);
    if (!imgCollect) {
        // The place makes the fatal error point at TREASURE_NAME's fields in game.vid.
        TDataPlace place(vid->Tail(0, "TREASURE_NAME", 0) + vid->Place(0, "TREASURE_NAME"));
        FatalError("Can't load img " + treasurePath + " (" + ImgLoadFailure(treasurePath) + ")");
    }
    ImgCenterHandle(imgCollect);
    // Everything of the folder is told now, the same in the arcade and alone, rather than when the
    // cabinet is drawn or a won level's scores take the checksum.
    CheckPictureIfPresent(dir + "/marquee.png", "marquee");
    CheckPictureIfPresent(dir + "/screen.png", "screen");
    CheckChecksumPictures(dir);
    {
        TDataPlace place(", in " + vid->path);  // errors the readers raise without a key of their own
        InitLevelConfigs(*vid, game);
    }
    // Cleared so the template holds no pointer to this config once loading is done.
    vid->config = nullptr;
    TickArcadeWhileLoading(game);
    Bench("init_minigame_config " + id);
}

void TMinigameConfig::InitLevelConfigs(TMinigameTemplate& vid, TLoadingFloor* game) {
    lLevelConfigs = std::make_shared<TList<TLevelConfig>>();
    Bench("init level configs");
    TickArcadeWhileLoading(game);
    // Levels are appended in index order, so list index i is level i, which Level relies on.
    for (int index = 0; index < kVidLevels; ++index) {
        Bench("  level " + std::to_string(index));
        auto level = std::make_shared<TLevelConfig>();
        // SetLevel must come before level->Init, which reads the current level's keys.
        vid.SetLevel(index);
        level->Init(vid);
        vid.SetContext("BACKGROUND");
        level->lBackgroundConfigs = std::make_shared<TList<TBackgroundConfig>>();
        // The count is taken once, after the context switch. Each background then reads its own
        // entry i.
        for (int i = 0, count = vid.GetContextCount(-1); i < count; ++i) {
            auto background = std::make_shared<TBackgroundConfig>();
            background->Init(vid, i);
            level->lBackgroundConfigs->AddLast(background);
            TickArcadeWhileLoading(game);
        }
        level->playerConfig = std::make_shared<TPlayerConfig>();
        level->playerConfig->Init(vid);
        TickArcadeWhileLoading(game);
        level->bulletConfig = std::make_shared<TBulletConfig>();
        level->bulletConfig->Init(vid);
        vid.SetContext("ACTOR");
        level->lActorClassConfigs = std::make_shared<TList<TActorClassConfig>>();
        // Actor classes are appended in entry order, so a list index equals the class number the
        // files write.
        for (int i = 0, count = vid.GetContextCount(-1); i < count; ++i) {
            auto actorClass = std::make_shared<TActorClassConfig>();
            actorClass->Init(vid, i);
            level->lActorClassConfigs->AddLast(actorClass);
            TickArcadeWhileLoading(game);
        }
        lLevelConfigs->AddLast(level);
        Bench("  level " + std::to_string(index));
        TickArcadeWhileLoading(game);
    }
    Bench("init level configs");
}
