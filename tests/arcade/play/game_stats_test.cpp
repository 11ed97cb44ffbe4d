// A game's end counts on from what score.dat holds: a hand-edited file at the largest count stays
// there, never wraps round to a negative count.
#include <gtest/gtest.h>

#include "arcade/play/game.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "foundation/line_files.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

TEST(GameStatsTest, CountsAtTheirLargestStayThere) {
    TScopedWorkDir work;
    CreateDataFolders();
    const auto kept = profile;
    profile = std::make_shared<TProfile>();
    WriteLines(std::string(kProfileFolder) + "score.dat", {"ARCADE1 99999999999999999999,2147483647,2147483647"});
    profile->LoadScores();
    TGame1 game;
    game.arcade = std::make_shared<TArcade>();
    game.arcade->id = "ARCADE1";
    game.score = 500;
    game.isWon = 1;
    game.UpdateLocalStats();
    EXPECT_EQ(ReadLines(std::string(kProfileFolder) + "score.dat")[0], "ARCADE1 99999999999999999999,2147483647,2147483647");
    EXPECT_EQ(profile->totalAttempts, 2147483647);
    profile = kept;
}

}  // namespace
