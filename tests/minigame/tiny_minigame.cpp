/*
 * Builds the tiny minigame on disk and reads its game.vid back one level at a time.
 * MakeTinyMinigame has to run first, relative to the working directory. It copies the chosen .vid
 * into kTinyDir, writes one solid PNG for each kTinyPictures entry, and writes three sounds: two
 * in the minigame folder and one in game/arcades/common. ReadMinigame then parses that file and
 * points the template at the given media, so the images and sounds it names load into the media's
 * caches. For each level it selects the LEVEL, BACKGROUND, PLAYER, BULLET and ACTOR sections in
 * turn and keeps what the tests check in a TTinyLevel.
 */
#include "tiny_minigame.hpp"

#include <filesystem>

#include "test_support.hpp"

void MakeTinyMinigame(const std::string& vidFixture) {
    namespace fs = std::filesystem;
    // The common folder is created as well, because one sound is written there rather than in the
    // minigame folder.
    fs::create_directories(kTinyDir);
    fs::create_directories("game/arcades/common");
    fs::copy_file(SourcePath(vidFixture), std::string(kTinyDir) + "/game.vid", fs::copy_options::overwrite_existing);
    const std::string dir = std::string(kTinyDir) + "/";
    unsigned shade = 0;
    // shade grows by 0x101010 before each use, so the first picture is filled with 0xFF203040, the
    // second with 0xFF304050, and so on. Every picture therefore gets a different fill.
    for (const TTinyPicture& p : kTinyPictures) WriteSolidPng(dir + p.name + ".png", p.w, p.h, 0xFF102030u + (shade += 0x101010u));
    // 220 samples of the constant value 1200, mono at 22050 Hz: a hundredth of a second.
    WriteFileBytes(dir + "laser.wav", MakeWav(22050, 1, std::vector<int16_t>(220, 1200)));
    WriteFileBytes(dir + "boom.ogg", MakeOgg(22050, 1, 2205, 110, 0.5f));
    WriteFileBytes("game/arcades/common/boom.wav", MakeWav(22050, 1, std::vector<int16_t>(100, -800)));
}

std::vector<TTinyLevel> ReadMinigame(TMinigameMedia& media) {
    auto vid = ParseVidFileLines(LoadVidFile(media.dir + "/game.vid"));
    vid->config = &media;
    // One entry per level. Level n is selected with SetLevel(n), so index 0 is the file's
    // [LEVEL-1].
    std::vector<TTinyLevel> levels(kVidLevels);
    for (int n = 0; n < kVidLevels; ++n) {
        TTinyLevel& level = levels[size_t(n)];
        vid->SetLevel(n);
        vid->SetContext("LEVEL");
        level.displayType = vid->GetConst(0, "DISPLAY_TYPE", 0);
        level.treasureName = vid->GetString(0, "TREASURE_NAME", 0);
        level.allDeadEffect = vid->GetEffects(0, "ALL_ENEMIES_DEAD_EFFECT", 0);
        level.counterGoal = vid->GetNum(0, "COUNTER_GOAL", 0);
        // The maze image is read only when the optional @MAZE key actually has fields. Otherwise
        // level.maze stays empty.
        if (vid->HasFields(0, "@MAZE")) level.maze = vid->GetImage(0, "@MAZE", 0);
        vid->SetContext("BACKGROUND");
        level.backgrounds = vid->GetContextCount();
        for (int i = 0; i < level.backgrounds; ++i) {
            // These results are thrown away, but the getters still run. A bad value in one of
            // these keys therefore still ends the walk with its message, as the broken IS_ACTIVE
            // fixture expects.
            for (const char* key : {"IS_ACTIVE", "IS_VISIBLE", "IS_OVERLAY"}) vid->GetBool(i, key, 0);
            vid->GetNum(i, "SCROLL_SPEED", 1);
            level.backgroundImages.push_back(vid->GetImages(i, "IMAGE", 0));
        }
        vid->SetContext("PLAYER");
        level.playerSpeed = vid->GetRange(0, "SPEED_RANGE", 0);
        vid->GetConst(0, "CONTROL_TYPE", 0);
        level.shootSound = vid->GetSound(0, "SHOOT_SOUND", 0, 0);
        level.playerFlip = vid->GetConst(0, "FLIP_TYPE", 0);
        vid->GetConst(0, "BOUNDARY_RANGE_X", 0);
        // The same key is read twice: as a constant from slot 0 and as an effect list from slot 3.
        vid->GetEffects(0, "BOUNDARY_RANGE_X", 3);
        level.playerImages = vid->GetImages(0, "IMAGE", 0);
        vid->SetContext("BULLET");
        vid->GetConst(0, "ANGLE", 0);
        vid->GetImages(0, "IMAGE", 0);
        vid->SetContext("ACTOR");
        level.actors = vid->GetContextCount();
        for (int i = 0; i < level.actors; ++i) {
            vid->GetBool(i, "IS_ENEMY", 0);
            // Each actor's values are pushed in instance order, so the vectors' index i matches
            // ACTOR-i.
            level.totalActors.push_back(vid->GetNum(i, "TOTAL_ACTORS", 0));
            level.actorSpeeds.push_back(vid->GetRange(i, "SPEED_RANGE", 0));
            level.actorImages.push_back(vid->GetImages(i, "IMAGE", 0));
            level.playerCollision.push_back(vid->GetEffects(i, "PLAYER_COLLISION_EFFECT", 0));
            vid->GetEffects(i, "BULLET_COLLISION_EFFECT", 0);
            level.mazeBehavior.push_back(vid->GetConst(i, "@MAZE_BEHAVIOR", 0));
        }
    }
    return levels;
}
