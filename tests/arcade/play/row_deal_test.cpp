/*
 * Tests how DealArcade lays an arcade's minigame list onto a game's three rows: the cabinet order
 * and x positions, the virus, multiplier, occupied and boss flags, the shuffling a high score or
 * the mystery mix brings, the one-dollar dash, and the error for a short list. Each test calls
 * Deal, which makes a fresh game, seeds the random source and deals, then reads the rows back
 * through Row, Ids and Xs.
 */
#include "arcade/play/row_deal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/profile.hpp"
#include "floor_fixture.hpp"
#include "foundation/tuning.hpp"
#include "platform/random.hpp"

namespace {

class RowDealTest : public FloorTest {
protected:
    // The row offsets are read from dynamicValues during the deal, so the expected x values of the
    // second and third rows depend on these two entries.
    void SetUp() override {
        FloorTest::SetUp();
        MakeMinigames(ArcadeList(14));
        dynamicValues["ROW2_START_X"] = "30.7";
        dynamicValues["ROW3_START_X"] = "-76";
    }
    // A score of 0 leaves the profile as it is, so within one test a score set by an earlier Deal
    // still applies. Seeding just before the deal makes the same seed give the same floor.
    void Deal(int playMode, int hiScore, unsigned seed, int count = 14) {
        game = std::make_shared<TGame1>();
        game->playMode = playMode;
        if (hiScore > 0) profile->arcadeHiScore["ARCADE1"] = std::to_string(hiScore);
        SeedRandom(seed);
        DealArcade(*game, "ARCADE1", ArcadeList(count));
    }
    // A row with no cabinet list yields an empty vector, as the first two rows of the one-dollar
    // dash do.
    std::vector<std::shared_ptr<TCabinet>> Row(int i) const {
        auto row = game->rows.ValueAtIndex(size_t(i));
        return row->cabinets ? row->cabinets->ToVector() : std::vector<std::shared_ptr<TCabinet>>{};
    }
    std::vector<std::string> Ids(int i) const {
        std::vector<std::string> ids;
        for (const auto& c : Row(i)) ids.push_back(c->minigameID);
        return ids;
    }
    std::vector<float> Xs(int i) const {
        std::vector<float> xs;
        for (const auto& c : Row(i)) xs.push_back(c->x);
        return xs;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

// The fourteen-game list fills five, five and three places in order; the fourteenth, g14, becomes
// the boss.
const std::vector<std::vector<std::string>> kInOrder = {
    {"g01", "g02", "g03", "g04", "g05"}, {"g06", "g07", "g08", "g09", "g10"}, {"g11", "g12", "g13"}};

TEST_F(RowDealTest, ANewArcadeDealsInListOrderOntoItsPlaces) {
    for (int mode : {PLAYMODE_ARCADE, PLAYMODE_MYSTERY}) {
        SCOPED_TRACE(mode);
        Deal(mode, 0, 7);
        ASSERT_EQ(game->rows.Count(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Ids(i), kInOrder[size_t(i)]);
        // Cabinets stand 152 apart from 101: 101, 253, 405 and so on.
        EXPECT_EQ(Xs(0), (std::vector<float>{101, 253, 405, 557, 709}));
        EXPECT_EQ(Xs(1), (std::vector<float>{131, 283, 435, 587, 739}));  // trunc(101 + 30.7)
        EXPECT_EQ(Xs(2), (std::vector<float>{177, 329, 481}));
        // One place past the last row's third cabinet: 177 + 3 * 152 = 633.
        EXPECT_EQ(game->rows.Last()->discardPosX, 177 + 3 * 152);

        const auto& boss = *game->boss;
        EXPECT_EQ(boss.minigameID, "g14");
        EXPECT_EQ(boss.x, 394);
        EXPECT_EQ(boss.numLevels, 4);
        EXPECT_TRUE(boss.isBoss && boss.hasVirus);
        EXPECT_EQ(boss.rowIndex, 1);
        EXPECT_EQ(boss.multiplier, 1);
        EXPECT_EQ(boss.insertSoundNum, 1);
        EXPECT_TRUE(boss.marquee && boss.screen && boss.monitor);

        for (int i = 0; i < 3; ++i) {
            const auto row = Row(i);
            // The middle row's virus sits on its fourth cabinet; every other row's sits on its
            // last one.
            const size_t virus = i == 1 ? 3 : row.size() - 1;
            for (size_t j = 0; j < row.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "row " << i << " cabinet " << j);
                EXPECT_EQ(row[j]->cabinetIndex, int(j));
                EXPECT_EQ(row[j]->rowIndex, i);
                EXPECT_EQ(row[j]->hasVirus, j == virus);
                EXPECT_EQ(row[j]->virusTimer->isOn(), j == virus);
                EXPECT_EQ(row[j]->isOccupied, i < 2 && int(j) == i);  // the first row's first, the second's second
                // Only the middle row's fifth cabinet carries a multiplier of 2.
                EXPECT_EQ(row[j]->multiplier, i == 1 && j == 4 ? 2 : 1);
                EXPECT_GE(row[j]->insertSoundNum, 1);
                EXPECT_LE(row[j]->insertSoundNum, 5);
                EXPECT_FALSE(row[j]->marquee);  // images wait for the arcade's entry screen
            }
            EXPECT_EQ(game->rows.ValueAtIndex(size_t(i))->numViruses, 1);
        }
    }
}

TEST_F(RowDealTest, AHighScoreShufflesEachRowAndTheMysteryMixShufflesTheDeal) {
    Deal(PLAYMODE_ARCADE, 1200, 3);
    bool anyRowMoved = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sorted(Ids(i)), kInOrder[size_t(i)]);  // each row keeps its minigames
        // With seed 3, at least one row must leave list order, or the shuffle went unseen.
        anyRowMoved = anyRowMoved || Ids(i) != kInOrder[size_t(i)];
        for (const auto& c : Row(i))  // the index is still the place in the deal
            EXPECT_EQ(c->minigameID, kInOrder[size_t(i)][size_t(c->cabinetIndex)]);
        EXPECT_TRUE(Row(i)[i == 1 ? 3 : Row(i).size() - 1]->hasVirus);
    }
    EXPECT_TRUE(anyRowMoved);
    EXPECT_EQ(Row(1).back()->multiplier, 2);
    // Shuffling reorders cabinets but leaves the places: the first row keeps the same x values as
    // an unshuffled deal.
    EXPECT_EQ(Xs(0), (std::vector<float>{101, 253, 405, 557, 709}));

