// The NO/YES question answered by keys and by the joystick's directions, and the one-frame messages.
#include "arcade/frontend/prompts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/text_entry.hpp"
#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "foundation/game_clock.hpp"
#include "platform/system.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/joystick.hpp"
#include "test_support.hpp"

namespace {

class PromptsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenTestDisplay();
        LoadSharedMediaOfBuild();
        top->splashMonitor = CreateSplashMonitor();
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        InputClearKeys();
    }
    // Presses one key per frame from the second frame of the prompt on; a key in `held` is held for
    // its frame instead of pressed.
    void Script(std::vector<int> keys) {
        const long first = GfxPresentCount();
        SetPumpHook([first, keys, last = -1L]() mutable {
            const long frame = GfxPresentCount() - first;
            if (frame == last) return;
            last = frame;
            if (frame >= 1 && frame <= long(keys.size())) {
                const int key = keys[size_t(frame - 1)];
                if (key == 0) {
                    for (int k : {vk::RIGHT, vk::LEFT, vk::UP, vk::DOWN}) InjectKeyUp(k);
                } else if (key == vk::RIGHT || key == vk::LEFT || key == vk::UP || key == vk::DOWN) {
                    InjectKeyDown(key);
                } else if (key == vk::RIGHT || key == vk::LEFT) {
                    InjectKeyDown(key);
                } else {
                    InjectKeyUp(vk::RIGHT);
                    InjectKeyUp(vk::LEFT);
                    InjectKeyPress(key);
                }
            }
            if (frame > long(keys.size()) + 30) InjectKeyPress(vk::ESCAPE);  // a prompt that never ends
        });
    }
};

TEST_F(PromptsTest, YesNoAnswersByKeysAndArrows) {
    constexpr int Y = 89, N = 78;
    struct Case {
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {{vk::RIGHT, vk::ESCAPE}, 0}, {{Y}, 1}, {{vk::RIGHT, vk::SPACE}, 1}, {{vk::SPACE}, 0},
        {{vk::RIGHT, N}, 0},          {{vk::RIGHT, vk::LEFT, vk::SPACE}, 0},
    };
    for (const Case& c : cases) {
        Script(c.keys);
        EXPECT_EQ(AskYesNo("RETURN TO MAIN MENU"), c.answer) << c.keys.size() << " keys, first " << c.keys[0];
        SetPumpHook(nullptr);
        InputClearKeys();
    }
}

// Frames: 1 a key held (or pressed), then 9 frames with nothing, so the 120 ms throttle runs out.
TEST_F(PromptsTest, InitialsStartAtTheStoredOnesWrapAndAreSavedOnlyWhenChanged) {
    TScopedWorkDir work;
    CreateDataFolders();
    struct Case {
        std::vector<int> keys;
        std::string initials;
        bool saved;
    } cases[] = {
        {{vk::UP, vk::SPACE, vk::SPACE, vk::SPACE}, "AAP", true},
        {{vk::SPACE, vk::SPACE, vk::SPACE}, "ZAP", false},
        {{vk::SPACE, vk::DOWN, vk::SPACE, vk::SPACE}, "ZZP", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("data/profiles/default/options.dat");
        profile->initials = "ZAP";
        throttleMap.clear();
        std::vector<int> spaced;
        for (int key : c.keys) {
            spaced.push_back(key);
            for (int i = 0; i < 9; ++i) spaced.push_back(0);
        }
        Script(spaced);
        EXPECT_EQ(EnterInitials(), 1) << c.initials;
        EXPECT_EQ(profile->initials, c.initials);
        EXPECT_EQ(std::filesystem::exists("data/profiles/default/options.dat"), c.saved) << c.initials;
        SetPumpHook(nullptr);
        InputClearKeys();
    }
}

// A pad's stick and button. The question starts afresh: a stick still pushed when it opens counts
// only after it was back in the centre.
TEST_F(PromptsTest, QuestionAndInitialsAnswerTheJoystickOnceItWasCentred) {
    TScopedWorkDir work;
    CreateDataFolders();
    ResetJoysticksForTests();
    const int pad = InjectJoystickAdded("Test Pad", 2, 4, 0);
    ASSERT_GE(pad, 0);
    // Per frame of the prompt: the stick's x and y, then whether button 0 is pressed.
    struct Step {
        float x, y;
        bool fire;
    };
    const auto play = [pad](std::vector<Step> steps) {
        const long first = GfxPresentCount();
        SetPumpHook([pad, first, steps, last = -1L]() mutable {
            const long frame = GfxPresentCount() - first;
            if (frame == last) return;
            last = frame;
            const Step step = frame < long(steps.size()) ? steps[size_t(frame)] : Step{0, 0, false};
            InjectJoystickAxis(pad, 0, step.x);
            InjectJoystickAxis(pad, 1, step.y);
            if (step.fire) InjectJoystickButton(pad, 0);
            if (frame > long(steps.size()) + 30) InjectKeyPress(vk::ESCAPE);
        });
    };
    // Held right from the start: no move until centred; fire then answers NO.
    play({{1, 0, false}, {1, 0, false}, {1, 0, true}});
    EXPECT_EQ(AskYesNo("RETURN TO MAIN MENU"), 0);
    play({{1, 0, false}, {0, 0, false}, {1, 0, false}, {0, 0, true}});
    EXPECT_EQ(AskYesNo("RETURN TO MAIN MENU"), 1);

    // The stick up on the first letter, down on the second, then the button three times; each step
    // waits out the 120 ms throttle.
    profile->initials = "ZAP";
    throttleMap.clear();
    std::vector<Step> steps;
    for (Step step : {Step{0, -1, false}, Step{0, 0, true}, Step{0, 1, false}, Step{0, 0, true}, Step{0, 0, true}}) {
        steps.push_back(step);
        for (int i = 0; i < 9; ++i) steps.push_back({0, 0, false});
    }
    play(steps);
    EXPECT_EQ(EnterInitials(), 1);
    EXPECT_EQ(profile->initials, "AZP");
    ResetJoysticksForTests();
}

TEST_F(PromptsTest, MessageScreensDrawOneFrame) {
    const long before = GfxPresentCount();
    ShowOpeningBrowser();
    ShowTwoLineMessage("CONNECTING", "PLEASE WAIT");
    EXPECT_EQ(GfxPresentCount() - before, 2);
}

}  // namespace

namespace {

std::string Typed(std::string text, const std::string& chars, int maxLength, int strict) {
    for (char c : chars) {
        InjectChar((unsigned char)c);
        text = EditTextInput(text, maxLength, strict);
    }
    return text;
}

TEST(TextEntryTest, OneCharacterPerCallWithinTheLimitAndTheAlphabet) {
    InputClearKeys();
    EXPECT_EQ(Typed("", "q-9", 16, 1), "Q-9");
    EXPECT_EQ(Typed("", "a b", 16, 1), "AB");
    EXPECT_EQ(Typed("", "a b.,'", 16, 0), "A B.,'");
    EXPECT_EQ(Typed("", "&=?", 16, 0), "");
    EXPECT_EQ(Typed("ABCDEFGHIJKLMNOP", "Q", 16, 0), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Typed("ABCDEFGHIJKLMNOP", "\b", 16, 0), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(Typed("", "\b", 16, 0), "");
    InjectChar('A');
    InjectChar('B');
    EXPECT_EQ(EditTextInput("", 16, 0), "A");  // the second waits for the next frame
    EXPECT_EQ(EditTextInput("A", 16, 0), "AB");
    EXPECT_EQ(EditTextInput("AB", 16, 0), "AB");
}

}  // namespace
