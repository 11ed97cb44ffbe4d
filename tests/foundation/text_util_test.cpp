/*
 * Tests the text, number, timestamp, list and record helpers. Parsers and formatters run over
 * tables of input and expected output, and each failure names its input. The timestamp test pins
 * the local clock and clears it again, and the list test seeds the random source so that the
 * shuffle repeats.
 */
#include "foundation/text_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/list_util.hpp"
#include "foundation/number_text.hpp"
#include "foundation/record.hpp"
#include "foundation/timestamp.hpp"
#include "platform/date_time.hpp"
#include "platform/random.hpp"

namespace {

TEST(TokenizeTest, NeverGivesEmptyPieces) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> tokens;
    };
    // Runs of separators and separators at either end give no empty tokens, and a separator of
    // several characters matches as a whole: 'a--b-' splits into a and b-.
    for (const Case& c : {Case{"", ",", {}}, Case{"abc", ",", {"abc"}}, Case{"1,2,3", ",", {"1", "2", "3"}},
                          Case{"a,,b,", ",", {"a", "b"}}, Case{",a", ",", {"a"}}, Case{"12x34", "x", {"12", "34"}},
                          Case{"a--b-", "--", {"a", "b-"}}}) {
        EXPECT_EQ(Tokenize(c.text, c.sep).ToArray(), c.tokens) << c.text;
    }
    TTokenList t = Tokenize("a b", " ");
    EXPECT_EQ(t.ValueAtIndex(1), "b");
    // The inner catch checks the exact message and then rethrows, so EXPECT_THROW still sees the
    // exception type. Index 2 is one past the last of the two tokens.
    EXPECT_THROW(
        {
            try {
                t.ValueAtIndex(2);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "List index out of range");
                throw;
            }
        },
        std::runtime_error);
}

TEST(TextHelpersTest, BetweenRepeatLettersAndEscape) {
    EXPECT_EQ(StringBetween("LEVEL [2]", "[", "]"), "2");
    // The text is taken from the first opening mark to the last closing mark, so '[a]b]' gives
    // 'a]b'.
    EXPECT_EQ(StringBetween("[a]b]", "[", "]"), "a]b");
    // A missing mark, or a closing mark that comes before the opening one, gives an empty string.
    EXPECT_EQ(StringBetween("LEVEL 2]", "[", "]"), "");
    EXPECT_EQ(StringBetween("]x[", "[", "]"), "");
    EXPECT_EQ(StringBetween("[x", "[", "]"), "");
    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    // A negative count gives an empty string instead of failing.
    EXPECT_EQ(RepeatString("ab", -1), "");
    EXPECT_EQ(StringToLetters("BONUS"), (std::vector<std::string>{"B", "O", "N", "U", "S"}));
    EXPECT_EQ(UpperCase("arcade1 z\xe9{"), "ARCADE1 Z\xe9{");  // only a to z change
    // Only <, > and & are escaped; double quotes pass through unchanged.
    EXPECT_EQ(HtmlEscape("a<b>&c \"d\""), "a&lt;b&gt;&amp;c \"d\"");
}