    Deal(PLAYMODE_MYSTERY, 1200, 3);
    const std::vector<std::vector<std::string>> first = {Ids(0), Ids(1), Ids(2)};
    bool anyRowHoldsOthers = false;
    std::set<std::string> all;
    for (int i = 0; i < 3; ++i) {
        // In the mystery mix a row may hold minigames from other rows, so its sorted ids can
        // differ from its list slice.
        anyRowHoldsOthers = anyRowHoldsOthers || Sorted(Ids(i)) != kInOrder[size_t(i)];
        all.insert(first[size_t(i)].begin(), first[size_t(i)].end());
    }
    EXPECT_TRUE(anyRowHoldsOthers);
    EXPECT_EQ(all.size(), 13u);  // every minigame but the boss, once
    EXPECT_EQ(game->boss->minigameID, "g14");
    Deal(PLAYMODE_MYSTERY, 1200, 3);  // the same seed, the same floor
    EXPECT_EQ((std::vector<std::vector<std::string>>{Ids(0), Ids(1), Ids(2)}), first);
}

TEST_F(RowDealTest, TheOneDollarDashHasOneRowOfFourAndNoVirus) {
    Deal(PLAYMODE_1DOLLAR, 0, 5, 4);
    ASSERT_EQ(game->rows.Count(), 3u);
    EXPECT_FALSE(game->rows.ValueAtIndex(0)->cabinets);
    EXPECT_FALSE(game->rows.ValueAtIndex(1)->cabinets);
    EXPECT_EQ(Ids(2), (std::vector<std::string>{"g01", "g02", "g03", "g04"}));
    // Here the spacing is 182: 117, 299, 481, 663.
    EXPECT_EQ(Xs(2), (std::vector<float>{117, 299, 481, 663}));  // no row offset in this mode
    // One place past the fourth cabinet: 117 + 4 * 182 = 845.
    EXPECT_EQ(game->rows.Last()->discardPosX, 117 + 4 * 182);
    for (const auto& c : Row(2)) {
        EXPECT_FALSE(c->hasVirus || c->isOccupied);
        EXPECT_EQ(c->multiplier, 1);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game->rows.ValueAtIndex(size_t(i))->numViruses, 0);
    EXPECT_FALSE(game->boss->isBoss || game->boss->marquee);  // a blank boss
}

TEST_F(RowDealTest, AListTooShortForTheRowsIsAnError) {
    // Thirteen games cannot fill the thirteen places and still leave a boss, and three cannot fill
    // the dash's four places.
    EXPECT_THROW(Deal(PLAYMODE_ARCADE, 0, 1, 13), std::runtime_error);
    EXPECT_THROW(Deal(PLAYMODE_1DOLLAR, 0, 1, 3), std::runtime_error);
}

}  // namespace
