#include "arcade/play/row.hpp"

#include <gtest/gtest.h>

#include <set>

#include "floor_fixture.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "platform/random.hpp"

namespace {

// A row of blank cabinets 152 px apart; flags per cabinet from a string: 'v' virus, 'n' character,
// 'c' completed, 'r' reserved, 'R' reserved with a character, '.' free.
std::shared_ptr<TRow> MakeRow(const std::string& flags, int rowIndex = 0) {
    auto row = std::make_shared<TRow>();
    row->rowIndex = rowIndex;
    row->numViruses = 1;
    row->cabinets = std::make_shared<TList<TCabinet>>();
    for (size_t j = 0; j < flags.size(); ++j) {
        auto c = std::make_shared<TCabinet>();
        c->x = float(101 + 152 * j);
        c->cabinetIndex = int(j);
        c->hasVirus = flags[j] == 'v';
        c->isOccupied = flags[j] == 'n' || flags[j] == 'R';
        c->isCompleted = flags[j] == 'c';
        c->isReserved = flags[j] == 'r' || flags[j] == 'R';
        row->cabinets->AddLast(c);
    }
    return row;
}

// The row's flags in the same letters (a character on the virus shows as 'V').
std::string Flags(const TRow& row) {
    std::string s;
    for (const auto& c : row.cabinets->ToVector()) {
        if (c->isOccupied && c->hasVirus) s += 'V';
        else if (c->isOccupied) s += c->isReserved ? 'R' : 'n';
        else if (c->hasVirus) s += 'v';
        else if (c->isCompleted) s += 'c';
        else s += c->isReserved ? 'r' : '.';
    }
    return s;
}

int VirusIndex(const TRow& row) {
    const auto cabinets = row.cabinets->ToVector();
    for (size_t j = 0; j < cabinets.size(); ++j)
        if (cabinets[j]->hasVirus) return int(j);
    return -1;
}

class RowTest : public FloorTest {};

TEST_F(RowTest, FleeingVirusNeverHopsAheadOfTheHero) {
    struct Case {
        const char* row;
        float direction;
        std::set<int> landings;  // every place it lands on over many tries
    };
    const Case cases[] = {
        {"...v.", 1, {0, 1, 2}},   // three free to the left, one to the right: the right one is dropped
        {"v....", 1, {1}},         // all free ahead: only the first one counted from behind him
        {"....v", -1, {3}},        // the same walking left
        {".v.c.", -1, {2, 4}},     // walking left: the one left of the virus lies ahead of him
        {"..v..", 0, {0, 1, 3, 4}},
        {"nc.v.", 1, {2}},         // never onto an occupied or completed cabinet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " walking " << c.direction);
        std::set<int> landed;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SeedRandom(seed);
            auto row = MakeRow(c.row);
            auto moved = row->ShuffleViruses(0, c.direction);
            ASSERT_TRUE(moved);
            EXPECT_TRUE(moved->hasVirus && moved->virusTimer->isOn());
            const std::string flags = Flags(*row);
            EXPECT_EQ(std::count(flags.begin(), flags.end(), 'v'), 1) << flags;
            landed.insert(VirusIndex(*row));
        }
        EXPECT_EQ(landed, c.landings);
    }
}

TEST_F(RowTest, VirusStaysWhenNothingIsFreeAndSkipsAReservedFirstChoice) {
    auto row = MakeRow("cvcnc");
    auto virus = row->cabinets->ValueAtIndex(1);
    EXPECT_FALSE(row->ShuffleViruses(0, 1));
    EXPECT_EQ(Flags(*row), "cvcnc");
    EXPECT_TRUE(virus->virusTimer->isOn());  // restarted where it stays

    for (unsigned seed = 1; seed <= 20; ++seed) {  // a reserved cabinet only when it is the only one
        SeedRandom(seed);
        auto twoFree = MakeRow("rv.c");
        EXPECT_EQ(twoFree->ShuffleViruses(0, 0)->cabinetIndex, 2);
        auto oneFree = MakeRow("rvc");
        EXPECT_EQ(oneFree->ShuffleViruses(0, 0)->cabinetIndex, 0);
    }

    auto noVirus = MakeRow("v....");
    noVirus->numViruses = 0;
    EXPECT_FALSE(noVirus->ShuffleViruses(1, 0));
    EXPECT_EQ(Flags(*noVirus), "v....");
}

