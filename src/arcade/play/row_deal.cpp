/*
 * Builds an arcade game's floor from its list of minigame IDs. DealArcade makes one cabinet per ID
 * and, outside the 1-dollar dash, sets the last one apart with MakeBoss. It then draws the rest
 * from a deck of pool indexes into three rows whose sizes come from RowSize. PlaceRow gives each
 * cabinet its x and insert sound. The virus and the characters are placed only after a row's order
 * and positions are final. The profile's high score for the arcade decides whether the deck and
 * each row are shuffled.
 */
#include "arcade/play/row_deal.hpp"

#include <cmath>
#include <stdexcept>

#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "foundation/deck.hpp"
#include "foundation/list_util.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"

namespace {

constexpr int kBossX = 394;
constexpr int kNumRows = 3;

// An arcade with no stored entry counts as 0, meaning never won or lost.
int ArcadeHiScore(const std::string& arcadeID) {
    auto entry = profile->arcadeHiScore.find(arcadeID);
    return entry == profile->arcadeHiScore.end() ? 0 : RtStringToInt(entry->second);
}

int RowSize(int rowIndex, bool oneDollar) {
    // Rows 0 and 1 hold 5 cabinets. Row 2 holds 3, or 4 in the 1-dollar dash.
    if (rowIndex < 2) return 5;
    return oneDollar ? 4 : 3;
}

std::shared_ptr<TCabinet> MakeBoss(std::shared_ptr<TCabinet> boss) {
    Trace("set boss");
    boss->x = kBossX;
    boss->numLevels = 4;
    boss->hasVirus = 1;
    // Init runs between the two groups of assignments, so the fields set after it keep these
    // values whatever Init sets.
    boss->Init();
    boss->insertSoundNum = 1;
    boss->rowIndex = 1;
    boss->isBoss = 1;
    boss->hasVirus = 1;
    boss->multiplier = 1;
    boss->LoadImages(nullptr);
    return boss;
}

// The row's left edge: the cabinets centred on the floor, the second and third rows moved by their
// tuning offsets.
int RowStartX(int rowIndex, int count, int spacing, bool oneDollar) {
    // Example: 5 cabinets 152 apart give 500 - 380 - 19 = 101; 3 give 253; 4 cabinets 182 apart
    // give 117.
    int startX = TruncateToInt(500.0 - count * spacing / 2.0 - 19);
    // The 1-dollar dash's lone third row is not moved.
    if (rowIndex == 2 && !oneDollar) startX = TruncateToInt(startX + double(DynamicFloat("ROW3_START_X")));
    if (rowIndex == 1) startX = TruncateToInt(startX + double(DynamicFloat("ROW2_START_X")));
    return startX;
}

void PlaceRow(TRow& row, bool oneDollar) {
    const auto cabinets = row.cabinets->ToVector();
    const int count = int(cabinets.size());
    const int spacing = count == 4 ? 182 : 152;
    const int startX = RowStartX(row.rowIndex, count, spacing, oneDollar);
    for (int j = 0; j < count; ++j) {
        cabinets[size_t(j)]->x = float(startX + j * spacing);
        cabinets[size_t(j)]->insertSoundNum = RandFromDeck("INSERT_SOUND", 1, 5);
    }
    // The discard spot sits one spacing past the last cabinet; for example, 3 cabinets from 253
    // put it at 253 + 456 = 709.
    if (row.rowIndex == 2) row.discardPosX = startX + count * spacing;
}

}  // namespace

void DealArcade(TGame1& game, const std::string& arcadeID, const std::vector<std::string>& minigames) {
    const bool oneDollar = game.playMode == PLAYMODE_1DOLLAR;
    // 14 is 5 + 5 + 3 cabinets plus the boss. 4 is the 1-dollar dash's single row, which has no
    // boss.
    const size_t needed = oneDollar ? 4 : 14;
    if (minigames.size() < needed)
        throw std::runtime_error("Arcade " + arcadeID + " has " + std::to_string(minigames.size()) +
                                 " minigames, " + std::to_string(needed) + " needed");
    Trace("load cabinet configs");
    TList<TCabinet> dealt;
    for (const std::string& id : minigames) {
        auto cabinet = std::make_shared<TCabinet>();
        cabinet->minigameID = id;
        cabinet->cabinetConfig = LoadCabinetConfig(id);
        dealt.AddLast(cabinet);
    }
    // The boss comes off the end of the list before the pool is taken, so it is never dealt into a
    // row.
    if (!oneDollar) game.boss = MakeBoss(ListPopLast(dealt));

    const int hiScore = ArcadeHiScore(arcadeID);
    const auto pool = dealt.ToVector();
    // The deck holds the indexes 0 to pool size - 1, and each Draw picks one cabinet.
    auto deck = CreateDeck(0, int(pool.size()) - 1, hiScore == 0 || game.playMode == PLAYMODE_ARCADE);
    Trace("init rows");
    for (int i = 0; i < kNumRows; ++i) {
        Trace("init row " + std::to_string(i));
        auto row = std::make_shared<TRow>();
        // The 1-dollar dash keeps two empty rows with no list, so its real row is still the third
        // in game.rows.
        if (oneDollar && i < 2) {
            game.rows.AddLast(row);
            continue;
        }
        row->rowIndex = i;
        row->cabinets = std::make_shared<TList<TCabinet>>();
        const int count = RowSize(i, oneDollar);
        for (int j = 0; j < count; ++j) {
            Trace("cab " + std::to_string(j) + " of " + std::to_string(count));
            auto cabinet = pool[size_t(deck->Draw())];
            cabinet->cabinetIndex = j;
            cabinet->rowIndex = i;
            cabinet->Init();
            row->cabinets->AddLast(cabinet);
        }
        // The shuffle comes after cabinetIndex is set, so cabinetIndex keeps the deal order while
        // x follows the shuffled order.
        if (hiScore > 0) row->cabinets = ShuffleList(*row->cabinets);
        // The rightmost cabinet of the second row doubles its score.
        if (!oneDollar && i == 1) row->cabinets->Last()->multiplier = 2;
        PlaceRow(*row, oneDollar);
        if (!oneDollar) {
            row->numViruses = 1;
            const auto placed = row->cabinets->ToVector();
            // The virus starts on the last cabinet, except in the second row, where it starts on
            // the one before, next to the ×2 cabinet.
            const auto& virus = placed[placed.size() - (i == 1 ? 2 : 1)];
            virus->hasVirus = 1;
            virus->virusTimer->Start(0);
            if (i < 2) row->InitPlayers(1);
        }
        Trace("finish row " + std::to_string(i));
        game.rows.AddLast(row);
    }
}
