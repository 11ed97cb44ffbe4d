/*
 * Tests the named constants registered at start-up and the parsing of effect tokens into TEffect
 * objects and lists. RegisterNamedConstants fills the global constMap before each test.
 * LookupConst resolves a name through that map. ParseEffect builds the constant name by putting
 * EFFECT_ before the text ahead of the first '(', so both depend on that registration.
 */
#include "minigame/config/effects.hpp"

#include <gtest/gtest.h>

#include "minigame/config/const_map.hpp"
#include "platform/input.hpp"
#include "test_support.hpp"

namespace {

class NamedConstantsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterNamedConstants(); }
    TScopedWorkDir work;
};

TEST_F(NamedConstantsTest, StartUpRegistersEveryConstantByItsName) {
    // Registration leaves 108 entries in the map.
    EXPECT_EQ(constMap->map.size(), 108u);
    EXPECT_EQ(LookupConst("CONTROL_TYPE_AI"), -1);
    EXPECT_EQ(LookupConst("CONTROL_TYPE_PLATFORM_JUMP"), 9);
    EXPECT_EQ(LookupConst("CABINET_CONTROL_DUAL"), 2);
    EXPECT_EQ(LookupConst("EFFECT_MOVE_Y"), 44);
    EXPECT_EQ(LookupConst("EFFECT_ADVANCE_LEVEL"), 9);
    EXPECT_EQ(LookupConst("RENDER_LAYER_OVERLAY"), 2);
    EXPECT_EQ(constMap->map.at("FLIP_TYPE_CENTER_Y"), "7");  // kept as decimal text
}

TEST_F(NamedConstantsTest, ARepeatedNameStopsInTheDebugPauseAndKeepsTheLaterValue) {
    OpenTestDisplay();
    int pumps = 0;
    // The hook runs on each event pump; the third pump presses space, which releases the pause
    // that the repeated name opens.
    SetPumpHook([&] {
        if (++pumps >= 3) InjectKeyPress(vk::SPACE);
    });
    constMap->Add("FLIP_TYPE_NONE", 5);
    // Cleared so that later pumps in this process stop pressing keys.
    SetPumpHook(nullptr);
    EXPECT_GE(pumps, 3);  // it waited for the key
    EXPECT_EQ(LookupConst("FLIP_TYPE_NONE"), 5);
}

TEST_F(NamedConstantsTest, UnknownNamesAreFatal) {
    EXPECT_EQ(FatalMessageOf([] { LookupConst("CONTROL_TYPE_NONE"); }), "No const for CONTROL_TYPE_NONE");
    // The name keeps its case, so lowercase score is looked up as EFFECT_score and fails.
    EXPECT_EQ(FatalMessageOf([] { ParseEffect("score(5)"); }), "No const for EFFECT_score");
}

TEST_F(NamedConstantsTest, EffectsParseFromTheirTextForms) {
    struct Case {
        const char* token;
        int32_t id;
        float val;
        const char* strVal;
    } cases[] = {
        {"SCORE(250)", EFFECT_SCORE, 250, "250"},
        {"SCORE", EFFECT_SCORE, 0, ""},
        {"SOUND(boom)", EFFECT_SOUND, 0, "boom"},
        {"SPAWN(3", EFFECT_SPAWN, 0, ""},  // the last character is taken for the parenthesis
        {"SPAWN(", EFFECT_SPAWN, 0, ""},   // the "(" itself is that last character
        {"MOVE_Y(-1.5e1)", EFFECT_MOVE_Y, -15, "-1.5e1"},
        {"NONE", EFFECT_NONE, 0, ""},
        {"SCORE(1e12)", EFFECT_SCORE, 1e12f, "1e12"},
    };
    for (const Case& c : cases) {
        TEffectPtr e = ParseEffect(c.token);
        EXPECT_EQ(e->id, c.id) << c.token;
        EXPECT_FLOAT_EQ(e->val, c.val) << c.token;
        EXPECT_EQ(e->strVal, c.strVal) << c.token;
        // Parsing alone leaves val2 at zero and sound null.
        EXPECT_EQ(e->val2, 0) << c.token;
        EXPECT_EQ(e->sound, nullptr) << c.token;
    }
    // A(B(C)) splits at the first "(": the name is A.
    EXPECT_EQ(FatalMessageOf([] { ParseEffect("A(B(C))"); }), "No const for EFFECT_A");
}

TEST_F(NamedConstantsTest, ArgumentsAsNumbersSaturate) {
    // IntVal truncates toward zero, 2.9 to 2 and -1.5 to -1. It clamps values beyond the int32
    // range to that range's ends instead of overflowing.
    EXPECT_EQ(ParseEffect("SPAWN(2.9)")->IntVal(), 2);
    EXPECT_EQ(ParseEffect("MORPH_SELF(-1.5)")->IntVal(), -1);
    EXPECT_EQ(ParseEffect("SCORE(1e12)")->IntVal(), INT32_MAX);
    EXPECT_EQ(ParseEffect("SCORE(-1e40)")->IntVal(), INT32_MIN);
}

TEST_F(NamedConstantsTest, EffectListsAnswerByCode) {
    TEffectList list;
    // An empty list reports 1 here, while a list that holds NONE reports 0 further down.
    EXPECT_EQ(list.hasEffects(), 1);
    EXPECT_EQ(list.GetEffect(EFFECT_SCORE), nullptr);
    list.AddLast(ParseEffect("SCORE(10)"));
    list.AddLast(ParseEffect("SCORE(20)"));
    EXPECT_EQ(list.GetEffect(EFFECT_SCORE)->val, 10);  // the first of two
    EXPECT_EQ(list.HasEffect(EFFECT_SCORE), 1);
    EXPECT_EQ(list.HasEffect(EFFECT_HALT), 0);
    // Codes outside the known range, whether negative or 65, answer 0 rather than failing.
    EXPECT_EQ(list.HasEffect(-1), 0);
    EXPECT_EQ(list.HasEffect(65), 0);
    list.AddLast(ParseEffect("NONE"));
    EXPECT_EQ(list.hasEffects(), 0);  // NONE beside other effects reports none
    EXPECT_EQ(list.HasEffect(EFFECT_SCORE), 1);
    // The count includes the NONE entry.
    EXPECT_EQ(list.Count(), 3u);
}

}  // namespace