TEST_F(RowTest, OneVirusPerRowThroughAGame) {
    SeedRandom(11);
    auto row = MakeRow("n...v");
    for (int game = 0; game < 40; ++game) {
        auto moved = row->ShuffleViruses(game % 3 == 0 ? 0 : 1, game % 2 ? 1.0f : -1.0f);
        ASSERT_TRUE(moved) << game;
        const std::string flags = Flags(*row);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 'v'), 1) << flags;
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 'n'), 1) << flags;
        EXPECT_FALSE(moved->isOccupied || moved->isCompleted);
    }
    // After an escape the row is cleared; the next call places a new virus on a free cabinet.
    row->ClearViruses();
    row->cabinets->ValueAtIndex(2)->isCompleted = 1;
    auto placed = row->ShuffleViruses(1, 0);
    ASSERT_TRUE(placed);
    EXPECT_EQ(VirusIndex(*row), placed->cabinetIndex);
    EXPECT_FALSE(placed->isCompleted || placed->isOccupied);
}

TEST_F(RowTest, CharactersMoveOneGameInThreeAndAlwaysOffAReservedCabinet) {
    ResetDecks();
    SeedRandom(5);
    auto row = MakeRow("n...v");
    int moves = 0;
    for (int game = 0; game < 30; ++game) {
        const std::string before = Flags(*row);
        row->ShuffleViruses(1, 0);
        const std::string after = Flags(*row);
        moves += before.find('n') != after.find('n');
        EXPECT_EQ(std::count(after.begin(), after.end(), 'n'), 1) << after;
    }
    EXPECT_EQ(moves, 10);  // the deck deals one move in every three draws

    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        auto reserved = MakeRow(".R..v");
        reserved->HandleReserves();
        EXPECT_EQ(reserved->cabinets->ValueAtIndex(1)->isOccupied, 0);  // the reserved cabinet is left free
        EXPECT_TRUE(reserved->cabinets->ValueAtIndex(1)->isReserved);
        const std::string after = Flags(*reserved);
        EXPECT_EQ(std::count(after.begin(), after.end(), 'n') + std::count(after.begin(), after.end(), 'V'), 1) << after;
    }
}

TEST_F(RowTest, ACharacterLandingOnTheVirusPushesItOntoTheCabinetHeLeft) {
    auto row = MakeRow("nvcc.c");
    row->cabinets->ValueAtIndex(4)->isReserved = 1;  // not free for a character either
    row->MovePlayer(row->cabinets->ValueAtIndex(0));
    EXPECT_EQ(Flags(*row), "vncc" "r" "c");

    auto stuck = MakeRow("nccv", 0);
    stuck->cabinets->ValueAtIndex(3)->isOccupied = 1;  // nowhere to go
    stuck->MovePlayer(stuck->cabinets->ValueAtIndex(0));
    EXPECT_EQ(Flags(*stuck), "nccV");
}

TEST_F(RowTest, PlacingTheCharacters) {
    auto first = MakeRow(".....", 0), second = MakeRow(".....", 1);
    first->InitPlayers(1);
    second->InitPlayers(1);
    EXPECT_EQ(Flags(*first), "n....");
    EXPECT_EQ(Flags(*second), ".n...");
}

TEST_F(RowTest, DiscardingLoadingAndCleaningUp) {
    auto row = MakeRow("cc.v.");
    auto given = row->GetDiscardedCabinet();
    ASSERT_TRUE(given);
    EXPECT_EQ(given->cabinetIndex, 2);
    EXPECT_EQ(Flags(*row), "ccv.");
    auto done = MakeRow("cc");
    EXPECT_FALSE(done->GetDiscardedCabinet());
    EXPECT_EQ(done->cabinets->Count(), 2u);
    EXPECT_FALSE(TRow().GetDiscardedCabinet());  // a row without a list

    auto loaded = std::make_shared<TRow>();
    loaded->cabinets = std::make_shared<TList<TCabinet>>();
    for (const char* id : {"a1", "a2", "a3"}) loaded->cabinets->AddLast(LoadedCabinet(id, 0));
    for (const auto& c : loaded->cabinets->ToVector()) c->Cleanup();
    loaded->LoadCabinets(game.get());
    EXPECT_EQ(game->loaderStep, 3);  // one progress step per cabinet
    loaded->LoadCabinets(nullptr);
    EXPECT_EQ(game->loaderStep, 3);
    auto cabinet = loaded->cabinets->First();
    EXPECT_TRUE(cabinet->marquee);

    auto cabinetTimers = [] {
        int n = 0;
        timerRegistry.ForEach([&](const std::shared_ptr<TTimer1>& t) { n += t->context == "TCABINET"; });
        return n;
    };
    EXPECT_GE(cabinetTimers(), 3 * 6);
    loaded->Cleanup();
    EXPECT_EQ(cabinetTimers(), 0);
    EXPECT_TRUE(loaded->cabinets->IsEmpty());
    EXPECT_FALSE(cabinet->marquee || cabinet->screen || cabinet->imgAward);
    EXPECT_TRUE(cabinet->monitor);
}

}  // namespace
