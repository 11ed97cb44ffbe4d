// Ways out of a game and into its last part, through the game's own loop under scripted keys: ESC and
// YES inside a minigame, the walk into the boss cabinet, and the end of the 1-dollar row.
#include "arcade_play_fixture.hpp"

#include <algorithm>
#include <vector>

#include "core/shared_media.hpp"
#include "foundation/trace.hpp"

namespace {

class GameEndsTest : public ArcadePlayTest {
protected:
    void SetUp() override {
        ArcadePlayTest::SetUp();
        traceList.clear();
        SetSoundEventHook([this](const TChannelPtr& channel, bool resumed) {
            if (!resumed) sounds.push_back(channel->sound.get());
        });
    }
    bool Played(const TSoundPtr& sound) const { return std::count(sounds.begin(), sounds.end(), sound.get()) > 0; }
    // Fire through the scenes that wait for it and the results, then N to the online scoreboard.
    void ReadTheResults() {
        if (!Traced("RenderFinalResults")) {
            if (frame % 2 == 0) InjectKeyPress(vk::SPACE);
        } else if (!finalAt) {
            finalAt = frame;
            InjectKeyPress(vk::SPACE);
        } else if (frame > finalAt + 3 && frame % 3 == 0) {
            InjectKeyPress('N');
        }
    }
    static bool Traced(const std::string& name) {
        return std::find(traceList.begin(), traceList.end(), name) != traceList.end();
    }
    std::vector<const TSound*> sounds;
    int finalAt = 0;
};

TEST_F(GameEndsTest, EscapeAndYesInsideAMinigameLeaveForTheMainMenuWithTheScoresUnchanged) {
    const std::string scores = ScoreFile();
    Enter(game->currentRow->cabinets->First(), 4);
    bool inMinigameAtEscape = false;
    director = [&] {
        if (frame < 30) return;
        if (!escapedAt) inMinigameAtEscape = gameState == GAMESTATE_MINIGAME && game->minigame;
        Leave();
    };
    game->MainLoop();
    EXPECT_TRUE(inMinigameAtEscape);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    EXPECT_EQ(ScoreFile(), scores);
    EXPECT_TRUE(game->gameResults.IsEmpty());
    EXPECT_EQ(top->currentTrackName, "tovrin_intro.ogg");
}

// The third row done, the hero walks off its end into the boss area, takes the chick's token and
// plays the boss: all four levels, to the boss music, the crowd's murmur stopped.
TEST_F(GameEndsTest, TheBossIsPlayedForFourLevelsToItsOwnMusicWithTheCrowdQuiet) {
    game->SetRow(1);
    game->SetRow(2);
    game->currentRow->isCompleted = 1;
    game->numTokens = 0;
    game->playerX = 700;
    bool murmurInBossArea = false, murmurInBossGame = true;
    int levels = 0, isBoss = 0;
    std::string track;
    director = [&] {
        if (gameState == GAMESTATE_MINIGAME) {
            if (!levels) {
                levels = game->minigame->numLevels;
                isBoss = game->minigame->isBoss;
                track = top->currentTrackName;
                murmurInBossGame = SndChannelPlaying(game->chanMumble);
            }
            return Leave();
        }
        if (game->newRowTransition) {  // the time bonus waits for fire, and forgets the held key
            Hold(vk::RIGHT, false);
            return InjectKeyPress(vk::SPACE);
        }
        if (!game->isBossArea || game->isEnteringGame) return Hold(vk::RIGHT, !game->isBossArea);
        murmurInBossArea |= SndChannelPlaying(game->chanMumble);
        Hold(vk::RIGHT, game->selected != game->boss);
        if (game->selected == game->boss && frame % 10 == 0) InjectKeyPress(vk::SPACE);  // the token, then in
    };
    game->MainLoop();
    EXPECT_TRUE(murmurInBossArea);
    EXPECT_EQ(isBoss, 1);
    EXPECT_EQ(levels, 4);
    EXPECT_EQ(track, "ormund_boss.ogg");
    EXPECT_FALSE(murmurInBossGame);
    EXPECT_TRUE(Played(sndArcadeKnuckles));
    EXPECT_TRUE(Played(sndCrowdClapping));
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
}

// The fourth pick won spends the last token; walking off the row's end crosses the finish line for
// 4000 points and 100 a second left, and the game is won.
TEST_F(GameEndsTest, TheOneDollarRowEndsAtTheFinishLineWithFourThousandPointsAndTheGameWon) {
    NewGame(PLAYMODE_1DOLLAR);
    const auto picks = game->currentRow->cabinets->ToVector();
    for (size_t i = 0; i < 3; ++i) picks[i]->isCompleted = 1;
    Enter(picks[3], 1);
    int scoreAtTheEnd = -1;
    bool wonAtTheEnd = false;
    director = [&] {
        if (gameState == GAMESTATE_MINIGAME && game->minigame) game->minigame->isWon = 1;
        if (gameState == GAMESTATE_FLOOR && game->allRowsCompleted && !game->isBossArea) {
            if (scoreAtTheEnd < 0) scoreAtTheEnd = game->score;
            if (!game->emergeTimer->isOn()) Hold(vk::RIGHT, true);
            return;
        }
        Hold(vk::RIGHT, false);
        if (gameState == GAMESTATE_GAME_WON) wonAtTheEnd = game->isWon == 1;
        if (game->isBossArea) ReadTheResults();
    };
    game->MainLoop();
    ASSERT_GE(scoreAtTheEnd, 0) << "the row was never finished";
    EXPECT_EQ(game->currentRow->isCompleted, 1);
    EXPECT_TRUE(Played(sndArcadeFinishLine));
    EXPECT_TRUE(wonAtTheEnd);
    EXPECT_EQ(game->isWon, 1);
    EXPECT_GT(game->clock->numSecsLeft, 0);
    EXPECT_EQ(game->score, scoreAtTheEnd + 4000 + 100 * game->clock->numSecsLeft);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
}

}  // namespace