TEST(TextHelpersTest, WrapBreaksAtBlanksAndCutsLongWords) {
    using Lines = std::vector<std::string>;
    // A word longer than the width is cut into pieces exactly that wide: the path at 12 columns
    // splits into pieces of 12, 12 and 9 bytes.
    const struct {
        const char* text;
        size_t columns;
        Lines lines;
    } cases[] = {
        {"", 5, {}},
        {"short", 5, {"short"}},
        {"abc def ghi", 7, {"abc def", "ghi"}},
        {"abcd efgh", 4, {"abcd", "efgh"}},                 // the blank just past a full line breaks it
        {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},      // no blank to break at: cut
        {"x game/arcades/minigames/a/game.vid", 12, {"x", "game/arcades", "/minigames/a", "/game.vid"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << c.text;
}

TEST(NumberTextTest, FloatsPrintWithNineSignificantDigitsOfTheFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // Nine significant digits show the float's stored value, so 0.15f prints as 0.150000006. Large
    // or tiny magnitudes switch to exponent form, and the point stays even with nothing after it,
    // as in 123456792.
    for (Case c : {Case{60.0f, "60.0000000"}, Case{0.5f, "0.500000000"}, Case{1.0f, "1.00000000"},
                   Case{0.15f, "0.150000006"}, Case{0.0f, "0.00000000"}, Case{-2.5f, "-2.50000000"},
                   Case{123456789.0f, "123456792."}, Case{1e10f, "1.00000000e+10"}, Case{0.0001f, "9.99999975e-05"},
                   Case{0.001f, "0.00100000005"}}) {
        EXPECT_EQ(RtFloatToString(c.value), c.text) << c.value;
    }
}

TEST(NumberTextTest, IntegersReadDecimalHexAndBinaryAndSaturate) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // A leading $ reads hex and % reads binary. Reading stops at the first invalid character, so
    // %102 gives 2 and 3.9 gives 3. Values beyond 32 bits saturate to the int32 limits.
    for (Case c : {Case{"42", 42}, Case{"  -17abc", -17}, Case{"+5", 5}, Case{"$1F", 31}, Case{"$ff", 255},
                   Case{"%101", 5}, Case{"%102", 2}, Case{"-$10", -16}, Case{"abc", 0}, Case{"", 0}, Case{"3.9", 3},
                   Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
        EXPECT_EQ(RtStringToInt(c.text), c.value) << c.text;
    }
}

TEST(NumberTextTest, FloatsReadAsAtofWithoutInfNanOrHex) {
    struct Case {
        const char* text;
        double value;
    };
    // A trailing e or e+ without digits is ignored, and text that is not a number gives 0. The
    // spellings inf, nan and 0x give 0, not special values, and underflow gives 0.
    for (Case c : {Case{"512.5", 512.5}, Case{" \t-1.5e2x", -150.0}, Case{".5", 0.5}, Case{"5.", 5.0},
                   Case{"1e", 1.0}, Case{"2e+", 2.0}, Case{"abc", 0.0}, Case{"inf", 0.0}, Case{"nan", 0.0},
                   Case{"-", 0.0}, Case{".", 0.0}, Case{"0x1A", 0.0}, Case{"1e-400", 0.0},
                   Case{"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000001",
                        0.0}}) {
        EXPECT_DOUBLE_EQ(RtStringToFloat(c.text), c.value) << c.text;
    }
    // Reading does not clamp overflow: 1e400 becomes infinity.
    EXPECT_TRUE(std::isinf(RtStringToFloat("1e400")));
    EXPECT_EQ(TruncateToInt(RtStringToFloat("1e40")), 2147483647);
    // Truncation saturates at both ends, turns NaN into 0 and cuts toward zero, so -3.9 gives -3.
    EXPECT_EQ(TruncateToInt(-1e40), -2147483647 - 1);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(-3.9), -3);
}

TEST(TimestampTest, FourteenDigitsFromTheDateAndTimeTexts) {
    // The pinned date feeds the display texts and the 14-digit YYYYMMDDhhmmss stamp, with every
    // field zero-padded.
    SetLocalDateTimeForTests(TLocalDateTime{2013, 3, 5, 14, 3, 9});
    EXPECT_EQ(SysDateText(), "05 Mar 2013");
    EXPECT_EQ(SysTimeText(), "14:03:09");
    EXPECT_EQ(TimestampString(), "20130305140309");
    SetLocalDateTimeForTests(TLocalDateTime{2024, 12, 31, 0, 0, 0});
    EXPECT_EQ(TimestampString(), "20241231000000");
    SetLocalDateTimeForTests(std::nullopt);
    // With the real clock back in place, only the length of the stamp can be checked.
    EXPECT_EQ(TimestampString().size(), 14u);
    EXPECT_EQ(MonthNumber("dec"), "12");
    EXPECT_EQ(MonthNumber("Sep"), "09");
    // Month names match on exactly three letters in either case; any other text gives 00.
    EXPECT_EQ(MonthNumber("Sept"), "00");
}

struct TItem {
    int n;
};

TEST(ListHelpersTest, PopShuffleAndRandomItem) {
    TList<TItem> list;
    // Popping from or picking in an empty list gives null instead of throwing.
    EXPECT_EQ(ListPopFirst(list), nullptr);
    EXPECT_EQ(ListPopLast(list), nullptr);
    EXPECT_EQ(ListRandomItem(list), nullptr);
    std::vector<std::shared_ptr<TItem>> items;
    for (int i = 0; i < 6; ++i) items.push_back(std::make_shared<TItem>(TItem{i}));
    for (auto& it : items) ListAppend(list, it);
    EXPECT_EQ(ListPopFirst(list)->n, 0);
    EXPECT_EQ(ListPopLast(list)->n, 5);
    EXPECT_EQ(list.Count(), 4u);

    SeedRandom(7);
    // ShuffleList returns a new list that holds the same items.
    auto shuffled = ShuffleList(list);
    EXPECT_EQ(list.First()->n, 1);  // the source keeps its order
    std::vector<int> seen;
    for (auto& v : shuffled->ToVector()) seen.push_back(v->n);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // Each random pick must be one of the list's own items.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(list.Contains(ListRandomItem(list)));

    TList<TItem> target;
    // The null entry is skipped by ListAppendAll, so the target gets the 4 real items, not 5.
    list.AddLast(nullptr);
    ListAppendAll(target, list);
    EXPECT_EQ(target.Count(), 4u);
}

TEST(UniqueListTest, HoldsEachValueOnceUntilCleared) {
    auto list = CreateUniqueList<TItem>();
    auto a = std::make_shared<TItem>(TItem{1});
    EXPECT_TRUE(list->AddLast(a));
    EXPECT_FALSE(list->AddLast(a));
    EXPECT_EQ(list->Count(), 1u);
    EXPECT_EQ(list->Contains(a), 1);
    list->Remove(a);  // the inherited remove leaves the value remembered
    EXPECT_EQ(list->Contains(a), 1);
    EXPECT_FALSE(list->AddLast(a));
    // Only Clear forgets the remembered values, so the same item can then be added again.
    list->Clear();
    EXPECT_EQ(list->Contains(a), 0);
    EXPECT_TRUE(list->AddLast(a));
}

TEST(RecordTest, GetStoresTheDefaultAndHashKeysAreSorted) {
    TRecord r;
    EXPECT_EQ(r.get("absent", ""), "");
    // Reading an absent key stores the default in the map, so a plain read creates the entry.
    EXPECT_EQ(r._map.count("absent"), 1u);
    r.def("k", "1");
    // def sets a key only when it is not yet present; set always overwrites it.
    r.def("k", "2");
    EXPECT_EQ(r.get("k", "3"), "1");
    r.set("k", "4");
    EXPECT_EQ(r.get("k", "3"), "4");

    auto h = CreateHash();
    h->Add("b", "2");
    h->Add("a", "1");
    h->Add("B", "3");
    // Adding an existing key replaces its value, and a missing key reads as empty.
    h->Add("a", "9");
    EXPECT_EQ(h->Get("a"), "9");
    EXPECT_EQ(h->Get("zz"), "");
    // Keys come back in byte order, so upper-case B comes before a and b.
    EXPECT_EQ(h->Keys(), (std::vector<std::string>{"B", "a", "b"}));
}

}  // namespace
