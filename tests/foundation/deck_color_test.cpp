/*
 * Tests TDeck, which deals the integers from low to high so that each pass draws every card once
 * before reshuffling. A frozen deck deals in rising order and never reorders its cards. Named
 * decks live in deckMap, keep their first bounds until ResetDecks, and throw when asked for
 * another range. The colour tests cover parsing, scaled and clamped setting through the graphics
 * state, the clear colour and ARGB packing, plus the blink and cycle colours, which follow the
 * virtual game clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "foundation/color.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

// One pass draws deck.size cards; since size equals the number of values, a set equal to all of
// them means no card repeated within the pass.
std::set<int> DrawPass(TDeck& deck) {
    std::set<int> seen;
    for (int i = 0; i < deck.size; ++i) seen.insert(deck.Draw());
    return seen;
}

TEST(DeckTest, EveryCardOncePerPassThenReshuffled) {
    // A fixed seed makes the shuffles the same on every run.
    SeedRandom(3);
    auto deck = CreateDeck(0, 9, 0);
    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> firstOrder = deck->cards;
    for (int pass = 0; pass < 20; ++pass) EXPECT_EQ(DrawPass(*deck), all) << "pass " << pass;
    // After 20 full passes the deal index is back at the start.
    EXPECT_EQ(deck->index, 0);
    EXPECT_NE(deck->cards, firstOrder);  // 20 re-shuffles of ten cards never all land back in place
    auto small = CreateDeck(0, 2, 0);
    EXPECT_EQ(DrawPass(*small), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(DrawPass(*small), (std::set<int>{0, 1, 2}));
}

TEST(DeckTest, FrozenDeckDealsInRisingOrder) {
    // A third argument of 1 creates a frozen deck: 1, 2, 3 and then again from 1.
    auto deck = CreateDeck(1, 3, 1);
    std::vector<int> dealt;
    for (int i = 0; i < 6; ++i) dealt.push_back(deck->Draw());
    EXPECT_EQ(dealt, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    auto later = CreateDeck(4, 6, 0);
    later->Freeze();
    // With the deck frozen, neither Shuffle nor completing a pass changes the card order.
    later->Shuffle();
    std::vector<int> before = later->cards;
    for (int i = 0; i < 3; ++i) later->Draw();
    EXPECT_EQ(later->cards, before);
    auto single = CreateDeck(7, 7, 0);
    EXPECT_EQ(single->Draw(), 7);
    EXPECT_EQ(single->Draw(), 7);
    // Bounds given high-first still yield a deck whose first draw is the lower value.
    auto reversed = CreateDeck(3, 1, 1);  // never empty
    EXPECT_EQ(reversed->Draw(), 1);
}

TEST(DeckTest, NamedDecksKeepTheirBoundsUntilReset) {
    ResetDecks();
    std::set<int> seen;
    for (int i = 0; i < 3; ++i) seen.insert(RandFromDeck("NPC_MOVE", 0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(deckMap.size(), 1u);
    try {
        // The same name with another range throws, and the message names the deck.
        RandFromDeck("NPC_MOVE", 0, 3);
        FAIL() << "a second range must be fatal";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Deck range mismatch: NPC_MOVE");
    }
    ResetDecks();
    EXPECT_TRUE(deckMap.empty());
    int v = RandFromDeck("NPC_MOVE", 0, 3);
    EXPECT_TRUE(v >= 0 && v <= 3);
}

void ExpectColor(int r, int g, int b) {
    int cr, cg, cb;
    GfxGetColor(cr, cg, cb);
    EXPECT_EQ(cr, r);
    EXPECT_EQ(cg, g);
    EXPECT_EQ(cb, b);
}

TEST(ColorTest, ParseAndSet) {
    auto c = ParseColor("255,128,0");
    EXPECT_EQ(c->r, 255);
    EXPECT_EQ(c->g, 128);
    EXPECT_EQ(c->b, 0);
    EXPECT_EQ(ParseColor("0,0,0")->isBlack(), 1);
    // Spaces around pieces are allowed, and 255.9 still counts as white.
    EXPECT_EQ(ParseColor(" 255, 255.9 ,255")->isWhite(), 1);
    // Empty pieces are dropped: a doubled or trailing comma still leaves three values.
    for (const char* three : {"255,0,0,", "255,,0,0", ",255,0,0"}) {
        auto red = ParseColor(three);
        EXPECT_EQ(std::vector<float>({red->r, red->g, red->b}), std::vector<float>({255, 0, 0})) << three;
    }
    // Each of these leaves a number of non-empty pieces other than three; "1,,2" keeps only two.
    for (const char* bad : {"1,2", "1,2,3,4", "", "1,,2", "1,2,", ",,", "1,,,2,,3,4"}) {
        try {
            ParseColor(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Need 3 values for color: '") + bad + "'");
        }
    }
    auto black = CreateColor(0, 0, 0), white = CreateColor(255, 255, 255);
    // Midway between black and white: 127.5 per channel, truncated to 127.
    black->Set(1, white.get());
    ExpectColor(127, 127, 127);
    // Each channel times 0.5, truncated: 51 gives 25 and 3 gives 1.
    CreateColor(100, 51, 3)->Set(0.5f);
    ExpectColor(50, 25, 1);
    // Out-of-range values clamp: 1e30 to 255, -5 to 0, and NaN to 0.
    CreateColor(1e30f, -5, std::nanf(""))->Set(1);
    ExpectColor(255, 0, 0);
    // The clear colour is scaled the same way: 200, 100, 10 become 100, 50, 5.
    CreateColor(200, 100, 10)->SetCLS(0.5f);
    int r, g, b;
    GfxGetClsColor(r, g, b);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(g, 50);
    EXPECT_EQ(b, 5);
    // Alpha is packed as 0xFF in the top byte.
    EXPECT_EQ(uint32_t(MakeARGB(1, 2, 3)), 0xFF010203u);
    SetHighlightColor(0.5f);
    ExpectColor(31, 107, 127);
    SetGrey(0.5f);
    ExpectColor(127, 127, 127);
}

TEST(ColorTest, BlinkAndCycleFollowTheGameClock) {
    UseVirtualClock(true);
    GameMillisecs();
    // Moves the clock to the next whole second, so the blink phase starts at zero.
    AdvanceVirtualClock(1000 - GameMillisecs() % 1000);  // now a whole second
    SetBlinkRedColor();
    ExpectColor(255, 128, 128);
    AdvanceVirtualClock(250);
    SetBlinkRedColor();
    ExpectColor(255, 4, 4);
    // 250 + 750 reaches the next whole second; from there the cycle changes every 200 ms through
    // its five colours.
    AdvanceVirtualClock(750);
    const int cycle[5][3] = {{16, 16, 216}, {180, 16, 180}, {216, 16, 16}, {16, 180, 16}, {255, 240, 0}};
    for (int step = 0; step < 5; ++step) {
        AdvanceVirtualClock(step == 0 ? 0 : 200);
        SetCycleColor();
        ExpectColor(cycle[step][0], cycle[step][1], cycle[step][2]);
    }
}

}  // namespace
